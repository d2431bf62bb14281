#pragma once
// The dialogs the draw window opens while it edits: the size dialog, the
// rotate dialog, the choice of a control engine for pasted tags and where
// copied security permissions go. The
// dialogs live above the editor, so the main frame installs the one object
// that runs them; while none is installed every run answers Cancel.

#include <string>

namespace owl {
class TWindow;
}
class TChosen;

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
};

// The installed runner; null while none.
TEditingDialogs* EditingDialogs();
void SetEditingDialogs(TEditingDialogs* dialogs);
