/*
 * Asks which project engine should take the place of one named by the caller, or settles for none.
 * Setup fills the engine list, and whether it is empty decides which radio button is checked.
 * Closing turns that state into the chosen engine, which stays null when there is none.
 */
#include "dialogs/tags/VerifyControllerDialog.h"

#include "dialogs/tags/ProjectEngineEntries.h"
#include "foundation/text/StringResource.h"
#include "resources/dialogs/tags/VerifyControllerIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

namespace {

constexpr const char* NoEnginesText = "No configured Control engines available";

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TVerifyControllerDialog, TMMIDialog)
    EV_BN_CLICKED(IDR_VERIFY_NO_ENGINE, OnChoiceClicked),
    EV_BN_CLICKED(IDR_VERIFY_REPLACE, OnChoiceClicked),
END_RESPONSE_TABLE;
// clang-format on

TVerifyControllerDialog::TVerifyControllerDialog(owl::TWindow* parent, const char* engineName,
                                                 int messageId)
    : TMMIDialog(parent, IDD_VERIFY_CONTROLLER),
      EngineName(engineName != nullptr ? engineName : ""), MessageId(messageId),
      EngineNameField(this, IDE_VERIFY_ENGINE_NAME), Engines(this, IDC_VERIFY_ENGINES),
      Message(this, IDT_VERIFY_MESSAGE), NoEngine(this, IDR_VERIFY_NO_ENGINE),
      ChooseLabel(this, IDT_VERIFY_CHOOSE), Replace(this, IDR_VERIFY_REPLACE)
{}

void TVerifyControllerDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    Message.SetText(TStringResource(MessageId).GetText());
    EngineNameField.SetText(EngineName.empty()
                                ? TStringResource(IDS_VERIFY_UNKNOWN_ENGINE).GetText()
                                : EngineName.c_str());
    // The list must be filled before the choice is updated, which goes by its entry count.
    AddProjectEngines(Engines);
    Engines.SetSelIndex(0);
    UpdateEngineChoice();
}

void TVerifyControllerDialog::UpdateEngineChoice()
{
    if (Engines.GetCount() > 0) {
        EnableWindow(NoEngine.GetHandle(), FALSE);
        NoEngine.Uncheck();
        Replace.Check();
        return;
    }
    NoEngine.Check();
    Replace.Uncheck();
    // Checking a button from code sends no click notification, so the handler is called directly.
    OnChoiceClicked();
}

void TVerifyControllerDialog::OnChoiceClicked()
{
    if (!NoEngine.IsChecked())
        return;
    // An entry already present is reused, so a repeated click adds no second one.
    int entry = Engines.FindStringExact(NoEnginesText);
    if (entry < 0)
        entry = Engines.AddString(NoEnginesText);
    Engines.SetSelIndex(entry);
    for (const HWND control : {Engines.GetHandle(), ChooseLabel.GetHandle(), Replace.GetHandle()})
        EnableWindow(control, FALSE);
}

bool TVerifyControllerDialog::CanClose()
{
    // Cleared first, so an earlier attempt leaves nothing behind. The text entry for no engines is
    // selected at index 0 like a real one; only the radio button keeps its item data from being
    // looked up as an engine id.
    Chosen = nullptr;
    const TControllerList* list = GetControllerList();
    const int index = Engines.GetSelIndex();
    if (!NoEngine.IsChecked() && list != nullptr && index >= 0)
        Chosen = list->FindById(static_cast<int>(Engines.GetItemData(index)));
    return true;
}
