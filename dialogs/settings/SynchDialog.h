#pragma once
// TSynchDialog: the clock synchronisation of the control engines as the
// runtime keeps it in its registry key, apart from any project: every so
// many days at a time of day, and at the runtime's start. OK writes the
// values and the next synchronisation time counted from now.

#include "dialogs/settings/SynchTimeFields.h"
#include "owl/CheckBox.h"
#include "ui/MMIDialog.h"

class TSynchDialog : public TMMIDialog {
  public:
    explicit TSynchDialog(owl::TWindow* parent);

    // No help topic.
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TSynchDialog"; }

    // Checks the fields as the Control Engine page does; the values go into
    // the registry only when all pass. A failed write is not reported.
    bool CanClose() override;

  protected:
    // The registry's values, each out of range or unreadable one replaced by
    // its default.
    void SetupWindow() override;

  private:
    TSynchTimeFields SynchFields;
    owl::TCheckBox SynchAtStart;
};
