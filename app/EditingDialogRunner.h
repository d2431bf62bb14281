#pragma once
// The editing dialogs the draw windows open (editor/EditingDialogs.h), run
// modally: the size dialog, the rotate dialog and the engine verification
// of pasted tags. The main frame owns one and installs it while it lives.

#include "editor/EditingDialogs.h"

class TEditingDialogRunner : public TEditingDialogs {
  public:
    bool RunSizeDialog(owl::TWindow* parent, TSizeChoices& choices) override;
    bool RunRotateDialog(owl::TWindow* parent, const TChosen* selection, int degrees,
                         TRotateChoice& choice) override;
    bool ChooseEngine(owl::TWindow* parent, const char* engineName, int messageId,
                      TEngineChoice& choice) override;
};
