#pragma once
// The time-axis pages of the SuperTrend sheet: "X-axis" edits the normal
// time span and the X-axis colours, "Zoom" the zoom-in and zoom-out spans
// the runtime switches to. Both store their spans in CanClose, which runs
// when the user leaves the page and at the sheet's OK; the colours change
// the working copy at once.

#include "dialogs/trends/SuperTrendPage.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "ui/ColorButton.h"

#include <cstdint>

class TimerUnit;
struct XAxisSpan;

// A list of the timer units Seconds to Days, each with its unit as item
// data.
class TSuperTrendUnitList : public owl::TComboBox {
  public:
    TSuperTrendUnitList(owl::TWindow* parent, int id) : TComboBox(parent, id) {}

    // The four units, the stored one selected; another unit selects none.
    void Fill(int storedUnit);
    // The selected unit, or the stored one while none is selected.
    int UnitOr(int storedUnit) const;
};

// What the two pages share: reading one length of a span.
class TSuperTrendSpanPage : public TSuperTrendPage {
  public:
    using TSuperTrendPage::TSuperTrendPage;

  protected:
    // The count (a required unsigned number, which must not be 0) and the
    // unit of the list, which must keep the length within 49 days; both
    // stored with the milliseconds as they pass. False after the balloon.
    bool ReadLength(owl::TEdit& edit, const TSuperTrendUnitList& list, int& count, TimerUnit& unit,
                    std::uint32_t& milliseconds, const char* zeroTitle, const char* zeroText,
                    const char* limitTitle);
};

class TSuperTrendXAxisPage : public TSuperTrendSpanPage {
  public:
    static constexpr int HelpTopic = 106702;

    TSuperTrendXAxisPage(owl::TPropertySheet* sheet, TSuperTrend* trend);

    // The span, the major division and the minor divisions of the normal
    // span; the major division may not be longer than the span.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    void CmMajorColor() { MajorColor.CmChooseColor(); }
    void CmMinorColor() { MinorColor.CmChooseColor(); }
    void CmLabelColor() { LabelColor.CmChooseColor(); }

    owl::TEdit Span;
    TSuperTrendUnitList SpanUnit;
    owl::TEdit Major;
    TSuperTrendUnitList MajorUnit;
    owl::TEdit Minor;
    TColorButton MajorColor;
    TColorButton MinorColor;
    TColorButton LabelColor;

    DECLARE_RESPONSE_TABLE(TSuperTrendXAxisPage);
};

class TSuperTrendXAxisZoomPage : public TSuperTrendSpanPage {
  public:
    static constexpr int HelpTopic = 106704;

    TSuperTrendXAxisZoomPage(owl::TPropertySheet* sheet, TSuperTrend* trend);

    // Both zoom spans. While the page's controls are disabled (a Real-Time
    // SuperTrend) it accepts and stores nothing: the user could not correct
    // a refused value.
    bool CanClose() override;

  protected:
    void SetupWindow() override;
    // Every control enabled for a Historical or Combined SuperTrend only.
    int SetActive() override;

  private:
    owl::TEdit InSpan;
    TSuperTrendUnitList InSpanUnit;
    owl::TEdit InMajor;
    TSuperTrendUnitList InMajorUnit;
    owl::TEdit InMinor;
    owl::TEdit OutSpan;
    TSuperTrendUnitList OutSpanUnit;
    owl::TEdit OutMajor;
    TSuperTrendUnitList OutMajorUnit;
    owl::TEdit OutMinor;
};
