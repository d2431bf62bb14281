#pragma once
// TMMIWindow: the base of the program's main frame. It keeps the frame's
// menu bar and the list of open screen windows in its Window menu, writes
// the caption from the application title and the project's path, opens the
// help file on F1 (the help index; the derived frame opens the topic of the
// highlighted menu command), arranges minimized child windows on resize, and
// serves printer set-up, printing an image of the frame, and exit.

#include "editor/GWindow.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <cstdint>
#include <memory>

namespace daskel {
class TFile;
}
class TDrawings;
class TGPrinter;
class TVantikString;

// The size at which an image of that many pixels is printed on a page of
// that many: the page's width at the image's proportions, or, when that is
// taller than the page, the page's height. Computed in single precision and
// truncated, as the page is measured.
SIZE PrintedImageSize(int imageWidth, int imageHeight, int pageWidth, int pageHeight);

// The first top-level window whose title contains the text (the frame looks
// for windows of other programs it works with); null when none does.
HWND FindWindowWithTitlePart(const char* part);
// The same among this program's own top-level windows only, for the
// windows the program places itself.
HWND FindOwnWindowWithTitlePart(const char* part);
// Whether the window's title (its first 255 characters) contains the text.
bool WindowTitleContains(HWND window, const char* part);

class TMMIWindow : public TGWindow {
  public:
    // The menu is loaded when the window is set up; the background is the
    // application workspace colour.
    TMMIWindow(owl::TWindow* parent, const char* title, owl::TResId menu);
    // A hidden menu bar belongs to no window, so it is destroyed here.
    ~TMMIWindow() override;

    // Removes the open windows' entries from the Window menu, and the
    // separator left above them.
    void ClearWindowListMenu();
    // Lists the first nine open windows in the Window menu as "&1 caption"
    // to "&9 caption", then "&0 More Windows..." when there are more, under
    // a separator. Nothing changes while the menu bar is hidden.
    void UpdateWindowListMenu(TDrawings* openWindows);

    // While disabled, F1 in the frame does nothing and the application
    // translates no accelerators (the in-place text entry types them).
    void EnableFrameKeys() { FrameKeysEnabled = 1; }
    void DisableFrameKeys() { FrameKeysEnabled = 0; }
    int AreFrameKeysEnabled() const { return FrameKeysEnabled; }

    int IsA() const override { return TypeId::TMMIWindow; }
    const char* NameOf() const override { return "TMMIWindow"; }

    // The application title (or the title given), which ends in "-", and
    // after it the project's path, or its file name when the path makes the
    // caption longer than 96 characters, cut at its end when even that does;
    // without a path the "-" goes. A title that does not end in "-" is shown
    // as it is. Only the window text changes, never the kit's title.
    virtual void UpdateCaption(daskel::TFile* path, TVantikString* title);
    // F1 while a menu item is highlighted; the derived frame opens help.
    virtual void ShowMenuItemHelp() {}

  protected:
    // The derived frame's Window menu: its index in the menu bar and the
    // command of its first window entry.
    void SetWindowMenuPosition(int position) { WindowMenuPosition = position; }
    void SetFirstWindowCommand(int command) { FirstWindowCommand = command; }
    HMENU GetMenuBar() const { return Menu; }
    int IsMenuBarShown() const { return MenuBarShown; }
    void SetMenuBarShown(int shown) { MenuBarShown = shown; }
    int IsHelpOpen() const { return HelpOpen; }
    void SetHelpOpen(int open) { HelpOpen = open; }
    // Asks the program's help file, on the desktop window, for command with
    // data; the help window counts as open when one came back.
    void ShowHelp(UINT command, DWORD_PTR data);
    // The command of the menu bar that is highlighted, if any.
    int IsItemHighlighted() const { return ItemHighlighted; }
    std::uint16_t GetHighlightedCommand() const { return HighlightedCommand; }

    // Keeps the menu bar and takes the resource's placeholder entries out of
    // the Window menu.
    void SetupWindow() override;
    // The same for a menu bar that a fresh one from the resources replaced.
    void AdoptMenuBar();

    void EvSize(UINT type, int width, int height);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    LRESULT EvMenuSelect(WPARAM item, LPARAM menu);
    void EvEnterIdle(UINT source, HWND window);
    void CmPrinterSetup();
    void CmPrintScreen();
    void CmExit();

  private:
    // The Window menu of the frame's menu bar; null when either is missing.
    HMENU WindowMenu() const;
    TGPrinter& Printer();

    std::unique_ptr<TGPrinter> PrinterObject;
    HMENU Menu = nullptr;
    int MenuBarShown = 1;
    int FrameKeysEnabled = 1;
    int WindowMenuPosition = 0;
    int FirstWindowCommand = 0;
    // As many as the menu resource's placeholders, so that the first
    // clearing removes them.
    int WindowEntries;
    int HelpOpen = 0;
    int ItemHighlighted = 0;
    std::uint16_t HighlightedCommand = 0;
    int MenuClosed = 0;

    DECLARE_RESPONSE_TABLE(TMMIWindow);
};
