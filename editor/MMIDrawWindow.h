#pragma once
// TMMIDrawWindow: one screen ("window") of the project as a frame window, the
// class the configurator and the runtime share. It keeps the window's
// settings record, its caption and id, and shows the window's graphics as
// its contents. It reads them from the window's own file on demand, shows
// and hides itself (asking for the window's password when the runtime opens
// a protected window), keeps its scroll bars and scroller in step with the
// size of its graphics, writes its state back into the settings record and
// applies a changed one, and attaches the graphics that own child windows or
// must be registered (alarm windows, SuperTrends, tables, buttons, combo
// boxes, animated pictures). The editor's draw window derives from it.
//
// The lower layers (attributes, pictures, the clipboard) know it as a draw
// window (TDrawWindowRef).

#include "dynattr/DrawWindowSet.h"
#include "editor/GWindow.h"
#include "graphics/model/MMIPoint.h"
#include "resources/TypeIds.h"

#include <memory>
#include <string>

class TGPrinter;
class TGraphic;
class TWindowProperties;

class TMMIDrawWindow : public TGWindow, public TDrawWindowRef {
  public:
    // Characters of the caption, without its terminator.
    static constexpr int CaptionLength = 128;

    // A window of a copy of the properties: their frame, place and size,
    // caption and background, shown in pixels over their width and height,
    // with scroll bars when they ask for them. The window is not loaded.
    TMMIDrawWindow(owl::TWindow* parent, const TWindowProperties* properties);
    ~TMMIDrawWindow() override;

    // A space of the unit with scale 1 whose world and view are the
    // properties' width and height, at 100%, copied into target.
    void InitGraphSpace(int unit, TGraphSpace* target) const;

    // The view moves unless the bar being moved already shows its end; the
    // origin is remembered either way.
    void Scroll(TMMIPoint* origin) override;
    // The base's, then the scroller steps by the new space's scale over its
    // world.
    void SetGraphSpace(const TGraphSpace* space) override;
    int IsA() const override { return TypeId::TMMIDrawWindow; }
    const char* NameOf() const override { return "TMMIDrawWindow"; }

    // The scroll ranges from the size of the contents against the client
    // area, a bar's width added along an axis that does not fit.
    virtual void SetScrollRanges();
    // false hides both bars; true puts the scroller at the view and shows a
    // bar along an axis that the contents fill, hiding none.
    virtual void UpdateScrollBars(bool show);
    // The whole world of the contents drawn on the printer's open document
    // at 100%, from the printer's printing offset; nothing when the port
    // cannot bind to the printer.
    virtual void PrintContents(TGPrinter* printer);
    virtual bool IsShownNormal() const;
    virtual bool IsShownMinimized() const;
    virtual bool IsHidden() const;
    // Loads (or, for SW_HIDE, unloads) the contents and shows the window
    // with the command; false when the password prompt was refused.
    virtual bool OpenWindow(int cmdShow, bool askPassword, bool loadFlag);
    // Marks the window's contents changed since they were last saved.
    void SetModified() override;
    virtual void ClearModified();
    // Whether UnloadContents may let the contents go: never in this class.
    virtual bool CanUnloadContents() const;
    // Whether a top-level member of the contents is of the kind; groups
    // are not searched.
    virtual bool HasTrendOrSuperTrend() const;
    virtual bool HasSuperTrend() const;
    virtual bool HasAlarm() const;
    virtual bool HasTable() const;
    // Reads the window's file once. A file that cannot be opened or read
    // is named in a message and leaves the window unloaded with what it
    // showed before.
    virtual void LoadContents(bool loadFlag);
    // Loads the contents as LoadContents does for a caller that only reads
    // them: the alarm windows of a hidden window are registered but make
    // their controls when the window is first shown, since a list view and
    // its buttons cost more than reading the whole window.
    void LoadContentsToRead();
    // Takes the contents an old window file holds before the properties,
    // read with them: they become the window's, loaded.
    void AdoptContents(std::unique_ptr<TPicture> contents);
    // Whether this is the runtime's window: the editor's window answers
    // false, and loading then also registers and attaches its alarm
    // windows, SuperTrends and tables.
    bool IsRuntimeWindow() const override;
    // An empty group in place of the contents, when CanUnloadContents
    // agrees.
    virtual void UnloadContents();
    // The window's caption, id, place, size, style, frame options and
    // background into the properties.
    virtual void StoreProperties();
    // Takes the new record: its style, caption, background, scroller and
    // place, and with rescale on resize the contents scaled from the old
    // size to the new one (not from an old size of 0).
    virtual void ApplyProperties(const TWindowProperties* old,
                                 std::unique_ptr<TWindowProperties> updated);
    // Mouse messages of the window's child controls: none in this class.
    virtual void RelayMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The creation attributes from the properties: style, frame and place.
    virtual void ApplyWindowStyle(const TWindowProperties* properties);

    // The window's alarm windows join the project's alarm-window database
    // with this window as their owner and the ids they were stored with,
    // their points learn those ids, and they make their controls.
    void RegisterAlarmGraphics();
    // The controls of the alarm windows that loading to read left without
    // them; the editor's window calls it as it is shown.
    void MakeDeferredAlarmControls();
    // The SuperTrends get this window as owner and their toolbars; in the
    // runtime the SuperTrend manager's entries of this window's id do.
    void AttachSuperTrends();
    // Every table's list view is built in this window.
    void AttachTables();
    // Buttons and URL controls, at any depth of groups, get this window as
    // owner, and animated pictures and XY plots (laid out anew) as the
    // window that shows them.
    void AttachButtonControls();
    // Combo boxes, at any depth of groups, get this window as owner and
    // their control when they have none.
    void AttachComboControls();
    // Whether the window holds alarm windows and every one shows the alarm
    // history; the editor's window stores it with its properties.
    bool HasOnlyHistoryAlarms() const;

    int GetWindowId() const override { return WindowId; }
    void SetWindowId(int windowId) { WindowId = windowId; }
    HWND GetWindowHandle() const override { return GetHandle(); }
    // The window text while the window exists, else the caption; the 8-bit
    // form is made from the wide one.
    std::string GetWindowTitle() const override;
    std::wstring GetTitleW() const;
    void SetMenuCommandFlag(int flag) override { MenuCommandFlag = flag; }
    int GetMenuCommandFlag() const { return MenuCommandFlag; }

    const wchar_t* GetCaptionW() const { return Caption; }
    TWindowProperties* GetProperties() const { return Properties.get(); }
    int IsModified() const { return Modified; }
    bool IsLoaded() const { return Loaded != 0; }
    // A new window's contents are in memory from the start: there is no
    // file to read them from.
    void MarkContentsLoaded() { Loaded = 1; }
    bool HoldsSuperTrend() const { return HoldsSuperTrendFlag != 0; }
    bool HoldsAlarmWindow() const { return HoldsAlarmWindowFlag != 0; }
    const TMMIPoint& GetScrollOrigin() const { return ScrollOrigin; }
    // The window's current opacity, 0 (invisible) to 255 (opaque): the
    // alpha the transparency dialog gives the layered window.
    int GetOpacity() const { return Opacity; }
    void SetOpacity(int opacity) { Opacity = opacity; }

    // Whether the graphic is a member of the contents, at any depth of
    // their groups.
    bool Holds(const TGraphic* graphic) const;
    // Whether the window holds an alarm window and a SuperTrend, taken
    // again from the contents, after graphics left or came back.
    void RecountHeldKinds();
    // Whether the window holds an alarm window and a SuperTrend, as the
    // window it replaces knew it.
    void TakeHeldKinds(const TMMIDrawWindow& replaced)
    {
        HoldsSuperTrendFlag = replaced.HoldsSuperTrendFlag;
        HoldsAlarmWindowFlag = replaced.HoldsAlarmWindowFlag;
    }

  protected:
    // The frame window's, then the caption as the window's wide text.
    void SetupWindow() override;
    const char* GetClassName() const override { return "DaskelMMIDrawWindow"; }
    // The frame window's class with byte-aligned client areas.
    void GetWindowClass(WNDCLASSA& windowClass) const override;

    // The frame window's size handling, then the scroll ranges, the scroll
    // pages and the view follow the new client size.
    void EvSize(UINT type, int width, int height);
    // The window holds an alarm window, whether or not its contents are in
    // memory now.
    void MarkHoldsAlarmWindow() { HoldsAlarmWindowFlag = 1; }
    // Whether a top-level member of the contents has the type id.
    bool HoldsType(int typeId) const;
    // In the runtime the toolbar controls of the SuperTrends on this window
    // run their commands; the configurator leaves them without effect.
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;

  private:
    // Whether a protected window may open: asks for its password, one
    // prompt at a time.
    bool PasswordGiven();
    // Reads the contents from the open window file; false when the file
    // is unreadable.
    bool ReadContents(owl::ipstream& is);
    // LoadContents, the alarm windows making their controls or leaving
    // them to MakeDeferredAlarmControls.
    void ReadContentsFile(bool makeAlarmControls);
    // RegisterAlarmGraphics, with or without the alarm windows' controls.
    void RegisterAlarms(bool makeControls);
    // The scroller with the bars the properties ask for.
    void MakeScroller(bool scrollBars);
    void CopyCaption(const wchar_t* title);

    wchar_t Caption[CaptionLength + 1] = {};
    int WindowId = 0;
    int Modified = 0;
    std::unique_ptr<TWindowProperties> Properties;
    int Loaded = 0;
    int HoldsSuperTrendFlag = 0;
    int HoldsAlarmWindowFlag = 0;
    int OnlyHistoryAlarmWindows = 1;
    // Alarm windows of the contents wait for their controls.
    bool AlarmControlsDeferred = false;
    TMMIPoint ScrollOrigin{0, 0};
    int Opacity = 255;
    // Set by an Execute Menu Item attribute before it posts its command:
    // 1 for a command that hides the menu bar, ends the runtime or opens
    // another project, else 0.
    int MenuCommandFlag = 0;

    DECLARE_RESPONSE_TABLE(TMMIDrawWindow);
};

// Marks modified each draw window of the open project that holds the
// graphic (Holds), so that the next save writes it: the notice of a
// graphic whose alarm-point binding the points changed from outside its
// window (SetLostBindingNotice).
void MarkWindowsHoldingModified(TGraphic& graphic);
