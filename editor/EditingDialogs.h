#pragma once
// The dialogs the draw window opens while it edits: the size dialog, the
// rotate dialog, the choice of a control engine for pasted tags, where
// copied security permissions go, the dynamic attributes dialog of a
// graphic, the attribute report of the selection and the configuration
// dialogs of combo boxes, PID buttons, tables, alarm windows, trends, XY
// plots and SuperTrends. The dialogs live above the editor, so the main
// frame installs the one object that runs them; while none is installed
// every run answers Cancel.

#include <string>

namespace owl {
class TWindow;
}
class TAlarm;
class TChosen;
class TConDrawWindow;
class TDACombo;
class TDAPIDButton;
class TDynObjInterface;
class TGraphic;
class TSuperTrend;
struct TSuperTrendLogSet;
class TTable;
class TTrend;
class TXYPlot;

// What the size dialog returns on OK: a mode per direction (0 no change,
// 1 shrink to smallest, 2 grow to largest, 3 of the window, 4 the value).
struct TSizeChoices {
    int WidthMode = 0;
    int HeightMode = 0;
    int Width = 0;
    int Height = 0;
};

// What the rotate dialog returns on OK.
struct TRotateChoice {
    int Degrees = 0;
    bool AroundCentre = false;
};

// The engine a pasted tag's unmatched engine is replaced by.
struct TEngineChoice {
    int Id = -1;
    std::string Name;
};

// What the dynamic attributes dialog edits of a graphic beside its
// attributes: the beep option (flag 0x2000) and the focus-frame option
// (flag 0x1000), each 0 or 1, and the hot key: a virtual-key code (0 for
// none), kept in the graphic's first option word, and its modifier bits
// (2 Ctrl, 4 Shift), kept in the second.
struct TDynAttrValues {
    int Beep = 0;
    int FocusFrame = 0;
    int HotKeyCode = 0;
    int HotKeyModifiers = 0;

    static TDynAttrValues Of(const TGraphic& graphic);
    // The two flags set or cleared and both option words written.
    void ApplyTo(TGraphic& graphic) const;
    bool operator==(const TDynAttrValues&) const = default;
};

// How the dynamic attributes dialog ended: Cancel, OK, or OK with the wish
// to edit in the older dialog, or in the newer one, from now on.
enum class TAttrDialogEnd { Cancel, Ok, UseOlderDialogs, UseNewerDialogs };

class TEditingDialogs {
  public:
    virtual ~TEditingDialogs() = default;

    // True on OK, the choices filled.
    virtual bool RunSizeDialog(owl::TWindow* parent, TSizeChoices& choices) = 0;
    // Starts with degrees; true on OK.
    virtual bool RunRotateDialog(owl::TWindow* parent, const TChosen* selection, int degrees,
                                 TRotateChoice& choice) = 0;
    // The engine-verification question for the unmatched engine name with
    // the message string (7400 or 7401). True on OK with an engine chosen;
    // false on Cancel or when the user chose to paste without an engine.
    virtual bool ChooseEngine(owl::TWindow* parent, const char* engineName, int messageId,
                              TEngineChoice& choice) = 0;
    // Where the permission clipboard is pasted (mode 0) or merged (mode 1),
    // offered for the number of selected graphics and of the project's
    // windows. True on OK with the target: 114 the chosen graphics, 113 this
    // window, 115 all windows.
    virtual bool ChoosePermissionTarget(owl::TWindow* parent, int selectionCount, int windowCount,
                                        int mode, int& target) = 0;
    // The dynamic attributes dialog of the window's graphic, modal over the
    // window: the older one while the project's "Use Older Dynamic
    // Attribute Dialogs" is set, else the newer one. It changes only the
    // working container and the values, and those only when it ends other
    // than with Cancel.
    virtual TAttrDialogEnd RunDynamicAttributesDialog(TConDrawWindow& window, TGraphic& graphic,
                                                      TDynAttrValues& values,
                                                      TDynObjInterface& working) = 0;
    // The configuration dialogs of the controls, each on a working copy of
    // the control that it edits in place; true on OK.
    virtual bool RunComboDialog(owl::TWindow* parent, TDACombo& combo) = 0;
    virtual bool RunPIDButtonDialog(owl::TWindow* parent, TDAPIDButton& button) = 0;
    virtual bool RunTableDialog(owl::TWindow* parent, TTable& table) = 0;
    // The alarm window's dialog may also have linked and unlinked the
    // project's alarm points, whatever it answers.
    virtual bool RunAlarmDialog(owl::TWindow* parent, TAlarm& alarm) = 0;
    // The SuperTrend sheet over the window on the working copy; while it
    // runs, its Setup page shows the copy's position on the window.
    // chosenLogs receives the log files the user chose at the last change
    // of the record format, and that format.
    virtual bool RunSuperTrendSheet(TConDrawWindow& window, TSuperTrend& working,
                                    TSuperTrendLogSet& chosenLogs) = 0;
    // The trend's and the XY plot's dialogs, each on a working copy that it
    // edits in place; true on OK.
    virtual bool RunTrendDialog(owl::TWindow* parent, TTrend& trend) = 0;
    virtual bool RunXYPlotDialog(owl::TWindow* parent, TXYPlot& plot) = 0;
    // The attribute report of the selected graphics, modal over the window.
    virtual void RunAttributeReportDialog(owl::TWindow* parent, const TChosen& selection) = 0;
};

// The installed runner; null while none.
TEditingDialogs* EditingDialogs();
void SetEditingDialogs(TEditingDialogs* dialogs);
