/*
 * Moves a synchronisation interval and time of day between plain numbers and four dialog controls.
 * Show turns a 24-hour value into a 12-hour one with AM or PM, Read checks what was typed, and
 * StoredHour turns the typed hour back. Show also fills the AM/PM list, so it comes before Read.
 * Storing the values is left to the caller.
 */
#include "dialogs/settings/SynchTimeFields.h"

#include "resources/dialogs/settings/SynchTimeFieldsIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/InputChecks.h"

#include <cstdio>
#include <string>

namespace {

// Two characters each, and the NUL.
constexpr int SynchFieldLimit = 3;
// These indices follow the order in which Show adds the two strings; change both together.
constexpr int SynchAmEntry = 0;
constexpr int SynchPmEntry = 1;

// The whole text: a value longer than the field's limit, shown from the
// registry, is read as it stands.
int SynchFieldNumber(owl::TEdit& edit)
{
    const std::string text = edit.GetCaption();
    // Text that yields no number counts as 0, which Read refuses for days and hour but accepts for
    // the minute.
    return LeadingInteger(text.c_str()).value_or(0);
}

} // namespace

TSynchTimeFields::TSynchTimeFields(owl::TWindow* dialog)
    : Days(dialog, IDE_SYNCH_DAYS, SynchFieldLimit), Hour(dialog, IDE_SYNCH_HOUR, SynchFieldLimit),
      Minute(dialog, IDE_SYNCH_MINUTE, SynchFieldLimit), AmPm(dialog, IDC_SYNCH_AM_PM)
{}

// The dialog is found through the Days control, so that control's window must already exist.
HWND TSynchTimeFields::Dialog() const { return ::GetParent(Days.GetHandle()); }

void TSynchTimeFields::Show(std::uint32_t days, std::uint32_t hour, std::uint32_t minute)
{
    AmPm.ClearList();
    AmPm.AddString("AM");
    AmPm.AddString("PM");
    AmPm.SetSelIndex(hour > 11 ? SynchPmEntry : SynchAmEntry);
    // Hour 0 shows as 12 AM, 12 as 12 PM and 15 as 3 PM.
    const std::uint32_t shownHour = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
    Days.SetText(std::to_string(static_cast<int>(days)).c_str());
    Hour.SetText(std::to_string(static_cast<int>(shownHour)).c_str());
    char text[16] = "";
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(minute));
    Minute.SetText(text);
}

void TSynchTimeFields::Enable(bool enable)
{
    for (owl::TWindow* field :
         {static_cast<owl::TWindow*>(&Days), static_cast<owl::TWindow*>(&Hour),
          static_cast<owl::TWindow*>(&Minute), static_cast<owl::TWindow*>(&AmPm)})
        EnableWindow(field->GetHandle(), enable);
}

bool TSynchTimeFields::Read(const char* title, TTyped& typed)
{
    // Each field in turn: the value read, false after the refusal's balloon.
    const auto inRange = [this, title](owl::TEdit& field, int& value, int minimum, int maximum,
                                       const char* refusal) {
        // Written before the check, so typed may be partly filled when Read returns false; the
        // first refused field ends the reading, so one balloon shows at a time.
        value = SynchFieldNumber(field);
        if (value >= minimum && value <= maximum)
            return true;
        TEditFieldCheck(Dialog(), field, title).Refuse(refusal);
        return false;
    };
    // The minute's message names 1, but 0 is a minute like any other.
    if (!inRange(Days, typed.Days, 1, 99, "Days must be between 1 and 99")
        || !inRange(Hour, typed.Hour, 1, 12, "Hour must be between 1 and 12")
        || !inRange(Minute, typed.Minute, 0, 59, "Minutes must be between 1 and 59"))
        return false;
    typed.Pm = AmPm.GetSelIndex() == SynchPmEntry;
    return true;
}

int TSynchTimeFields::StoredHour(const TTyped& typed, bool amTwelveIsMidnight)
{
    // 3 PM gives 15, while 12 PM skips this branch and stays 12.
    if (typed.Pm && typed.Hour < 12)
        return typed.Hour + 12;
    // 12 AM becomes 0 only when the caller asks for it; otherwise it is returned as 12, the same
    // as noon.
    if (!typed.Pm && typed.Hour == 12 && amTwelveIsMidnight)
        return 0;
    return typed.Hour;
}
