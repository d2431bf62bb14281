// The SuperTrend's toolbar: the view, navigation and zoom buttons, the pen
// chooser with its images, and the operations that rebuild or move them.

#include "controls/ControlPlacement.h"
#include "owl/CommonControls.h"
#include "owl/Window.h"
#include "trends/SuperTrend.h"
#include "trends/Trend.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int StViewIconSize = 16;
constexpr int StZoomIconSize = 18;
constexpr int StPenImageWidth = 24;
constexpr int StPenImageHeight = 14;

// BS_ICON makes the button show the image set with BM_SETIMAGE; the text given at creation stays
// the window's text.
constexpr DWORD StPushButtonStyle = WS_CHILD | WS_VISIBLE | BS_ICON;
// BS_RADIOBUTTON, unlike the automatic style, does not change its check mark when clicked: the
// program sets it with BM_SETCHECK. BS_PUSHLIKE shows the checked state as a pressed button.
constexpr DWORD StRadioButtonStyle = WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON | BS_ICON | BS_PUSHLIKE;

// What each toolbar button shows and which hot-key action it runs.
struct TStButton {
    int Control;
    const char* Text;
    const char* Icon;
    int IconSize;
    bool Radio;
    int Action;
};

// One row for each push or radio button. DestroyToolbar and OnToolbarCommand walk this table, so a
// button without a row would be neither destroyed nor answered. The pen chooser is no button and
// is handled beside the table in both.
const TStButton StButtons[] = {
    {TSuperTrend::RealTimeControl, "Real Time", "SuperTrendRealTimeIcon", StViewIconSize, true,
     TSuperTrend::HotKeyRealTimeMode},
    {TSuperTrend::HistoricalControl, "Historical", "SuperTrendHistoricalIcon", StViewIconSize, true,
     TSuperTrend::HotKeyHistoricalMode},
    {TSuperTrend::BeginingControl, "|<<", "SuperTrendBeginingIcon", StViewIconSize, false,
     TSuperTrend::HotKeyLogBeginning},
    {TSuperTrend::BigBackControl, "<<", "SuperTrendBigBackIcon", StViewIconSize, false,
     TSuperTrend::HotKeyLogBackScreen},
    {TSuperTrend::LittleBackControl, "<", "SuperTrendLittleBackIcon", StViewIconSize, false,
     TSuperTrend::HotKeyLogBack},
    {TSuperTrend::LittleForwardControl, ">", "SuperTrendLittleForwardIcon", StViewIconSize, false,
     TSuperTrend::HotKeyLogForward},
    {TSuperTrend::BigForwardControl, ">>", "SuperTrendBigForwardIcon", StViewIconSize, false,
     TSuperTrend::HotKeyLogForwardScreen},
    {TSuperTrend::EndControl, ">>|", "SuperTrendEndIcon", StViewIconSize, false,
     TSuperTrend::HotKeyLogEnd},
    {TSuperTrend::ZoomInControl, "+", "SuperTrendZoomInIcon", StZoomIconSize, true,
     TSuperTrend::HotKeyZoomIn},
    {TSuperTrend::ZoomNormalControl, "N", "SuperTrendZoomNormalIcon", StZoomIconSize, true,
     TSuperTrend::HotKeyZoomNormal},
    {TSuperTrend::ZoomOutControl, "-", "SuperTrendZoomOutIcon", StZoomIconSize, true,
     TSuperTrend::HotKeyZoomOut},
    {TSuperTrend::ZoomPenControl, "?", "SuperTrendZoomPenIcon", StZoomIconSize, true,
     TSuperTrend::HotKeyZoomPen},
};

// The control must have a row in the table: the result of the search is dereferenced as it is.
// PenChooserControl has none and must not be passed.
const TStButton& StButtonOf(int control)
{
    return *std::find_if(std::begin(StButtons), std::end(StButtons),
                         [control](const TStButton& button) { return button.Control == control; });
}

// Just the pen chooser and the Zoom Pen button get child window ids of their own. The other
// buttons share 0, so a command is matched by window handle, not by id.
int StControlId(int control)
{
    if (control == TSuperTrend::PenChooserControl)
        return TSuperTrend::PenChooserId;
    return control == TSuperTrend::ZoomPenControl ? TSuperTrend::ZoomPenId : 0;
}

} // namespace

owl::TWindow* TSuperTrend::ToolbarParent() const
{
    return DisplayMode == Hosted ? HostWindow : Window;
}

void TSuperTrend::CreateButton(int control, const char* text, const char* icon, int iconSize,
                               bool radio)
{
    // A reference into the array, so the new handle lands in its slot directly. If creation fails
    // the slot stays null and a later call can try again.
    HWND& button = ToolbarControls[std::size_t(control)];
    const TControlPlace place = ControlPlace(*this, ToolbarParent());
    // A button that exists is kept, which makes repeated calls harmless to it; a filled slot must
    // be cleared before the button can be made anew.
    if (button != nullptr || place.Parent == nullptr)
        return;
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    button =
        CreateWindowExA(0, "BUTTON", text, radio ? StRadioButtonStyle : StPushButtonStyle, place.X,
                        place.Y, ButtonWidth, ButtonHeight, place.Parent,
                        reinterpret_cast<HMENU>(INT_PTR(StControlId(control))), instance, nullptr);
    if (button != nullptr)
        SendMessageA(button, BM_SETIMAGE, IMAGE_ICON,
                     reinterpret_cast<LPARAM>(
                         LoadImageA(instance, icon, IMAGE_ICON, iconSize, iconSize, LR_SHARED)));
}

// Combined mode gets Real Time, Historical, the navigation and the zoom buttons; Historical mode
// gets the same without Real Time; other modes get none of them. The Zoom Pen button is made by
// CreatePenChooser.
void TSuperTrend::CreateViewButtons()
{
    auto create = [this](int control) {
        const TStButton& b = StButtonOf(control);
        CreateButton(control, b.Text, b.Icon, b.IconSize, b.Radio);
    };
    if (DisplayMode == Combined)
        create(RealTimeControl);
    if (DisplayMode != Historical && DisplayMode != Combined)
        return;
    create(HistoricalControl);
    // The first navigation button stands for the whole row: when it exists, the others are taken
    // as made.
    if (ToolbarControls[BeginingControl] != nullptr)
        return;
    // Counts through the enumerators, so those from BeginingControl to ZoomOutControl must stay
    // consecutive and each must have a row in StButtons.
    for (int control = BeginingControl; control <= ZoomOutControl; ++control)
        create(control);
}

// Makes the chooser, its images and its entries, then the Zoom Pen button, which therefore appears
// only together with a chooser.
void TSuperTrend::CreatePenChooser()
{
    HWND& chooser = ToolbarControls[PenChooserControl];
    const TControlPlace place = ControlPlace(*this, ToolbarParent());
    if (UseDefaultScaling != 0 || chooser != nullptr || place.Parent == nullptr)
        return;
    // The ComboBoxEx window class has to be registered before a window of it can be created.
    owl::InitCommonControlClasses(ICC_USEREX_CLASSES);
    // For a drop-down list the height includes the opened list. The width starts at zero;
    // CreateToolbar calls PlaceControls after the creation.
    chooser = CreateWindowExA(0, WC_COMBOBOXEXA, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST,
                              place.X, place.Y, 0, ChooserHeight, place.Parent,
                              reinterpret_cast<HMENU>(INT_PTR(PenChooserId)),
                              GetModuleHandleA(nullptr), nullptr);
    if (chooser == nullptr)
        return;
    // The control uses the image list without owning it, so the handle is kept for DestroyToolbar
    // to free.
    PenImages = BuildPenImages();
    SendMessageA(chooser, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(PenImages));
    for (int pen = 1; pen <= PenCountInUse && pen <= PenCount; ++pen)
        AddPenToChooser(pen);
    // Selects the first entry, which need not be pen 1, as AddPenToChooser leaves some pens out.
    // CB_SETCURSEL sends no CBN_SELCHANGE, so OnPenSelected does not run from here.
    SendMessageA(chooser, CB_SETCURSEL, 0, 0);
    const TStButton& zoomPen = StButtonOf(ZoomPenControl);
    CreateButton(ZoomPenControl, zoomPen.Text, zoomPen.Icon, zoomPen.IconSize, zoomPen.Radio);
}

void TSuperTrend::CreateToolbar()
{
    // The frame and the layout come first, then the windows, and PlaceControls last, when the
    // windows it places exist.
    BuildFrame();
    ComputeLayout();
    CreateViewButtons();
    CreatePenChooser();
    PlaceControls();
    if (ViewMode == 0) {
        // Posted, not sent: the check mark is set once the message loop runs again. The button
        // exists only in Combined mode, hence the test.
        if (const HWND realTime = ToolbarControls[RealTimeControl])
            PostMessageA(realTime, BM_SETCHECK, BST_CHECKED, 0);
        ShowRealTime();
    }
    UseSpan(NormalSpan, ZoomNormalControl);
    // Pen 1 ends up selected, whatever pen AddPenToChooser took before.
    SelectedPen = &Pens[1];
}

// Also visits the rows whose buttons this mode never made. Rebuilding depends on the slots being
// null afterwards, since the create methods skip a filled slot.
void TSuperTrend::DestroyToolbar()
{
    // The icons are loaded shared: the system keeps them for the module, so
    // they are not destroyed with the buttons.
    for (const TStButton& button : StButtons)
        DestroyControlWindow(ToolbarControls[std::size_t(button.Control)]);
    // The chooser lets go of the image list before the list is destroyed, so it cannot draw from a
    // freed one.
    if (HWND chooser = ToolbarControls[PenChooserControl])
        SendMessageA(chooser, CBEM_SETIMAGELIST, 0, 0);
    DestroyControlWindow(ToolbarControls[PenChooserControl]);
    if (PenImages != nullptr)
        ImageList_Destroy(std::exchange(PenImages, nullptr));
}

// Draws a sample line, with the marker if shown, for each pen in use. Images are numbered in the
// order they are added and AddPenToChooser looks for pen n at n - 1, so inactive pens are drawn
// too: pen 3 has image 2. The caller owns the list.
HIMAGELIST TSuperTrend::BuildPenImages() const
{
    const HDC screen = GetDC(nullptr);
    // The bit depth serves directly as the creation flag, because the ILC_COLOR constants equal
    // their depths: 32 bits is ILC_COLOR32. There is no mask flag, so images are added with a null
    // mask.
    const HIMAGELIST images = ImageList_Create(
        StPenImageWidth, StPenImageHeight, UINT(GetDeviceCaps(screen, BITSPIXEL)), PenCount + 1, 1);
    const HDC memory = CreateCompatibleDC(screen);
    const HBRUSH background = CreateSolidBrush(Colors[BackgroundColor].GetValue());
    for (int slot = 1; slot <= PenCountInUse && slot <= PenCount; ++slot) {
        const TSuperTrendPen& pen = Pens[std::size_t(slot)];
        // Made from the screen's context: a fresh memory context holds a monochrome bitmap, and
        // one compatible with it would be monochrome too.
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, StPenImageWidth, StPenImageHeight);
        if (bitmap == nullptr)
            continue;
        const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        const RECT all{0, 0, StPenImageWidth, StPenImageHeight};
        FillRect(memory, &all, background);
        const COLORREF color = pen.GetColor().GetValue();
        const HPEN line = CreatePen(pen.GetLineStyle(), pen.GetLineWidth(), color);
        const HGDIOBJ oldPen = SelectObject(memory, line);
        const int middle = StPenImageHeight / 2;
        MoveToEx(memory, 0, middle, nullptr);
        LineTo(memory, StPenImageWidth, middle);
        if (pen.GetMarkerShown() != 0) {
            const HBRUSH fill = CreateSolidBrush(color);
            const HGDIOBJ oldBrush = SelectObject(memory, fill);
            const int centre = StPenImageWidth / 2;
            const int r = pen.GetMarkerSize();
            // The line's pen is still selected and draws the outline. With centre 12, middle 7 and
            // a marker size of 3 the box runs from (9, 4) to (15, 10).
            Ellipse(memory, centre - r, middle - r, centre + r, middle + r);
            // SelectObject returns the brush it replaces, so this puts the old one back and
            // deletes the fill, which must not be deleted while selected.
            DeleteObject(SelectObject(memory, oldBrush));
        }
        DeleteObject(SelectObject(memory, oldPen));
        // The bitmap must be out of the context before the image list can copy it.
        SelectObject(memory, oldBitmap);
        ImageList_Add(images, bitmap, nullptr);
        DeleteObject(bitmap);
    }
    DeleteObject(background);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return images;
}

// Lists a pen that is active or whose bit is set in OfflinePenMask, so a pen switched off because
// its engine is offline stays in the list. For pen 3 the bit is 1 << 3, that is 8.
void TSuperTrend::AddPenToChooser(int pen)
{
    const TSuperTrendPen& chosen = Pens.at(std::size_t(pen));
    if (chosen.GetActive() == 0 && (OfflinePenMask & (1 << pen)) == 0)
        return;
    if (SelectedPen == nullptr)
        SelectedPen = &chosen;
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM;
    // An index of -1 appends the entry at the end.
    item.iItem = -1;
    item.pszText = const_cast<wchar_t*>(TextOrEmpty(chosen.GetName()));
    item.iImage = item.iSelectedImage = pen - 1;
    // The list index is not the pen number once a pen is left out: with pens 1 and 3 listed, pen 3
    // has index 1. SelectPenInChooser finds the entry by this value.
    item.lParam = pen;
    SendMessageW(ToolbarControls[PenChooserControl], CBEM_INSERTITEMW, 0,
                 reinterpret_cast<LPARAM>(&item));
}

// Searches the entries for the pen number kept as item data. A pen that is not listed leaves the
// selection as it is.
void TSuperTrend::SelectPenInChooser(int pen)
{
    const HWND chooser = ToolbarControls[PenChooserControl];
    const LRESULT count = SendMessageA(chooser, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index)
        if (SendMessageA(chooser, CB_GETITEMDATA, WPARAM(index), 0) == pen) {
            SendMessageA(chooser, CB_SETCURSEL, WPARAM(index), 0);
            return;
        }
}

// Returns true for any control of the toolbar, also when the notification itself is ignored; false
// leaves the command to others.
bool TSuperTrend::OnToolbarCommand(HWND control, UINT notifyCode)
{
    // Buttons not made have null slots, so a null control would match one of them.
    if (control == nullptr)
        return false;
    if (control == ToolbarControls[PenChooserControl]) {
        if (notifyCode == CBN_SELCHANGE)
            OnPenSelected();
        return true;
    }
    for (const TStButton& button : StButtons)
        if (control == ToolbarControls[std::size_t(button.Control)]) {
            if (notifyCode == BN_CLICKED)
                DoHotKeyAction(button.Action);
            return true;
        }
    return false;
}

// The controls are windows and do not move with the graphic: the layout is computed from the new
// corners, then they are placed by it.
void TSuperTrend::MoveBy(const TMMIPoint& delta)
{
    TPicture::MoveBy(delta);
    ComputeLayout();
    PlaceControls();
}

// The toolbar is built anew for the new size, so CreateToolbar's starting state returns as well:
// the normal span and pen 1.
void TSuperTrend::ScaleBy(double xFactor, double yFactor)
{
    RescaleTrendCorners(*this, xFactor, yFactor);
    DestroyToolbar();
    CreateToolbar();
}
