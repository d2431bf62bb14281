#pragma once
// The clock synchronisation fields that the Control Engine page and the
// clock synchronisation dialog share: every so many days, at an hour of 1 to
// 12 with "AM" or "PM", and a minute. The stored hour runs from 0 to 23.

#include "owl/ComboBox.h"
#include "owl/Edit.h"

#include <cstdint>

class TSynchTimeFields {
  public:
    // What the fields held when they were read and passed their checks.
    struct TTyped {
        int Days;
        int Hour;
        int Minute;
        bool Pm;
    };

    // The field objects become children of the dialog.
    explicit TSynchTimeFields(owl::TWindow* dialog);

    // Offers "AM" and "PM" and shows the values: the days and the hour as
    // plain numbers, the minute with two digits; a stored 0 shows as 12 AM,
    // 12 as 12 PM, 13 to 23 less 12 with PM.
    void Show(std::uint32_t days, std::uint32_t hour, std::uint32_t minute);
    void Enable(bool enable);

    // Days 1 to 99, hour 1 to 12 and minute 0 to 59, each read as a signed
    // number (text that is none reads 0), in that order. The first refusal
    // is an error balloon under title at the field, which gets the focus;
    // false then.
    bool Read(const char* title, TTyped& typed);

    // The typed hour as stored: PM adds 12 to an hour below 12; with
    // amTwelveIsMidnight, 12 AM stores 0.
    static int StoredHour(const TTyped& typed, bool amTwelveIsMidnight);

    owl::TEdit Days;
    owl::TEdit Hour;
    owl::TEdit Minute;
    owl::TComboBox AmPm;

  private:
    HWND Dialog() const;
};
