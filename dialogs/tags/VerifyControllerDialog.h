#pragma once
// TVerifyControllerDialog: which of the project's control engines takes the
// place of an engine that pasted graphics name and the project lacks, or
// that the graphics are pasted without an engine. With engines configured
// one of them must be chosen, the first one to begin with; without any,
// only pasting without an engine is offered. The caller reads the chosen
// engine after OK.

#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "owl/Static.h"
#include "ui/MMIDialog.h"

#include <string>

class TController;

class TVerifyControllerDialog : public TMMIDialog {
  public:
    // The engine name the graphics give; messageId names the question
    // (7400: no engine matches, 7401: the engine's id names another one).
    TVerifyControllerDialog(owl::TWindow* parent, const char* engineName, int messageId);

    // Always closes; the choice is read then.
    bool CanClose() override;
    const char* NameOf() const override { return "TVerifyControllerDialog"; }

    // The project's engine chosen; null for none, or before OK.
    TController* GetChosenEngine() const { return Chosen; }

  protected:
    // The base's set-up, then the message, the engine name (string 7402
    // for an empty one), the project's engines and the choice.
    void SetupWindow() override;

  private:
    // With engines, the replacement is the choice; else pasting without
    // an engine is.
    void UpdateEngineChoice();
    // Without an engine the combo box says there is none and is greyed,
    // as are its label and the replacement button.
    void OnChoiceClicked();

    std::string EngineName;
    int MessageId;
    TController* Chosen = nullptr;
    owl::TEdit EngineNameField;
    owl::TComboBox Engines;
    owl::TStatic Message;
    owl::TRadioButton NoEngine;
    owl::TStatic ChooseLabel;
    owl::TRadioButton Replace;

    DECLARE_RESPONSE_TABLE(TVerifyControllerDialog);
};
