/*
 * Shows and stores the alarm levels of a Current Value point: four limit levels, each with a typed
 * limit or a limit tag, and a Normal level without a limit. Two constant tables tie levels and
 * limits to their control ids, and the row objects, handlers and checks find their controls
 * through them. Set-up fills the controls from the point, and activation enables them to suit the
 * point's type. At OK, CanClose first stores the check boxes and radio buttons, since the checks
 * after it read the point's settings and not the controls.
 */
#include "dialogs/alarms/AlarmPointValuePage.h"

#include "alarms/AlarmPoint.h"
#include "dialogs/alarms/AlarmPointLimitChecks.h"
#include "dialogs/alarms/AlarmPointPersistDlg.h"
#include "dialogs/tags/TagDialog.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/alarms/AlarmPointLevelPagesIds.h"
#include "tags/Quelan200Tag.h"
#include "ui/EditReaders.h"

#include <cfloat>
#include <climits>
#include <memory>
#include <string>

namespace {

// The ids of a level's row and the title its priority is refused under.
struct TApvLevelIds {
    int Enable;
    int Priority;
    int Comment;
    int PriorityLabel;
    int CommentLabel;
    const char* PriorityTitle;
};

// Indexed by TAlarmPoint::TLevel.
constexpr TApvLevelIds ApvLevels[TAlarmPoint::LevelCount] = {
    {IDX_APV_HIHI_ENABLE, IDE_APV_HIHI_PRIORITY, IDE_APV_HIHI_COMMENT, IDT_APV_HIHI_PRIORITY,
     IDT_APV_HIHI_COMMENT, "HiHi Priority"},
    {IDX_APV_HI_ENABLE, IDE_APV_HI_PRIORITY, IDE_APV_HI_COMMENT, IDT_APV_HI_PRIORITY,
     IDT_APV_HI_COMMENT, "Hi Priority"},
    {IDX_APV_NORMAL_ENABLE, IDE_APV_NORMAL_PRIORITY, IDE_APV_NORMAL_COMMENT,
     IDT_APV_NORMAL_PRIORITY, IDT_APV_NORMAL_COMMENT, "Normal Priority"},
    {IDX_APV_LO_ENABLE, IDE_APV_LO_PRIORITY, IDE_APV_LO_COMMENT, IDT_APV_LO_PRIORITY,
     IDT_APV_LO_COMMENT, "Lo Priority"},
    {IDX_APV_LOLO_ENABLE, IDE_APV_LOLO_PRIORITY, IDE_APV_LOLO_COMMENT, IDT_APV_LOLO_PRIORITY,
     IDT_APV_LOLO_COMMENT, "LoLo Priority"},
};

// The ids of a limit level's further controls, its level, its alarm state
// and its refusal texts.
struct TApvLimitIds {
    // Links the two numberings. Levels count Normal in the middle and limits do not, so Lo is
    // limit 2 but level 3; a limit index must not be used where a level is expected.
    int Level;
    // Handed to the dialog behind the More button, which uses it to tell which alarm state's times
    // to edit.
    int State;
    int ValueRadio;
    int Value;
    int TagRadio;
    int Tag;
    int Pick;
    int More;
    int Adjustable;
    const char* ValueTitle;
    const char* NoTagText;
};

// Indexed by TAlarmPoint::TLimit.
constexpr TApvLimitIds ApvLimits[TAlarmPoint::LimitCount] = {
    {TAlarmPoint::HiHiLevel, TAlarmPoint::HiHiState, IDR_APV_HIHI_VALUE, IDE_APV_HIHI_VALUE,
     IDR_APV_HIHI_TAG, IDE_APV_HIHI_TAG, IDB_APV_HIHI_PICK, IDB_APV_HIHI_MORE,
     IDX_APV_HIHI_ADJUSTABLE, "HiHi Value", "No HiHi Tag Selected"},
    {TAlarmPoint::HiLevel, TAlarmPoint::HiState, IDR_APV_HI_VALUE, IDE_APV_HI_VALUE, IDR_APV_HI_TAG,
     IDE_APV_HI_TAG, IDB_APV_HI_PICK, IDB_APV_HI_MORE, IDX_APV_HI_ADJUSTABLE, "Hi Value",
     "No Hi Tag Selected"},
    {TAlarmPoint::LoLevel, TAlarmPoint::LoState, IDR_APV_LO_VALUE, IDE_APV_LO_VALUE, IDR_APV_LO_TAG,
     IDE_APV_LO_TAG, IDB_APV_LO_PICK, IDB_APV_LO_MORE, IDX_APV_LO_ADJUSTABLE, "Lo Value",
     "No Lo Tag Selected"},
    {TAlarmPoint::LoLoLevel, TAlarmPoint::LoLoState, IDR_APV_LOLO_VALUE, IDE_APV_LOLO_VALUE,
     IDR_APV_LOLO_TAG, IDE_APV_LOLO_TAG, IDB_APV_LOLO_PICK, IDB_APV_LOLO_MORE,
     IDX_APV_LOLO_ADJUSTABLE, "LoLo Value", "No LoLo Tag Selected"},
};

// Limits and priorities are read from at most 19 characters.
constexpr int ApvNumberChars = 20;
// A HiHi priority of this value, as of the Comm Failure priority, shows
// the HiHi and Hi priorities as 0.
constexpr int ApvCommFailureMark = 99999;

std::string ApvTagName(const TQuelan200Tag& tag)
{
    // Stays empty if GetName writes nothing. The text matters beyond display: CheckLimitTags takes
    // an empty tag field as no tag selected.
    char name[TTag::NameBufferSize] = "";
    tag.GetName(name, nullptr);
    return name;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TAlarmPointValuePage, TAlarmPointPage)
    EV_CHILD_NOTIFY_AND_ID(IDX_APV_HIHI_ENABLE, BN_CLICKED, CmEnable),
    EV_CHILD_NOTIFY_AND_ID(IDX_APV_HI_ENABLE, BN_CLICKED, CmEnable),
    EV_CHILD_NOTIFY_AND_ID(IDX_APV_NORMAL_ENABLE, BN_CLICKED, CmEnable),
    EV_CHILD_NOTIFY_AND_ID(IDX_APV_LO_ENABLE, BN_CLICKED, CmEnable),
    EV_CHILD_NOTIFY_AND_ID(IDX_APV_LOLO_ENABLE, BN_CLICKED, CmEnable),
    EV_CHILD_NOTIFY_AND_ID(IDR_APV_HIHI_VALUE, BN_CLICKED, CmLimitSource),
    EV_CHILD_NOTIFY_AND_ID(IDR_APV_HI_VALUE, BN_CLICKED, CmLimitSource),
    EV_CHILD_NOTIFY_AND_ID(IDR_APV_LO_VALUE, BN_CLICKED, CmLimitSource),
    EV_CHILD_NOTIFY_AND_ID(IDR_APV_LOLO_VALUE, BN_CLICKED, CmLimitSource),
    EV_CHILD_NOTIFY_AND_ID(IDR_APV_HIHI_TAG, BN_CLICKED, CmLimitSource),
    EV_CHILD_NOTIFY_AND_ID(IDR_APV_HI_TAG, BN_CLICKED, CmLimitSource),
    EV_CHILD_NOTIFY_AND_ID(IDR_APV_LO_TAG, BN_CLICKED, CmLimitSource),
    EV_CHILD_NOTIFY_AND_ID(IDR_APV_LOLO_TAG, BN_CLICKED, CmLimitSource),
    EV_CHILD_NOTIFY_AND_ID(IDB_APV_HIHI_PICK, BN_CLICKED, CmPickTag),
    EV_CHILD_NOTIFY_AND_ID(IDB_APV_HI_PICK, BN_CLICKED, CmPickTag),
    EV_CHILD_NOTIFY_AND_ID(IDB_APV_LO_PICK, BN_CLICKED, CmPickTag),
    EV_CHILD_NOTIFY_AND_ID(IDB_APV_LOLO_PICK, BN_CLICKED, CmPickTag),
    EV_CHILD_NOTIFY_AND_ID(IDB_APV_HIHI_MORE, BN_CLICKED, CmMore),
    EV_CHILD_NOTIFY_AND_ID(IDB_APV_HI_MORE, BN_CLICKED, CmMore),
    EV_CHILD_NOTIFY_AND_ID(IDB_APV_LO_MORE, BN_CLICKED, CmMore),
    EV_CHILD_NOTIFY_AND_ID(IDB_APV_LOLO_MORE, BN_CLICKED, CmMore),
END_RESPONSE_TABLE;
// clang-format on

TAlarmPointValuePage::TLevelRow::TLevelRow(owl::TWindow* page, int level)
    : Level(level), Enable(page, ApvLevels[level].Enable), Priority(page, ApvLevels[level].Priority)
{}

// The base part gets the limit's level, not the limit index, so that RowOfLevel can find the row
// and the level table gives the right Enable and Priority ids.
TAlarmPointValuePage::TLimitRow::TLimitRow(owl::TWindow* page, int limit)
    : TLevelRow(page, ApvLimits[limit].Level), Limit(limit),
      ValueRadio(page, ApvLimits[limit].ValueRadio), Value(page, ApvLimits[limit].Value),
      TagRadio(page, ApvLimits[limit].TagRadio), Tag(page, ApvLimits[limit].Tag),
      Adjustable(page, ApvLimits[limit].Adjustable)
{}

// The rows are made in the order of the limit index, so Limits[TAlarmPoint::LoLimit] is the Lo
// row; SetActive and CanClose index the array that way.
TAlarmPointValuePage::TAlarmPointValuePage(owl::TPropertySheet* sheet, TAlarmPoint* point)
    : TAlarmPointPage(sheet, IDD_AP_VALUE_PAGE, "Value", point),
      LimitTagTypes(ValueTypes.Count(), 0), Limits{{{this, TAlarmPoint::HiHiLimit},
                                                    {this, TAlarmPoint::HiLimit},
                                                    {this, TAlarmPoint::LoLimit},
                                                    {this, TAlarmPoint::LoLoLimit}}},
      Normal(this, TAlarmPoint::NormalLevel)
{
    // The same four types that the Setup page allows for the tag of a Current Value point.
    for (const int type : {vtInteger, vtFloat, vtIntegerTable, vtFloatTable})
        LimitTagTypes.Set(type);
}

void TAlarmPointValuePage::SetupWindow()
{
    // The child controls get their windows here, so the texts and checks can be set only
    // afterwards.
    TPropertyPage::SetupWindow();
    const TAlarmPoint::TSettings& settings = Point.Settings;
    for (TLimitRow& row : Limits)
        row.Value.SetText(TextOrEmpty(Point.LimitTexts[std::size_t(row.Limit)]));
    for (int level = 0; level < TAlarmPoint::LevelCount; ++level) {
        TLevelRow& row = RowOfLevel(level);
        ShowComment(ApvLevels[level].Comment, Point.LevelComments[std::size_t(level)]);
        row.Priority.SetText(std::to_string(settings.LevelPriorities[std::size_t(level)]).c_str());
    }
    for (int level = 0; level < TAlarmPoint::LevelCount; ++level) {
        TLevelRow& row = RowOfLevel(level);
        row.Enable.SetCheck(settings.LevelEnabled[std::size_t(level)] != 0 ? BST_CHECKED
                                                                           : BST_UNCHECKED);
        // The source radios are set in the next loop, so this pass cannot yet tell a typed limit
        // from a tag. SetActive applies the rule again once they are set.
        ApplyEnableRule(row);
    }
    for (TLimitRow& row : Limits) {
        const bool useTag = settings.UseLimitTag[std::size_t(row.Limit)] != 0;
        row.TagRadio.SetCheck(useTag ? BST_CHECKED : BST_UNCHECKED);
        row.ValueRadio.SetCheck(useTag ? BST_UNCHECKED : BST_CHECKED);
        row.Tag.SetText(ApvTagName(Point.GetLimitTag(row.Limit)).c_str());
    }
    for (TLimitRow& row : Limits) {
        // A limit that comes from a tag cannot be operator adjustable, so the box shows unchecked
        // even if the stored flag is set. CanClose stores the flag by the same rule.
        const bool adjustable = settings.OperatorAdjustable[std::size_t(row.Limit)] != 0
            && settings.UseLimitTag[std::size_t(row.Limit)] == 0;
        row.Adjustable.SetCheck(adjustable ? BST_CHECKED : BST_UNCHECKED);
    }
}

int TAlarmPointValuePage::SetActive()
{
    // Looked up at each activation, because the point's type can be changed on the Setup page
    // while the sheet is open. For another type the whole page is greyed.
    const bool valuePoint = Point.GetType() == TAlarmPoint::ValueType;
    for (HWND child = ::GetWindow(Handle, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        EnableWindow(child, valuePoint ? TRUE : FALSE);
    // Comes after the loop that enabled every child: the rule then takes away the controls that a
    // disabled level or the unused limit source must not offer. In the other order the loop would
    // undo it.
    if (valuePoint)
        for (int level = 0; level < TAlarmPoint::LevelCount; ++level)
            ApplyEnableRule(RowOfLevel(level));
    // Changes the two fields and not the stored priorities, which stay until ReadPriorities runs
    // at OK. The mark 99999 lies outside the 0 to 999 accepted there, so an enabled HiHi level
    // would be refused if the field still showed it.
    const int hiHiPriority = Point.Settings.LevelPriorities[TAlarmPoint::HiHiLevel];
    if (hiHiPriority == Point.Settings.CommFailurePriority || hiHiPriority == ApvCommFailureMark) {
        Limits[TAlarmPoint::HiHiLimit].Priority.SetText("0");
        Limits[TAlarmPoint::HiLimit].Priority.SetText("0");
    }
    return 0;
}

TAlarmPointValuePage::TLevelRow& TAlarmPointValuePage::RowOfLevel(int level)
{
    for (TLimitRow& row : Limits)
        if (row.Level == level)
            return row;
    // Reached for the Normal level, the one level that no limit row carries. ApplyEnableRule
    // relies on this when it casts the other rows to limit rows.
    return Normal;
}

// Finds the row by its two radio buttons, its pick button or its More button. Another id, the
// Enable box included, gives null, which the callers test for.
TAlarmPointValuePage::TLimitRow* TAlarmPointValuePage::LimitRowOfControl(UINT id)
{
    for (TLimitRow& row : Limits) {
        const TApvLimitIds& ids = ApvLimits[row.Limit];
        for (const int control : {ids.ValueRadio, ids.TagRadio, ids.Pick, ids.More})
            if (control == static_cast<int>(id))
                return &row;
    }
    return nullptr;
}

// A disabled limit level keeps none of its controls but the Enable box; an
// enabled one offers its limit as the radio buttons choose.
void TAlarmPointValuePage::ApplyEnableRule(const TLevelRow& row)
{
    const bool enabled = row.Enable.IsChecked();
    const TApvLevelIds& ids = ApvLevels[row.Level];
    for (const int id : {ids.Priority, ids.Comment, ids.PriorityLabel, ids.CommentLabel})
        EnableItem(id, enabled);
    if (row.Level == TAlarmPoint::NormalLevel)
        return;
    // The cast holds because Normal, the only row that is not a limit row, has returned above.
    const auto& limitRow = static_cast<const TLimitRow&>(row);
    const TApvLimitIds& limitIds = ApvLimits[limitRow.Limit];
    // Provisional for an enabled level: ApplyRadioRule disables the value field again if the limit
    // comes from a tag. The More button stays available with either source.
    EnableItem(limitIds.Value, enabled);
    EnableItem(limitIds.More, enabled);
    if (enabled) {
        ApplyRadioRule(limitRow);
        return;
    }
    for (const int id :
         {limitIds.ValueRadio, limitIds.TagRadio, limitIds.Tag, limitIds.Pick, limitIds.Adjustable})
        EnableItem(id, false);
}

// Offers one source at a time: the value field and the adjustable box for a typed limit, the tag
// line and its picker for a tag. The radios are enabled here too, since a level that was disabled
// before had them greyed. Call it for an enabled level only, as it does not look at the Enable
// box.
void TAlarmPointValuePage::ApplyRadioRule(const TLimitRow& row)
{
    const TApvLimitIds& ids = ApvLimits[row.Limit];
    const bool constant = row.ValueRadio.IsChecked();
    EnableItem(ids.ValueRadio, true);
    EnableItem(ids.TagRadio, true);
    EnableItem(ids.Value, constant);
    EnableItem(ids.Adjustable, constant);
    EnableItem(ids.Tag, !constant);
    EnableItem(ids.Pick, !constant);
}

void TAlarmPointValuePage::CmEnable(UINT id)
{
    // The clicked id is matched against the Enable ids of the level table, so one handler serves
    // the five boxes, Normal included.
    for (int level = 0; level < TAlarmPoint::LevelCount; ++level)
        if (ApvLevels[level].Enable == static_cast<int>(id))
            ApplyEnableRule(RowOfLevel(level));
}

void TAlarmPointValuePage::CmLimitSource(UINT id)
{
    // Tested because ApplyRadioRule would otherwise bring the controls of a disabled level back to
    // life.
    if (TLimitRow* row = LimitRowOfControl(id); row != nullptr && row->Enable.IsChecked())
        ApplyRadioRule(*row);
}

// The picker edits a copy; the level's limit tag takes it on OK.
void TAlarmPointValuePage::CmPickTag(UINT id)
{
    TLimitRow* row = LimitRowOfControl(id);
    if (row == nullptr)
        return;
    TQuelan200Tag& limitTag = Point.GetLimitTag(row->Limit);
    auto copy = std::make_unique<TQuelan200Tag>();
    // The picker starts from the current limit tag, and leaving it without OK drops the copy with
    // the point untouched.
    copy->Assign(&limitTag);
    TTagDialog picker(this, copy.get(), &LimitTagTypes, 0, 0, 0, 1, 1);
    if (picker.Execute() != IDOK)
        return;
    limitTag.Assign(copy.get());
    row->Tag.SetText(ApvTagName(limitTag).c_str());
}

// The dialog edits the point's times itself; its result does not matter.
void TAlarmPointValuePage::CmMore(UINT id)
{
    if (const TLimitRow* row = LimitRowOfControl(id); row != nullptr)
        TAlarmPointPersistDlg(this, &Point, ApvLimits[row->Limit].State).Execute();
}

// Stores as it goes and stops at the first refusal, which keeps the sheet open. What was stored
// before the refusal stays in the point, so a corrected second OK simply writes it again.
bool TAlarmPointValuePage::CanClose()
{
    TAlarmPoint::TSettings& settings = Point.Settings;
    for (int level = 0; level < TAlarmPoint::LevelCount; ++level)
        settings.LevelEnabled[std::size_t(level)] = RowOfLevel(level).Enable.IsChecked() ? 1 : 0;
    for (TLimitRow& row : Limits)
        settings.UseLimitTag[std::size_t(row.Limit)] = row.TagRadio.IsChecked() ? 1 : 0;
    // Judges the point, not the boxes, which is why the enabled flags are stored above.
    if (LacksEnabledLimitLevel(Point)) {
        RefuseAt(Limits[TAlarmPoint::LoLoLimit].Enable.GetHandle(), "Alarm Point",
                 "At least one alarm level must be enabled.");
        return false;
    }
    for (int level = 0; level < TAlarmPoint::LevelCount; ++level)
        ReadComment(ApvLevels[level].Comment, Point.LevelComments[std::size_t(level)]);
    // The order counts: ConfirmLimits compares the limits stored in the point, so ReadLimits must
    // have stored the new ones first. A point of another type skips the three steps, and its
    // limits and priorities stay as they were.
    if (Point.GetType() == TAlarmPoint::ValueType
        && (!ReadLimits() || !ConfirmLimits() || !ReadPriorities()))
        return false;
    for (TLimitRow& row : Limits) {
        const bool useTag = row.TagRadio.IsChecked();
        settings.UseLimitTag[std::size_t(row.Limit)] = useTag ? 1 : 0;
        // Choosing the tag radio greys the adjustable box but leaves its check mark, so the mark
        // alone is not enough. A box still checked beside a chosen tag is stored as 0.
        settings.OperatorAdjustable[std::size_t(row.Limit)] =
            row.Adjustable.IsChecked() && !useTag ? 1 : 0;
    }
    return CheckLimitTags();
}

// An empty limit reads as 0. On an Integer tag the float limit is the
// integer's; on a Float tag the integer limit is the float's, clamped.
bool TAlarmPointValuePage::ReadLimits()
{
    // Stays vtNull for a point without a tag. Then, as for a tag that reports neither Integer nor
    // Float, the fields are not read and the method succeeds with the stored limits unchanged.
    TValueType type = vtNull;
    if (Point.GetTag() != nullptr)
        Point.GetTag()->GetValueType(type);
    if (type != vtInteger && type != vtFloat)
        return true;
    TAlarmPoint::TSettings& settings = Point.Settings;
    for (TLimitRow& row : Limits) {
        const auto limit = std::size_t(row.Limit);
        const char* title = ApvLimits[row.Limit].ValueTitle;
        // The 0 is written into the field itself, so the required read below finds a text and the
        // user sees the value that was taken.
        if (row.Value.GetText().empty())
            row.Value.SetText("0");
        bool read = false;
        if (type == vtInteger) {
            long value = 0;
            read = ReadField(Handle, row.Value, value,
                             TFieldRead<long>(ApvNumberChars, title)
                                 .Required()
                                 .TextTo(Point.LimitTexts[limit]))
                != 0;
            if (read) {
                // Both forms are kept, so 250 is stored as 250 and 250.0. The float holds whole
                // numbers exactly up to 16777216; a larger integer may be rounded there, while the
                // integer limit keeps it as read.
                settings.IntLimits[limit] = static_cast<std::int32_t>(value);
                settings.FloatLimits[limit] = static_cast<float>(value);
            }
        } else {
            char text[ApvNumberChars] = "";
            float value = 0.0F;
            read = ReadField(Handle, row.Value, value,
                             TFieldRead<float>(ApvNumberChars, title).Required().TextTo(text))
                != 0;
            if (read) {
                // The text is read into a local buffer and reaches the point together with the two
                // limits, after the read has succeeded.
                Point.LimitTexts[limit].Assign(text, 0);
                settings.FloatLimits[limit] = value;
                settings.IntLimits[limit] = IntLimitOfFloat(value);
            }
        }
        if (!read) {
            // The page is selected before the focus is set, so that the user sees the refused
            // field if another page was in front.
            SelectOwnPage();
            SetFocus(row.Value.GetHandle());
            return false;
        }
    }
    return true;
}

bool TAlarmPointValuePage::ConfirmLimits()
{
    // Equal levels are refused outright. Levels too close for the deadband are left to the user:
    // Yes goes on to the priorities, while No returns false and keeps the sheet open with the new
    // limits already stored.
    switch (CheckStoredLimits(Point)) {
        case TStoredLimitsVerdict::LevelsEqual:
            ShowMessageBox(Handle, "More than one alarm point level is the same as another.",
                           "Alarm Levels", MB_OK | MB_ICONERROR);
            return false;
        case TStoredLimitsVerdict::WithinDeadband:
            return ShowMessageBox(Handle,
                                  "The difference between one or more Alarm Levels is equal to "
                                  "or smaller than the deadband. Do you wish to continue?",
                                  "Alarm Level and Deadband", MB_YESNO | MB_ICONQUESTION)
                == IDYES;
        case TStoredLimitsVerdict::Accepted:
            break;
    }
    return true;
}

bool TAlarmPointValuePage::ReadPriorities()
{
    for (int level = 0; level < TAlarmPoint::LevelCount; ++level) {
        // A disabled level is passed over: its stored priority stays, and whatever its greyed
        // field shows cannot keep the sheet open. The flag was stored from the box at the start of
        // CanClose.
        if (Point.Settings.LevelEnabled[std::size_t(level)] == 0)
            continue;
        // An accepted number goes straight into the point's settings; the bounds 0 and 999 are
        // themselves accepted. Normal has a priority like the limit levels, so it is read here as
        // well.
        if (ReadField(Handle, RowOfLevel(level).Priority,
                      Point.Settings.LevelPriorities[std::size_t(level)],
                      TFieldRead<int>(ApvNumberChars, ApvLevels[level].PriorityTitle)
                          .Required()
                          .Range(0, 999))
            == 0) {
            SelectOwnPage();
            return false;
        }
    }
    return true;
}

// Checked for every level that uses a tag, enabled or not.
bool TAlarmPointValuePage::CheckLimitTags()
{
    for (TLimitRow& row : Limits) {
        // The source flag comes from the settings that CanClose has just stored, the tag from the
        // text shown in the line. CanClose calls this outside its test of the point's type, so a
        // chosen tag source without a tag is refused for other points too.
        if (Point.Settings.UseLimitTag[std::size_t(row.Limit)] == 0 || !row.Tag.GetText().empty())
            continue;
        RefuseAt(row.Tag.GetHandle(), "Tag Required", ApvLimits[row.Limit].NoTagText);
        return false;
    }
    return true;
}
