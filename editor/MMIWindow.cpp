#include "editor/MMIWindow.h"

#include "editor/GPrinter.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/File.h"
#include "foundation/system/Help.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/SystemColor.h"
#include "graphics/port/ScreenCapture.h"
#include "owl/PrintDialog.h"
#include "project/Drawings.h"
#include "resources/editor/FrameCommandIds.h"
#include "ui/HtmlHelp.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The Window menu lists this many windows; more get "More Windows...".
constexpr int ListedWindows = 9;
// The longest caption the frame shows.
constexpr std::size_t CaptionRoom = 96;
// The caption is built in a buffer of this many characters.
constexpr std::size_t CaptionBuffer = 100;

bool EndsWithSeparator(HMENU menu)
{
    const int count = GetMenuItemCount(menu);
    if (count <= 0)
        return false;
    MENUITEMINFOA item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE;
    return GetMenuItemInfoA(menu, UINT(count - 1), TRUE, &item) && (item.fType & MFT_SEPARATOR);
}

struct TTitleSearch {
    const char* Part;
    HWND Found;
    // The process whose windows alone count; 0 for any.
    DWORD Process;
};

BOOL CALLBACK MatchTitlePart(HWND window, LPARAM search)
{
    auto& wanted = *reinterpret_cast<TTitleSearch*>(search);
    DWORD process = 0;
    if (wanted.Process != 0)
        GetWindowThreadProcessId(window, &process);
    if (process != wanted.Process || !WindowTitleContains(window, wanted.Part))
        return TRUE;
    wanted.Found = window;
    return FALSE;
}

// Whether a top-level window's title contains "Print", as the common Print
// dialog's does while it closes.
bool PrintWindowShown() { return FindWindowWithTitlePart("Print") != nullptr; }

// The Print dialog takes a while to leave the screen, and the frame is
// captured from the screen: wait until no window titled "Print" is left,
// for a second at most.
void WaitForPrintDialogToGo()
{
    Sleep(100);
    for (int pass = 0; pass < 20; ++pass) {
        const bool shown = PrintWindowShown();
        Sleep(50);
        if (!shown)
            break;
    }
    Sleep(100);
}

// The frame's image stretched over the page: the size on paper, the
// document, one page.
void PrintImage(HDC page, HGLOBAL dib, int width, int height)
{
    const void* image = GlobalLock(dib);
    const SIZE size =
        PrintedImageSize(width, height, GetDeviceCaps(page, HORZRES), GetDeviceCaps(page, VERTRES));
    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = "Daskel Print Screen";
    PrinterDevice().StartDoc(page, &document);
    StartPage(page);
    StretchDIBits(page, 0, 0, size.cx, size.cy, 0, 0, width, height, DibBits(image),
                  static_cast<const BITMAPINFO*>(image), DIB_RGB_COLORS, SRCCOPY);
    EndPage(page);
    EndDoc(page);
    GlobalUnlock(dib);
}

// The frame as the screen shows it, caption, menu and borders included,
// printed on the page.
void PrintFrameImage(HWND frame, HDC page)
{
    UpdateWindow(frame);
    const HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    RECT area = {};
    GetWindowRect(frame, &area);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const HBITMAP bitmap = CreateCompatibleBitmap(display, width, height);
    const HDC memory = CreateCompatibleDC(display);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    UpdateWindow(frame);
    BitBlt(memory, 0, 0, width, height, display, area.left, area.top, SRCCOPY);
    // The bits are read from a bitmap that no context holds.
    SelectObject(memory, previous);

    const HPALETTE palette = CreateSystemPalette();
    if (const HGLOBAL dib = BitmapToDib(bitmap, palette)) {
        PrintImage(page, dib, width, height);
        GlobalFree(dib);
    }
    if (palette != nullptr)
        DeleteObject(palette);
    DeleteDC(display);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

} // namespace

bool WindowTitleContains(HWND window, const char* part)
{
    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    return std::strstr(title, part) != nullptr;
}

HWND FindWindowWithTitlePart(const char* part)
{
    TTitleSearch search = {part, nullptr, 0};
    EnumWindows(&MatchTitlePart, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

HWND FindOwnWindowWithTitlePart(const char* part)
{
    TTitleSearch search = {part, nullptr, GetCurrentProcessId()};
    EnumWindows(&MatchTitlePart, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// The image has a positive size (it was captured).
SIZE PrintedImageSize(int imageWidth, int imageHeight, int pageWidth, int pageHeight)
{
    int width = pageWidth;
    int height = int(float(width) * (float(imageHeight) / float(imageWidth)));
    if (height > pageHeight) {
        width = int(float(pageHeight) / float(height) * float(width));
        height = pageHeight;
    }
    return {width, height};
}

// clang-format off
DEFINE_RESPONSE_TABLE1(TMMIWindow, TGWindow)
    EV_WM_SIZE,
    EV_WM_KEYDOWN,
    EV_MESSAGE(WM_MENUSELECT, EvMenuSelect),
    EV_WM_ENTERIDLE,
    EV_COMMAND(CM_PRINTER_SETUP, CmPrinterSetup),
    EV_COMMAND(CM_PRINT_SCREEN, CmPrintScreen),
    EV_COMMAND(CM_EXIT, CmExit),
END_RESPONSE_TABLE;
// clang-format on

TMMIWindow::TMMIWindow(owl::TWindow* parent, const char* title, owl::TResId menu)
    : TGWindow(parent, title), WindowEntries(WINDOW_LIST_ENTRIES)
{
    AssignMenu(menu);
    const TSystemColor workspace(COLOR_APPWORKSPACE);
    const TMMIBrush background(&workspace);
    SetBackgroundBrush(&background);
}

TMMIWindow::~TMMIWindow()
{
    if (!MenuBarShown && Menu != nullptr)
        DestroyMenu(Menu);
}

void TMMIWindow::SetupWindow()
{
    TGWindow::SetupWindow();
    AdoptMenuBar();
}

// A bar put up while the menu bar is hidden takes the hidden one's place
// and stays hidden too; the hidden one belongs to no window, so it goes.
void TMMIWindow::AdoptMenuBar()
{
    const HMENU fresh = GetMenu(Handle);
    if (!MenuBarShown && fresh != nullptr) {
        if (Menu != nullptr && Menu != fresh)
            DestroyMenu(Menu);
        SetMenu(Handle, nullptr);
    }
    Menu = fresh;
    WindowEntries = WINDOW_LIST_ENTRIES;
    ClearWindowListMenu();
}

TGPrinter& TMMIWindow::Printer()
{
    if (PrinterObject == nullptr)
        PrinterObject = std::make_unique<TGPrinter>(this);
    return *PrinterObject;
}

HMENU TMMIWindow::WindowMenu() const
{
    const HMENU bar = GetMenu(Handle);
    return bar != nullptr ? GetSubMenu(bar, WindowMenuPosition) : nullptr;
}

void TMMIWindow::ClearWindowListMenu()
{
    const HMENU windows = WindowMenu();
    if (windows == nullptr || WindowEntries == 0)
        return;
    for (int entry = 0; entry < WindowEntries; ++entry)
        DeleteMenu(windows, UINT(FirstWindowCommand + entry), MF_BYCOMMAND);
    if (EndsWithSeparator(windows))
        DeleteMenu(windows, UINT(GetMenuItemCount(windows) - 1), MF_BYPOSITION);
    WindowEntries = 0;
    DrawMenuBar(Handle);
}

void TMMIWindow::UpdateWindowListMenu(TDrawings* openWindows)
{
    if (!MenuBarShown)
        return;
    if (WindowEntries > 0)
        ClearWindowListMenu();
    const int count = openWindows != nullptr ? openWindows->Count() : 0;
    const HMENU windows = WindowMenu();
    if (count > 0 && windows != nullptr) {
        if (GetMenuItemID(windows, GetMenuItemCount(windows) - 1) != 0)
            AppendMenuA(windows, MF_SEPARATOR, 0, nullptr);
        const auto append = [&](int number, const std::wstring& text) {
            const std::wstring item = L"&" + std::to_wstring(number) + L" " + text;
            AppendMenuW(windows, MF_STRING, UINT_PTR(FirstWindowCommand + WindowEntries),
                        item.c_str());
            ++WindowEntries;
        };
        for (int i = 0; i < std::min(count, ListedWindows); ++i)
            append(i + 1, openWindows->At(i)->GetTitleW());
        if (count > ListedWindows)
            append(0, L"More Windows...");
    }
    DrawMenuBar(Handle);
}

void TMMIWindow::UpdateCaption(daskel::TFile* path, TVantikString* title)
{
    std::string text = title != nullptr ? title->GetText() : GetTitle();
    text.resize(std::min(text.size(), CaptionBuffer - 1));
    if (!text.empty() && text.back() == '-') {
        if (path != nullptr) {
            text += ' ';
            const std::string fullPath = path->GetPath();
            const std::string fileName = path->GetFileName();
            if (text.size() + fullPath.size() <= CaptionRoom)
                text += fullPath;
            else if (text.size() < CaptionRoom)
                text += fileName.substr(0, CaptionRoom - text.size());
        } else {
            text.pop_back();
        }
    }
    SetWindowTextA(Handle, text.c_str());
}

void TMMIWindow::EvSize(UINT type, int width, int height)
{
    ArrangeIconicWindows(Handle);
    TGWindow::EvSize(type, width, height);
}

void TMMIWindow::EvKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_F1 && MenuClosed && FrameKeysEnabled)
        ShowHelp(HH_DISPLAY_INDEX, 0);
}

void TMMIWindow::ShowHelp(UINT command, DWORD_PTR data)
{
    HelpOpen = HtmlHelpA(GetDesktopWindow(), HelpFilePath.c_str(), command, data) != nullptr;
}

// An item of the menu bar is highlighted, or the menu closed (flags
// 0xFFFF), which is when F1 means the frame's help. Only a command of the
// menu bar counts as highlighted: a menu's title (whose low word is its
// position, not an id) and a separator are none.
LRESULT TMMIWindow::EvMenuSelect(WPARAM item, LPARAM)
{
    const UINT flags = HIWORD(item);
    if (flags == 0xFFFF) {
        MenuClosed = 1;
        ItemHighlighted = 0;
        HighlightedCommand = 0;
        DrawMenuBar(Handle);
        return 0;
    }
    const std::uint16_t command = LOWORD(item);
    const bool isCommand = (flags & (MF_POPUP | MF_SEPARATOR)) == 0
        && GetMenuState(Menu, command, MF_BYCOMMAND) != UINT(-1);
    ItemHighlighted = isCommand ? 1 : 0;
    HighlightedCommand = isCommand ? command : 0;
    MenuClosed = 0;
    return 0;
}

// F1 held down while a dialog or a menu waits: a dialog is handed the key
// and shows its own help; a menu's highlighted command gets the frame's.
void TMMIWindow::EvEnterIdle(UINT source, HWND window)
{
    if (GetKeyState(VK_F1) >= 0)
        return;
    if (source == MSGF_DIALOGBOX)
        PostMessageA(window, WM_KEYDOWN, VK_F1, 0);
    else if (source == MSGF_MENU && FrameKeysEnabled)
        ShowMenuItemHelp();
}

void TMMIWindow::CmPrinterSetup() { Printer().Setup(); }

// The printer is made for this one image and goes with it, so that the next
// printing starts again from the system's default printer.
void TMMIWindow::CmPrintScreen()
{
    TGPrinter& printer = Printer();
    owl::TPrintData& data = printer.GetPrintData();
    data.Flags = PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC | PD_HIDEPRINTTOFILE;
    printer.PreselectPrinter();
    if (owl::TPrintDialog(this, data).Execute() != IDOK || data.Error != 0)
        return;
    if (printer.HasAllNames())
        printer.TakeChosenPrinter();
    const HDC page = data.DC;
    data.DC = nullptr;
    if (page == nullptr) {
        ShowMessageBox(Handle, "Error creating printer device context",
                       "VantikDisplay Printing Error", MB_OK);
        return;
    }
    WaitForPrintDialogToGo();
    PrintFrameImage(Handle, page);
    DeleteDC(page);
    PrinterObject.reset();
}

void TMMIWindow::CmExit() { CloseWindow(0); }
