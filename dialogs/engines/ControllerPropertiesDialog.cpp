/*
 * Fills the fields from the engine it was given, lets the browse buttons and the relative-path box
 * change them, and on OK writes the fields back into that engine, checking each in turn. A value
 * is often stored before its check can refuse it, so after a refusal and Cancel the engine may
 * hold rejected values; the caller has to pass one it can discard. The list is asked about names
 * and ids and changed only in its id reservations. The backup fields and the box exist in the full
 * form alone, so code shared by both forms tests Full first.
 */
#include "dialogs/engines/ControllerPropertiesDialog.h"

#include "dialogs/engines/StrategyFileChoice.h"
#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/ShellPath.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "platform/PelCom/PelCom.h"
#include "platform/PelErr/PelErr.h"
#include "resources/dialogs/engines/ControllerPropertiesIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/IdbStrategyReader.h"
#include "tags/StrategyDb.h"
#include "ui/DiagnosticKeys.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Names are read whole: an engine name may have 50 characters, and a shorter
// field would cut a configured name each time the dialog is confirmed.
constexpr int NameChars = TController::MaxName;
constexpr int StrategyPathChars = 259;
constexpr int IdFieldChars = 9;
// The id is read from the field's first four characters, enough to see
// that 1000 and more is out of range.
constexpr int IdReadChars = 4;
constexpr int MaxId = TControllerList::SlotCount - 1;
constexpr int PropertiesHelpContext = 141312;
constexpr int ErrorTextSize = 256;

constexpr const char* PrimaryTitle = "Control Engine Properties";
constexpr const char* OtherFieldsTitle = "Control engine Properties";
constexpr const char* IdTitle = "Control Engine ID";

// Gives an empty folder when no project is open, so callers need no null test.
const char* ProjectFolder()
{
    const TProjectContext* project = OpenProject();
    return project != nullptr ? project->GetFolder() : "";
}

// The text of a name-check error code; empty when there is none.
std::string NameErrorText(std::uint16_t code)
{
    char text[ErrorTextSize] = {};
    std::int32_t length = 0;
    if (PelErrGetText(code, text, ErrorTextSize, &length) == 0)
        return {};
    return text;
}

// Only spaces count as blank, and an empty text is blank too, which is why AcceptName tests for
// the empty name first to give it its own message.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The controller records of the open strategy database; empty when they
// cannot be read.
std::vector<unsigned char> ReadControllerRecords()
{
    // A negative count must stop here, since the cast to size_t below would turn it into a huge
    // allocation.
    std::int32_t count = 0;
    if (StrategyDbGetControllerCount(&count) != 0 || count <= 0)
        return {};
    std::vector<unsigned char> records;
    try {
        records.assign(static_cast<std::size_t>(count) * CdbControllerRecordSize, 0);
    } catch (const std::bad_alloc&) {
        // A failed allocation counts as records that cannot be read; the exception does not leave
        // the function.
        return {};
    }
    if (StrategyDbGetAllControllers(count, records.data()) != 0)
        return {};
    return records;
}

// The index of the first record whose name is the text; -1 when none is.
int FindControllerRecord(const std::vector<unsigned char>& records, const char* name)
{
    // The division drops an incomplete record at the end, so each record compared lies wholly
    // inside the buffer.
    const std::size_t count = records.size() / CdbControllerRecordSize;
    for (std::size_t i = 0; i < count; ++i) {
        const char* recordName =
            reinterpret_cast<const char*>(records.data() + i * CdbControllerRecordSize);
        // The NUL is looked for inside the name field first, because strcmp on an unterminated
        // name would run on into the rest of the record and beyond. The comparison is
        // case-sensitive.
        if (std::memchr(recordName, '\0', CdbControllerNameSize) != nullptr
            && std::strcmp(recordName, name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TControllerPropertiesDialog, TMMIDialog)
    EV_MESSAGE(WM_NCLBUTTONDBLCLK, EvNcLButtonDblClk),
    EV_EN_CHANGE(IDE_ENGINE_NAME, UpdateBackupControls),
    EV_BN_CLICKED(IDB_ENGINE_NAME_BROWSE, BrowsePrimaryName),
    EV_BN_CLICKED(IDB_ENGINE_BACKUP_BROWSE, BrowseBackupName),
    EV_BN_CLICKED(IDB_ENGINE_STRATEGY_BROWSE, BrowseStrategy),
    EV_BN_CLICKED(IDX_ENGINE_RELATIVE_PATH, OnRelativePathClicked),
END_RESPONSE_TABLE;
// clang-format on

TControllerPropertiesDialog::TFullFormControls::TFullFormControls(
    TControllerPropertiesDialog* dialog)
    : BackupLabel(dialog, IDT_ENGINE_BACKUP_NAME),
      BackupField(dialog, IDE_ENGINE_BACKUP_NAME, NameChars + 1),
      BackupBrowse(dialog, IDB_ENGINE_BACKUP_BROWSE), RelativePath(dialog, IDX_ENGINE_RELATIVE_PATH)
{}

// The engine must exist and have a strategy file, as both are read here. The initial name, id and
// path are kept because the accept steps overwrite the engine and still need the opening values to
// see what the user changed. Full stays null for the reduced form, which is how the other methods
// tell the two forms apart.
TControllerPropertiesDialog::TControllerPropertiesDialog(owl::TWindow* parent,
                                                         TControllerList* engines,
                                                         TController* engine, int strategyEditable,
                                                         int newEngine, int fullForm)
    : TMMIDialog(parent,
                 fullForm != 0 ? IDD_CONTROLLER_PROPERTIES : IDD_CONTROLLER_PROPERTIES_REDUCED),
      Engines(engines), Engine(engine), StrategyEditable(strategyEditable != 0),
      NewEngine(newEngine != 0), InitialName(engine->GetName()), InitialId(engine->GetId()),
      InitialStrategyPath(engine->GetStrategyFile()->GetPath()),
      NameField(this, IDE_ENGINE_NAME, NameChars + 1), NameBrowse(this, IDB_ENGINE_NAME_BROWSE),
      StrategyField(this, IDE_ENGINE_STRATEGY, StrategyPathChars + 1),
      StrategyBrowse(this, IDB_ENGINE_STRATEGY_BROWSE), IdLabel(this, IDT_ENGINE_ID),
      IdField(this, IDE_ENGINE_ID, IdFieldChars + 1),
      Full(fullForm != 0 ? std::make_unique<TFullFormControls>(this) : nullptr)
{}

int TControllerPropertiesDialog::GetHelpContextId(int) const { return PropertiesHelpContext; }

void TControllerPropertiesDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    NameField.SetText(Engine->GetName());
    if (Full)
        Full->BackupField.SetText(Engine->GetSecondaryName());
    // This reads the name field, so it has to follow the line that fills it.
    UpdateBackupControls();
    // The reduced form has no box, so it shows the full path.
    if (Full && Engine->UsesRelativeStrategyPath()) {
        Full->RelativePath.Check();
        StrategyField.SetText(Engine->GetRelativeStrategyPath());
    } else {
        StrategyField.SetText(Engine->GetStrategyFile()->GetPath());
    }
    IdField.SetText(std::to_string(Engine->GetId()).c_str());
    if (!StrategyEditable) {
        EnableWindow(StrategyField.GetHandle(), FALSE);
        EnableWindow(StrategyBrowse.GetHandle(), FALSE);
    }
}

void TControllerPropertiesDialog::UpdateBackupControls()
{
    // Runs at each change of the primary name: without a primary name there can be no backup.
    // Disabling leaves the backup text in place, and AcceptBackupName still reads it.
    if (!Full)
        return;
    const BOOL enable = FieldText(NameField, NameChars).empty() ? FALSE : TRUE;
    for (const HWND control : {Full->BackupLabel.GetHandle(), Full->BackupField.GetHandle(),
                               Full->BackupBrowse.GetHandle()})
        EnableWindow(control, enable);
}

void TControllerPropertiesDialog::BrowsePrimaryName() { BrowseName(NameField); }

// Only the full form has the button.
void TControllerPropertiesDialog::BrowseBackupName() { BrowseName(Full->BackupField); }

void TControllerPropertiesDialog::BrowseName(owl::TEdit& field)
{
    char name[NameChars + 1] = {};
    // A browser that returns zero or an empty name leaves the field as it was.
    if (PelComBrowseEngines(name, sizeof name) != 0 && name[0] != '\0')
        field.SetText(name);
}

// Any strategy chosen replaces a relative path kept before: the new file is
// shown and kept by its full path until the box is checked again.
void TControllerPropertiesDialog::BrowseStrategy()
{
    // Only the full form asks for confirmation; any answer but Yes leaves field, box and engine
    // untouched.
    if (Full
        && ShowMessageBoxIds(Handle, IDS_ENGINE_STRATEGY_QUESTION, IDS_ENGINE_STRATEGY_CAPTION,
                             MB_YESNO | MB_ICONQUESTION)
            != IDYES)
        return;
    if (Full)
        Full->RelativePath.Uncheck();
    // The switch to the full path comes before the file dialog, so a cancel there leaves the
    // current file's full path in the field and the box cleared.
    Engine->SetRelativeStrategyPath(false, "");
    StrategyField.SetText(Engine->GetStrategyFile()->GetPath());
    EnableWindow(StrategyField.GetHandle(), TRUE);
    const std::string chosen = ChooseStrategyFile(Handle, Engine->GetStrategyFile()->GetPath(),
                                                  "Not a recognizable Strategy!");
    if (!chosen.empty()) {
        Engine->SetStrategyFile(chosen.c_str());
        StrategyField.SetText(Engine->GetStrategyFile()->GetPath());
    }
    FocusControl(IDOK);
}

// Only the full form has the box.
void TControllerPropertiesDialog::OnRelativePathClicked()
{
    const char* relative = Engine->GetRelativeStrategyPath();
    // The box is read after the click, so unchecked means that the user has just cleared it and
    // wants a full path. A stored relative path is then joined to the project folder; otherwise
    // the engine's own file path is shown.
    if (!Full->RelativePath.IsChecked()) {
        if (*relative != '\0' && IsRelativePath(relative) != 0)
            StrategyField.SetText(AbsoluteFromRelative(relative).c_str());
        else
            StrategyField.SetText(Engine->GetStrategyFile()->GetPath());
        EnableWindow(StrategyField.GetHandle(), TRUE);
        return;
    }
    // A relative path the engine already has is shown again rather than worked out anew. The field
    // is disabled while it shows a relative path made or restored here.
    if (*relative != '\0') {
        StrategyField.SetText(relative);
        Engine->SetRelativeStrategyFlag(true);
        EnableWindow(StrategyField.GetHandle(), FALSE);
        return;
    }
    // The engine takes the relative path when the dialog closes.
    const std::string from = std::string(ProjectFolder()) + '\\';
    char made[MAX_PATH + 1] = {};
    // The path is made relative to the project folder. It is only shown for now: CanClose passes
    // the box's state to the engine, and AcceptStrategyPath then stores the field's text as the
    // relative path.
    if (MakeRelativePath(made, from.c_str(), Engine->GetStrategyFile()->GetPath()) != 0) {
        StrategyField.SetText(made);
        EnableWindow(StrategyField.GetHandle(), FALSE);
        return;
    }
    // Without a relative path the box is cleared again, so that it agrees with the full path still
    // in the field.
    Full->RelativePath.Uncheck();
    ShowMessageBox(Handle, "Path must begin with the same prefix", "Make Relative Path Failed",
                   MB_OK | MB_ICONERROR);
}

LRESULT TControllerPropertiesDialog::EvNcLButtonDblClk(WPARAM hitTest, LPARAM)
{
    if (hitTest != HTCAPTION)
        return 0;
    // Double-clicking the caption with the diagnostic keys held reveals the id, and without them
    // hides it again. A hidden id field is still read and checked on OK.
    const int show = AreDiagnosticKeysHeld() ? SW_SHOW : SW_HIDE;
    IdLabel.Show(show);
    IdField.Show(show);
    return 0;
}

bool TControllerPropertiesDialog::CanClose()
{
    // AcceptStrategyPath asks the engine whether its path is relative, so the box's state has to
    // reach the engine first.
    Engine->SetRelativeStrategyFlag(IsRelativeChecked());
    // The first refusal ends the chain. The backup name is compared with the primary name that
    // AcceptName has just stored, so it comes second. The id comes last because TakeNewId changes
    // the list's reservations, and a later refusal would leave those changed with the dialog still
    // open.
    return AcceptName() && AcceptBackupName() && AcceptStrategyPath() && AcceptId();
}

bool TControllerPropertiesDialog::AcceptName()
{
    const std::string name = FieldText(NameField, NameChars);
    Engine->SetName(name.c_str());
    if (name.empty()) {
        Refuse(NameField, PrimaryTitle, "Primary control engine name required");
        return false;
    }
    if (IsBlank(name))
        return false;
    std::uint16_t error = 0;
    if (PelComCheckEngineName(name.c_str(), &error) == 0) {
        Refuse(NameField, PrimaryTitle,
               "Primary control engine name invalid: " + NameErrorText(error));
        return false;
    }
    // An edited engine is still in the list under its opening name, so finding that name is no
    // clash. A change of case alone, such as "Pump" to "PUMP", passes for the same reason. A new
    // engine gets no such exemption.
    const bool ownName = !NewEngine && lstrcmpiA(name.c_str(), InitialName.c_str()) == 0;
    if (!ownName && Engines->Exists(name.c_str())) {
        Refuse(NameField, TStringResource(IDS_ENGINE_NAME_TITLE).GetText(),
               FormatResource(IDS_ENGINE_NAME_TAKEN, name.c_str()), true);
        return false;
    }
    return true;
}

bool TControllerPropertiesDialog::AcceptBackupName()
{
    if (!Full)
        return true;
    owl::TEdit& field = Full->BackupField;
    const std::string backup = FieldText(field, NameChars);
    // Stored before the test for empty, so that clearing the field also reaches the engine. An
    // empty backup name is valid and means none.
    Engine->SetSecondaryName(backup.c_str());
    if (backup.empty())
        return true;
    if (PelComCheckEngineName(backup.c_str(), nullptr) == 0) {
        Refuse(field, OtherFieldsTitle, "Backup control engine name invalid");
        return false;
    }
    // The comparison ignores case: "Pump" and "PUMP" count as the same engine.
    if (lstrcmpiA(backup.c_str(), Engine->GetName()) == 0) {
        Refuse(field, OtherFieldsTitle,
               std::string("Primary and Backup names cannot be the same: ") + Engine->GetName());
        return false;
    }
    return true;
}

// An unchanged path passes as it is, also an empty one that was empty when
// the dialog opened.
bool TControllerPropertiesDialog::AcceptStrategyPath()
{
    std::string path = FieldText(StrategyField, StrategyPathChars);
    // The initial value is the full path, so a relative path in the field differs from it and goes
    // through the storing below.
    if (lstrcmpiA(path.c_str(), InitialStrategyPath.c_str()) == 0)
        return true;
    // A relative path is stored as typed, while the strategy file itself gets the absolute path:
    // with the project in C:\proj, "sub\a.idb" is kept as it is and the file becomes
    // C:\proj\sub\a.idb.
    if (Engine->UsesRelativeStrategyPath()) {
        Engine->SetRelativeStrategyPath(true, path.c_str());
        path = AbsoluteFromRelative(path.c_str());
    }
    Engine->SetStrategyFile(path.c_str());
    // Only the full form insists on a file; the reduced form lets the user empty the path.
    if (Full && path.empty()) {
        Refuse(StrategyField, OtherFieldsTitle, "Must select a Strategy file");
        return false;
    }
    return true;
}

bool TControllerPropertiesDialog::AcceptId()
{
    unsigned long typed = 0;
    if (ReadField(Handle, IdField, typed,
                  TFieldRead<unsigned long>(IdReadChars + 1, IdTitle).Required().Range(0, MaxId))
        == 0)
        return false;
    const int id = static_cast<int>(typed);
    // A new engine already holds a reserved id. Keeping that one needs nothing more, and any other
    // has to be taken from the list.
    if (NewEngine)
        return id == Engine->GetId() || TakeNewId(id);
    if (id == InitialId)
        return true;
    char question[256];
    std::snprintf(question, sizeof question,
                  "Changing the ID value of this control engine\nfrom %ld to %ld can result in all "
                  "connections to\nthe control engine being irretrievably severed!\nDo you want "
                  "to change the ID value?",
                  static_cast<long>(InitialId), static_cast<long>(id));
    if (ShowMessageBoxCaptionId(Handle, question, IDS_ENGINE_ID_CAPTION, MB_YESNO | MB_ICONQUESTION)
        != IDYES) {
        // Declining puts the old id back and keeps the dialog open, so the next OK finds the id
        // unchanged and does not ask again.
        IdField.SetText(std::to_string(InitialId).c_str());
        return false;
    }
    return TakeNewId(id);
}

// Reserves the id in the list and gives it to the engine, or explains the refusal and restores the
// opening id in the field. A new engine made with id 3 for which the user types 7 ends with 7
// reserved and 3 released.
bool TControllerPropertiesDialog::TakeNewId(int id)
{
    const char* refusal = nullptr;
    // The search for an engine with this id comes first, so ReserveId, which changes the list when
    // it succeeds, is tried only for an id that no listed engine has.
    if (Engines->FindById(id) != nullptr)
        refusal = "A control engine already exists with an ID of %ld.\nSpecify a different ID "
                  "value.";
    else if (!Engines->ReserveId(id))
        refusal = "Could not use ID of %ld.\nSpecifiy a different ID value.";
    if (refusal != nullptr) {
        char text[160];
        std::snprintf(text, sizeof text, refusal, static_cast<long>(id));
        IdField.SetText(std::to_string(InitialId).c_str());
        Refuse(IdField, TStringResource(IDS_ENGINE_ID_CAPTION).GetText(), text, true);
        return false;
    }
    // A new engine gives back the id reserved for it when it was made.
    if (NewEngine)
        Engines->ReleaseId(Engine->GetId());
    // The engine's id may change only after the release above, which reads the old one. An edited
    // engine's old id is not released here, because the engine in the list still has it.
    Engine->SetId(id);
    return true;
}

void TControllerPropertiesDialog::LookUpIdInStrategy()
{
    const daskel::TFile& file = *Engine->GetStrategyFile();
    std::string directory;
    std::string baseName;
    TIdbStrategyReader::SplitStrategyPath(file, directory, baseName);
    std::int32_t handle = -1;
    if (StrategyDbOpen(&handle, directory.c_str(), baseName.c_str(), 0, file) != 0)
        return;
    // The engine's id is the position of its record, so the third record gives id 2. The records
    // are read from the open database, hence between opening and closing it. A name that is not
    // found leaves the id alone.
    const int index = FindControllerRecord(ReadControllerRecords(), Engine->GetName());
    if (index >= 0) {
        Engine->SetId(index);
        IdField.SetText(std::to_string(index).c_str());
    }
    StrategyDbClose(handle);
}

bool TControllerPropertiesDialog::IsRelativeChecked() const
{
    // The reduced form counts as unchecked, so its strategy text is taken as a full path.
    return Full && Full->RelativePath.IsChecked();
}

std::string TControllerPropertiesDialog::AbsoluteFromRelative(const char* relative) const
{
    // The buffer has room for a folder and a relative part that are each close to MAX_PATH.
    char combined[2 * MAX_PATH] = {};
    CombinePath(combined, ProjectFolder(), relative);
    return combined;
}

std::string TControllerPropertiesDialog::FieldText(const owl::TEdit& field, int maxChars)
{
    // The extra character holds the closing NUL, so a longer text is cut to maxChars. The buffer
    // starts zeroed, so a failed read gives an empty text.
    std::vector<char> text(static_cast<std::size_t>(maxChars) + 1, '\0');
    GetWindowTextA(field.GetHandle(), text.data(), maxChars + 1);
    return text.data();
}

void TControllerPropertiesDialog::Refuse(owl::TEdit& field, const char* title,
                                         const std::string& text, bool selectAll)
{
    TEditFieldCheck(Handle, field, title).ShowBalloon(title, text.c_str());
    // The focus goes to the refused field so that the user can correct it at once; with selectAll
    // the next key typed replaces the whole text.
    SetFocus(field.GetHandle());
    if (selectAll)
        field.SetSelection(0, -1);
}
