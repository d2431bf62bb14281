/*
 * Edits the type, tag, name, notifications, enabling condition, deadband and sound of the sheet's
 * alarm point. SetupWindow fills the controls from the point. The type, condition, notification
 * and sound browsing handlers write to the point at once, while the name, the deadband, the check
 * boxes and the typed sound path reach it in CanClose, which checks as it stores and returns false
 * to keep the sheet open. ApplyEnableRules runs after each change of type and reads both the
 * point's type and the radios, so these must be set before it is called.
 */
#include "dialogs/alarms/AlarmPointSetupPage.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "dialogs/dynattr/DynAttrNotificationDialog.h"
#include "dialogs/settings/TriggerDialog.h"
#include "dynattr/Trigger.h"
#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/ShellPath.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/alarms/AlarmPointLevelPagesIds.h"
#include "resources/dialogs/alarms/AlarmPointSetupPageIds.h"
#include "resources/foundation/StringIds.h"
#include "ui/EditReaders.h"
#include "ui/FileDialogs.h"
#include "ui/InputChecks.h"
#include "ui/ProjectRelativePath.h"

#include <cfloat>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

// The longest texts of the name, the deadband, the condition and sound
// lines, and of a sound file path.
constexpr int ApsNameChars = 128;
constexpr int ApsDeadbandChars = 20;
constexpr int ApsLineChars = 255;
constexpr int ApsSoundPathChars = 260;
// An absolute path made from the project folder and a relative one.
constexpr int ApsCombinedPathChars = 512;
// The Value page's place in the alarm-point sheet.
constexpr std::size_t ApsValuePageIndex = 2;
// The HiHi priority a Current Value point drops when its type is chosen:
// that of a controller-status point's Comm Failure.
constexpr int ApsCommFailurePriority = 99999;

// Reads at most maxChars characters as narrow text. The buffer has one place more for the
// terminator GetWindowTextA writes, and the returned count, which leaves the terminator out, trims
// the string to its real length; an empty line or a failed call gives an empty string.
std::string ApsWindowText(HWND window, int maxChars)
{
    std::string text(std::size_t(maxChars) + 1, '\0');
    text.resize(std::size_t(GetWindowTextA(window, text.data(), maxChars + 1)));
    return text;
}

// Whether the project's alarming setup names a sound of its own; points
// without one play it.
bool ApsProjectHasAlarmSound()
{
    const TAlarmingSetup* setup = GetProjectAlarmingSetup();
    if (setup == nullptr)
        return false;
    const daskel::TFile sound(setup->AlarmSound.GetFileName());
    return *sound.GetFileName() != '\0';
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TAlarmPointSetupPage, TAlarmPointPage)
    EV_BN_CLICKED(IDR_APS_ALWAYS_ENABLED, CmAlwaysEnabled),
    EV_BN_CLICKED(IDR_APS_CONDITION, CmCondition),
    EV_BN_CLICKED(IDR_APS_DISCRETE, CmDiscrete),
    EV_BN_CLICKED(IDR_APS_CURRENT_VALUE, CmCurrentValue),
    EV_BN_CLICKED(IDR_APS_CONTROLLER_STATUS, CmControllerStatus),
    EV_BN_CLICKED(IDB_APS_ALARM, CmAlarm),
    EV_BN_CLICKED(IDB_APS_ACKNOWLEDGE, CmAcknowledge),
    EV_BN_CLICKED(IDB_APS_ALARM_CLEAR, CmAlarmClear),
    EV_BN_CLICKED(IDB_APS_MODIFY_CONDITION, CmModifyCondition),
    EV_BN_CLICKED(IDB_APS_BROWSE_SOUND, CmBrowseSound),
    EV_BN_CLICKED(IDB_APS_CLEAR_SOUND, CmClearSound),
    EV_BN_CLICKED(IDX_APS_RELATIVE_PATH, CmRelativePath),
    EV_CHILD_NOTIFY(IDC_APS_ENGINE, CBN_SELENDOK, EvEngineSelEndOk),
    EV_CHILD_NOTIFY(IDC_APS_ITEM, CBN_KILLFOCUS, EvItemKillFocus),
    EV_CHILD_NOTIFY(IDC_APS_ITEM, CBN_EDITCHANGE, EvItemEditChange),
    EV_CHILD_NOTIFY(IDC_APS_FIELD, CBN_SETFOCUS, EvFieldSetFocus),
    EV_CHILD_NOTIFY(IDB_APS_PICK_TAG, BN_SETFOCUS, EvPickerSetFocus),
    EV_BN_CLICKED(IDB_APS_PICK_TAG, CmPickTag),
END_RESPONSE_TABLE;
// clang-format on

TAlarmPointSetupPage::TAlarmPointSetupPage(owl::TPropertySheet* sheet, TAlarmPoint* point,
                                           TAlarmPointDataBase* database)
    : TAlarmPointPage(sheet, IDD_ALARM_POINT_SETUP, "Setup", point), Database(database),
      engineCombo(this, IDC_APS_ENGINE), itemCombo(this, IDC_APS_ITEM),
      fieldCombo(this, IDC_APS_FIELD), nameLabel(this, IDT_APS_NAME),
      engineLabel(this, IDT_APS_ENGINE), itemLabel(this, IDT_APS_ITEM),
      fieldLabel(this, IDT_APS_FIELD), tagEdit(this, IDE_APS_TAG), nameEdit(this, IDE_APS_NAME),
      pickerButton(this, IDB_APS_PICK_TAG),
      deadbandEdit(this, IDE_APS_DEADBAND, ApsDeadbandChars + 1),
      discreteRadio(this, IDR_APS_DISCRETE), currentValueRadio(this, IDR_APS_CURRENT_VALUE),
      controllerRadio(this, IDR_APS_CONTROLLER_STATUS), alarmButton(this, IDB_APS_ALARM),
      alarmEnabled(this, IDX_APS_ALARM_ENABLED), acknowledgeButton(this, IDB_APS_ACKNOWLEDGE),
      acknowledgeEnabled(this, IDX_APS_ACKNOWLEDGE_ENABLED),
      alarmClearButton(this, IDB_APS_ALARM_CLEAR),
      alarmClearEnabled(this, IDX_APS_ALARM_CLEAR_ENABLED),
      showDialogBox(this, IDX_APS_SHOW_DIALOG), warningStateBox(this, IDX_APS_WARNING_STATE),
      alwaysEnabledRadio(this, IDR_APS_ALWAYS_ENABLED), conditionRadio(this, IDR_APS_CONDITION),
      conditionEdit(this, IDE_APS_CONDITION, ApsLineChars + 1),
      modifyButton(this, IDB_APS_MODIFY_CONDITION),
      soundFileEdit(this, IDE_APS_SOUND_FILE, ApsLineChars + 1),
      browseButton(this, IDB_APS_BROWSE_SOUND), clearButton(this, IDB_APS_CLEAR_SOUND),
      playSoundBox(this, IDX_APS_PLAY_SOUND), relativePathBox(this, IDX_APS_RELATIVE_PATH)
{}

void TAlarmPointSetupPage::SetupWindow()
{
    TPropertyPage::SetupWindow();
    // The quick entry starts hidden. CanClose takes a visible itemCombo as an entry still open, so
    // leaving it shown here would make the first OK commit it instead of closing.
    for (owl::TWindow* quickEntry :
         {static_cast<owl::TWindow*>(&engineCombo), static_cast<owl::TWindow*>(&itemCombo),
          static_cast<owl::TWindow*>(&fieldCombo), static_cast<owl::TWindow*>(&engineLabel),
          static_cast<owl::TWindow*>(&itemLabel), static_cast<owl::TWindow*>(&fieldLabel)})
        quickEntry->Show(SW_HIDE);
    const int type = Point.GetType();
    discreteRadio.SetCheck(type == TTagValueKind::Discrete ? BST_CHECKED : BST_UNCHECKED);
    currentValueRadio.SetCheck(type == TTagValueKind::CurrentValue ? BST_CHECKED : BST_UNCHECKED);
    controllerRadio.SetCheck(type == TTagValueKind::Controller ? BST_CHECKED : BST_UNCHECKED);
    if (type == TTagValueKind::Discrete)
        fieldLabel.SetText("Field / Bit");
    else if (type == TTagValueKind::CurrentValue)
        fieldLabel.SetText("Field / [Index]");
    SetWindowTextW(nameEdit.GetHandle(), Point.GetWideName());
    ShowNotification(Point.AckNotification, acknowledgeEnabled);
    ShowNotification(Point.AlarmNotification, alarmEnabled);
    ShowNotification(Point.ClearNotification, alarmClearEnabled);
    (Point.Settings.AlwaysEnabled != 0 ? alwaysEnabledRadio : conditionRadio).Check();
    std::string condition;
    Point.DescribeEnableCondition(condition);
    conditionEdit.SetText(condition.c_str());
    // A zero deadband leaves the edit as the dialog template has it; 2.5 is shown as "2.50".
    if (Point.Settings.Deadband != 0.0F) {
        char deadband[64];
        std::snprintf(deadband, sizeof deadband, "%.2f", double(Point.Settings.Deadband));
        deadbandEdit.SetText(deadband);
    }
    // Must come after the enable radios are set: ApplyEnableRules copies their state into
    // AlwaysEnabled, so radios not yet filled in could overwrite the point's own choice.
    ApplyEnableRules();
    showDialogBox.SetCheck(Point.Settings.ShowDialogWhenAlarmed != 0 ? BST_CHECKED : BST_UNCHECKED);
    if (Point.Settings.SoundPathRelative == 0) {
        soundFileEdit.SetText(Point.SoundFile.GetText());
        relativePathBox.Uncheck();
    } else {
        relativePathBox.Check();
        soundFileEdit.SetText(Point.RelativeSoundPath.GetText());
    }
    // Only a point with a sound file has a path to make relative.
    EnableControl(relativePathBox, Point.SoundFile.Length() != 0);
    playSoundBox.SetCheck(Point.Settings.PlaySoundWhenAlarmed != 0 ? BST_CHECKED : BST_UNCHECKED);
    warningStateBox.SetCheck(Point.Settings.ShowWarningState != 0 ? BST_CHECKED : BST_UNCHECKED);
    SetupTagEntry();
}

// The tick is taken from the notification only when its tag exists and is configured; otherwise it
// stays as it stands. SetupWindow calls this for all three notifications, EditNotification after
// each accepted edit.
void TAlarmPointSetupPage::ShowNotification(const TDynAttrNotification& notification,
                                            owl::TCheckBox& box)
{
    const TTag* tag = notification.GetTag();
    const bool configured = tag != nullptr && tag->IsConfigured();
    EnableControl(box, configured);
    if (configured)
        box.SetCheck(notification.IsEnabled() ? BST_CHECKED : BST_UNCHECKED);
}

// Takes the enable choice from the radios into the point, then enables or greys the listed
// controls by the point's type alone. The name and sound controls are not in the list, since
// CanClose reads them for every type.
void TAlarmPointSetupPage::ApplyEnableRules()
{
    Point.Settings.AlwaysEnabled = alwaysEnabledRadio.IsChecked() ? 1 : 0;
    const bool used = Point.GetType() != TTagValueKind::Controller;
    for (const owl::TWindow* control : {static_cast<const owl::TWindow*>(&pickerButton),
                                        static_cast<const owl::TWindow*>(&tagEdit),
                                        static_cast<const owl::TWindow*>(&alarmButton),
                                        static_cast<const owl::TWindow*>(&acknowledgeButton),
                                        static_cast<const owl::TWindow*>(&alarmClearButton),
                                        static_cast<const owl::TWindow*>(&alarmEnabled),
                                        static_cast<const owl::TWindow*>(&acknowledgeEnabled),
                                        static_cast<const owl::TWindow*>(&alarmClearEnabled),
                                        static_cast<const owl::TWindow*>(&alwaysEnabledRadio),
                                        static_cast<const owl::TWindow*>(&conditionRadio),
                                        static_cast<const owl::TWindow*>(&conditionEdit),
                                        static_cast<const owl::TWindow*>(&modifyButton),
                                        static_cast<const owl::TWindow*>(&deadbandEdit)})
        EnableControl(*control, used);
}

// Both radio handlers share the rules routine, because it reads the new choice from
// alwaysEnabledRadio; a checked conditionRadio is stored as AlwaysEnabled 0.
void TAlarmPointSetupPage::CmAlwaysEnabled() { ApplyEnableRules(); }

void TAlarmPointSetupPage::CmCondition() { ApplyEnableRules(); }

void TAlarmPointSetupPage::CmDiscrete()
{
    // The type goes first, since ApplyEnableRules asks the point for it; the other two type
    // handlers keep the same order.
    Point.SetType(TTagValueKind::Discrete);
    ApplyEnableRules();
    ShowTag();
}

// A point that watched an engine's status kept that status's priority in
// the HiHi level; the Value page, when made, shows the limit levels' first
// two priorities as 0 instead.
void TAlarmPointSetupPage::CmCurrentValue()
{
    const int hiHiPriority = Point.Settings.LevelPriorities[TAlarmPoint::HiHiLevel];
    // Either value marks a leftover: the point's own CommFailurePriority or 99999. A HiHi priority
    // of 500 on a point whose CommFailurePriority is 700 matches neither, and the Value page keeps
    // its texts.
    if (hiHiPriority == Point.Settings.CommFailurePriority
        || hiHiPriority == ApsCommFailurePriority) {
        const std::vector<owl::TPropertyPage*>& pages = GetSheet()->GetPages();
        const HWND valuePage =
            pages.size() > ApsValuePageIndex ? pages[ApsValuePageIndex]->GetHandle() : nullptr;
        // A page has no window until it has been made, and the sheet may hold fewer than three
        // pages; in both cases there is no text to reset. Only the page's edits are written here,
        // not LevelPriorities.
        if (valuePage != nullptr) {
            SetDlgItemTextA(valuePage, IDE_APV_HIHI_PRIORITY, "0");
            SetDlgItemTextA(valuePage, IDE_APV_HI_PRIORITY, "0");
        }
    }
    Point.SetType(TTagValueKind::CurrentValue);
    ApplyEnableRules();
    ShowTag();
}

void TAlarmPointSetupPage::CmControllerStatus()
{
    Point.SetType(TTagValueKind::Controller);
    ApplyEnableRules();
    ShowTag();
}

void TAlarmPointSetupPage::EditNotification(TDynAttrNotification& notification,
                                            owl::TCheckBox& enabledBox, const char* caption)
{
    // The dialog works on a copy, so Cancel leaves the point's notification as it was. After OK
    // the box is refreshed from the copy, whose contents the point has just taken over.
    TDynAttrNotification copy;
    copy.CopyFrom(&notification);
    TDynAttrNotificationDialog dialog(this, caption, copy);
    if (dialog.Execute() != IDOK)
        return;
    notification.CopyFrom(&copy);
    ShowNotification(copy, enabledBox);
}

void TAlarmPointSetupPage::CmAlarm()
{
    EditNotification(Point.AlarmNotification, alarmEnabled, "Alarm Notification");
}

void TAlarmPointSetupPage::CmAcknowledge()
{
    EditNotification(Point.AckNotification, acknowledgeEnabled, "Acknowledge Notification");
}

void TAlarmPointSetupPage::CmAlarmClear()
{
    EditNotification(Point.ClearNotification, alarmClearEnabled, "Alarm Clear Notification");
}

// The condition is edited as a trigger: ON and OFF as its transitions, the
// comparisons as its operators. Only the Enable radios change whether the
// condition counts.
void TAlarmPointSetupPage::CmModifyCondition()
{
    TTrigger trigger(0);
    // A clone, so that tag edits in the dialog touch the point only after OK.
    trigger.SetTag(Point.ConditionTag.Clone());
    const int op = Point.Settings.ConditionOperator;
    // Operators above LessOrEqual are the transitions. IsOff sets the off flag to 1, and any other
    // code in that group is taken as ON; codes up to LessOrEqual pass to the trigger unchanged,
    // together with the comparison value.
    if (op > TAlarmPoint::LessOrEqual) {
        trigger.SetValueKind(TTagValueKind::Discrete);
        trigger.SetOffTransition(op == TAlarmPoint::IsOff ? 1 : 0);
    } else {
        trigger.SetValueKind(TTagValueKind::CurrentValue);
        trigger.GetOperator().Set(op);
        trigger.SetValue(Point.Settings.ConditionValue);
        char value[64];
        std::snprintf(value, sizeof value, "%.0f", double(Point.Settings.ConditionValue));
        trigger.SetValueText(value);
    }
    TTriggerDialog dialog(this, "Alarm Point Conditional Enabling Setup", &trigger);
    if (dialog.Execute() != IDOK)
        return;
    // A null tag or one of another class fails the cast, and the point keeps its condition tag.
    if (const auto* tag = dynamic_cast<const TQuelan200Tag*>(trigger.GetTag()))
        Point.ConditionTag.Assign(tag);
    // A transition stores only the operator; ConditionValue keeps its earlier number.
    if (trigger.IsTransition()) {
        Point.Settings.ConditionOperator =
            trigger.GetOffTransition() != 0 ? TAlarmPoint::IsOff : TAlarmPoint::IsOn;
    } else {
        Point.Settings.ConditionOperator = trigger.GetOperator().Get();
        Point.Settings.ConditionValue = trigger.GetValue();
    }
    // Setting a check from code sends no BN_CLICKED, so ApplyEnableRules does not run and
    // AlwaysEnabled keeps its old value until the radios are next read.
    alwaysEnabledRadio.Uncheck();
    conditionRadio.Check();
    std::string condition;
    Point.DescribeEnableCondition(condition);
    conditionEdit.SetText(condition.c_str());
}

void TAlarmPointSetupPage::CmBrowseSound()
{
    TStringResource filter(IDS_FILTER_SOUNDS);
    // Windows file dialogs expect descriptions and patterns separated by null characters; the
    // string resource has '@' in their place.
    filter.ReplaceChar('@', '\0');
    const std::string shown = ApsWindowText(soundFileEdit.GetHandle(), ApsLineChars);
    // The dialog starts at the folder of the path shown: "C:\Plant\Sounds\horn.wav" gives
    // "C:\Plant\Sounds". An empty line starts at the project folder, and a bare file name leaves
    // the folder empty.
    std::string folder;
    if (shown.empty())
        folder = ProjectFolder();
    else if (const std::size_t slash = shown.rfind('\\'); slash != std::string::npos)
        folder = shown.substr(0, slash);
    TVantikString initialFolder(folder.c_str());
    TVantikString file(ApsSoundPathChars);
    if (ShowOpenFileDialog(file, filter, 1, TStringResource(IDS_APS_SOUND_TITLE).GetText(),
                           TStringResource(IDS_APS_SOUND_EXTENSION).GetText(), initialFolder,
                           Handle, true)
        == 0)
        return;
    // The picked file replaces any relative path. RelativeSoundPath must be emptied, or checking
    // the box again would make CmRelativePath show the former file's path rather than work out one
    // for the new file.
    relativePathBox.Uncheck();
    Point.Settings.SoundPathRelative = 0;
    Point.RelativeSoundPath = TVantikString("");
    EnableControl(soundFileEdit, true);
    soundFileEdit.SetText(file.GetText());
    Point.SoundFile = TVantikString(file.GetText());
    EnableControl(relativePathBox, true);
}

// Only the line is emptied here; the point's sound file stays until CanClose stores the empty
// text.
void TAlarmPointSetupPage::CmClearSound() { soundFileEdit.SetText(""); }

// Checked, the line shows the sound file relative to the project folder and
// cannot be typed into; unchecked, the full path again.
void TAlarmPointSetupPage::CmRelativePath()
{
    const std::string folder = ProjectFolder();
    if (!relativePathBox.IsChecked()) {
        const char* relative = Point.RelativeSoundPath.GetText();
        // Rebuilds the full path from a stored relative one: "C:\Plant" and "Sounds\horn.wav" give
        // "C:\Plant\Sounds\horn.wav". When the point is not set to a relative path, or the stored
        // text is not one, its own sound file is shown.
        if (Point.Settings.SoundPathRelative != 0 && IsRelativePath(relative) != 0) {
            char full[ApsCombinedPathChars] = "";
            CombinePath(full, folder.c_str(), relative);
            soundFileEdit.SetText(full);
        } else {
            soundFileEdit.SetText(Point.SoundFile.GetText());
        }
        EnableControl(soundFileEdit, true);
        return;
    }
    if (Point.RelativeSoundPath.Length() != 0) {
        soundFileEdit.SetText(Point.RelativeSoundPath.GetText());
        Point.Settings.SoundPathRelative = 1;
        EnableControl(soundFileEdit, false);
        return;
    }
    std::string relative;
    // Without a relative path to show, the tick is taken back and the line stays as it was. On
    // success the path is only displayed; CanClose stores it and the flag.
    if (!MakeProjectRelativePath(Handle, folder, Point.SoundFile.GetText(), relative)) {
        relativePathBox.Uncheck();
        return;
    }
    soundFileEdit.SetText(relative.c_str());
    EnableControl(soundFileEdit, false);
}

std::string TAlarmPointSetupPage::ProjectFolder()
{
    const TProjectContext* project = OpenProject();
    return project != nullptr ? project->GetFolder() : "";
}

// Works in a fixed order: open entry, tag, name, deadband, sound. Each refusal returns before the
// later steps, so one message is seen at a time; the sound step asks a question instead of
// refusing outright.
bool TAlarmPointSetupPage::CanClose()
{
    // An open quick entry is committed first, and the tag line it went back
    // to shows the result; the next OK goes on.
    if (::IsWindowVisible(itemCombo.GetHandle())) {
        CommitTagEntry();
        ::SetFocus(tagEdit.GetHandle());
        return false;
    }
    // A controller-status point needs no tag, so both tag checks are skipped for it.
    if (Point.GetType() != TTagValueKind::Controller) {
        if (tagEdit.GetText().empty()) {
            RefuseAt(tagEdit.GetHandle(), "No Tag Selected", "Alarm Point Tag needed");
            return false;
        }
        // The type stays vtNull when the point has no tag object, and CheckTagBaseType then judges
        // that value against allowedTypes.
        TValueType type = vtNull;
        if (const TTag* tag = Point.GetTag())
            tag->GetValueType(type);
        if (CheckTagBaseType(allowedTypes, type, Handle) == 0) {
            ::SetFocus(tagEdit.GetHandle());
            return false;
        }
    }
    wchar_t name[ApsNameChars + 1] = {};
    GetWindowTextW(nameEdit.GetHandle(), name, ApsNameChars + 1);
    if (name[0] == L'\0') {
        RefuseAt(nameEdit.GetHandle(), "Alarm Point Name needed",
                 "Name required for Controller Status Alarm Point");
        return false;
    }
    // The point itself may be in the database, so finding its own unchanged name is no clash.
    // "Pump" kept as "Pump" passes; "Pump" changed to an existing "Valve" is refused. Without a
    // database no clash is looked for.
    if (Database != nullptr && Database->FindByName(name) != nullptr
        && std::wcscmp(name, Point.GetWideName()) != 0) {
        RefuseAt(nameEdit.GetHandle(), "Alarm Point Name",
                 "The name is already being used by another alarm point.");
        return false;
    }
    Point.SetWideName(name);
    for (const auto& [notification, box] : {std::pair<TDynAttrNotification*, const owl::TCheckBox*>{
                                                &Point.AckNotification, &acknowledgeEnabled},
                                            {&Point.AlarmNotification, &alarmEnabled},
                                            {&Point.ClearNotification, &alarmClearEnabled}}) {
        // Ticks made on the page reach the notifications here; clicking these boxes writes nothing
        // by itself.
        if (box->IsChecked())
            notification->Enable();
        else
            notification->Disable();
    }
    // A refused deadband leaves the point's as it was.
    float deadband = Point.Settings.Deadband;
    char deadbandText[ApsDeadbandChars + 1];
    if (ReadField(Handle, deadbandEdit, deadband,
                  TFieldRead<float>(ApsDeadbandChars + 1, "Deadband")
                      .Optional()
                      .Range(0.0F, FLT_MAX)
                      .TextTo(deadbandText))
        == 0)
        return false;
    Point.Settings.Deadband = deadband;
    Point.Settings.ShowDialogWhenAlarmed = showDialogBox.IsChecked() ? 1 : 0;
    Point.Settings.PlaySoundWhenAlarmed = playSoundBox.IsChecked() ? 1 : 0;
    Point.Settings.SoundPathRelative = relativePathBox.IsChecked() ? 1 : 0;
    // "&Modify..." checks "Condition:" without a click; the radios count
    // as they stand when the page closes.
    Point.Settings.AlwaysEnabled = alwaysEnabledRadio.IsChecked() ? 1 : 0;
    // Read after SoundPathRelative is stored, which decides whether this text is a relative path
    // to keep and expand or the full path itself.
    const std::string sound = ApsWindowText(soundFileEdit.GetHandle(), ApsSoundPathChars);
    if (Point.Settings.SoundPathRelative != 0) {
        Point.RelativeSoundPath = TVantikString(sound.c_str());
        // An emptied line leaves no sound file, not the project folder.
        char full[MAX_PATH] = "";
        if (!sound.empty())
            CombinePath(full, ProjectFolder().c_str(), sound.c_str());
        Point.SoundFile = TVantikString(full);
    } else {
        Point.SoundFile = TVantikString(sound.c_str());
    }
    // Asks only when nothing is set to be heard: playing is on, the point's file is blank and the
    // project names no sound. The test uses SoundFile as just stored above, so an emptied line
    // counts. No keeps the sheet open; Yes goes on without a sound.
    if (Point.Settings.PlaySoundWhenAlarmed != 0 && IsBlankText(Point.SoundFile.GetText()) != 0
        && !ApsProjectHasAlarmSound()) {
        SelectOwnPage();
        if (ShowMessageBoxIds(Handle, IDS_APS_NO_SOUND_QUESTION, IDS_APS_NO_SOUND_CAPTION,
                              MB_YESNO | MB_ICONQUESTION)
            == IDNO)
            return false;
    }
    Point.Settings.ShowWarningState = warningStateBox.IsChecked() ? 1 : 0;
    return true;
}
