#pragma once
// The alarm-point sheet's "Value" page: the five levels of a Current Value
// point. Each of HiHi, Hi, Lo and LoLo has an Enable box, a limit that is a
// constant or a limit tag, a priority, a comment, an Operator Adjustable box
// and "More..." for its persistence; Normal has an Enable box, a priority
// and a comment. The page edits the sheet's point in place and checks it in
// CanClose: limits by the value type of the point's tag, distinct limits,
// limits against the deadband, priorities and required limit tags. For other
// point types every control is disabled.

#include "dialogs/alarms/AlarmPointPage.h"
#include "foundation/text/IndexBitSet.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"

#include <array>

class TAlarmPointValuePage : public TAlarmPointPage {
  public:
    TAlarmPointValuePage(owl::TPropertySheet* sheet, TAlarmPoint* point);

    // Stores the Enable boxes, comments, limits, priorities and the use-tag
    // and Operator Adjustable flags; a refusal shows this page and keeps the
    // sheet open, with what was stored before it kept.
    bool CanClose() override;

  protected:
    void SetupWindow() override;
    // Enables the page for a Current Value point only.
    int SetActive() override;

  private:
    // The controls every level has.
    struct TLevelRow {
        TLevelRow(owl::TWindow* page, int level);

        int Level;
        owl::TCheckBox Enable;
        owl::TEdit Priority;
    };
    // A limit level's further controls.
    struct TLimitRow : TLevelRow {
        TLimitRow(owl::TWindow* page, int limit);

        int Limit;
        owl::TRadioButton ValueRadio;
        owl::TEdit Value;
        owl::TRadioButton TagRadio;
        owl::TEdit Tag;
        owl::TCheckBox Adjustable;
    };

    void CmEnable(UINT id);
    void CmLimitSource(UINT id);
    // "?": the limit tag through the tag picker.
    void CmPickTag(UINT id);
    // "More...": the persistence dialog for the level's alarm state.
    void CmMore(UINT id);

    void ApplyEnableRule(const TLevelRow& row);
    void ApplyRadioRule(const TLimitRow& row);
    TLevelRow& RowOfLevel(int level);
    TLimitRow* LimitRowOfControl(UINT id);

    // The limits as the tag's value type reads them; false after a refusal.
    bool ReadLimits();
    // Distinct limits, and limits apart by more than the deadband or
    // confirmed: false after a refusal.
    bool ConfirmLimits();
    bool ReadPriorities();
    // A level that uses a tag has one: false after a refusal.
    bool CheckLimitTags();

    // The value types a limit tag may have.
    TIndexBitSet LimitTagTypes;
    std::array<TLimitRow, 4> Limits;
    TLevelRow Normal;

    DECLARE_RESPONSE_TABLE(TAlarmPointValuePage);
};
