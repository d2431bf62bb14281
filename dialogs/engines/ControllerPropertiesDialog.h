#pragma once
// TControllerPropertiesDialog: edits one control engine in place, a new one
// or a clone of one of the list's engines; the caller decides from the
// result whether the engine enters the list.

#include "ui/MMIDialog.h"

class TController;
class TControllerList;

class TControllerPropertiesDialog : public TMMIDialog {
  public:
    // The list and the engine stay the caller's.
    TControllerPropertiesDialog(owl::TWindow* parent, TControllerList* engines, TController* engine,
                                int strategyEditable, int newEngine, int fullForm);

    const char* NameOf() const override { return "TControllerPropertiesDialog"; }
};
