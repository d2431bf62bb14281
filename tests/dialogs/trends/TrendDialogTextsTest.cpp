// The trend, XY plot, historic-log and log-file dialogs and the SuperTrend
// sheet's pages show every label and box text whole in their fonts.

#include "dialogs/trends/FileAccessDialog.h"
#include "dialogs/trends/HistoricLogConfigDialog.h"
#include "dialogs/trends/HistoricLogListDialog.h"
#include "dialogs/trends/HistoricLogPointDialog.h"
#include "dialogs/trends/SuperTrendSheet.h"
#include "dialogs/trends/TrendDialog.h"
#include "dialogs/trends/TrendPenDialog.h"
#include "dialogs/trends/XYPlotConfigureDialog.h"
#include "dialogs/trends/XYPlotDialog.h"
#include "logs/FileAccess.h"
#include "resources/dialogs/trends/FileAccessDialogIds.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/HistoricLogPoint.h"
#include "trends/SuperTrend.h"
#include "trends/Trend.h"
#include "trends/TrendPen.h"
#include "trends/XYPlot.h"

#include "support/TestProject.h"
#include "support/TextsShownWhole.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

using testing_support::ExpectEveryTextWhole;

namespace {

// What each dialog edits, new.
struct TrendDialogSubjects {
    // Declared first, so it is constructed before the logs, trend, pen and plots below and
    // destroyed after them.
    testing_support::TestProject Project;
    THistoricLogList Logs;
    THistoricLog Log;
    THistoricLogPoint Point{1};
    TTrend Trend{0, 0, 300, 200, 1};
    TTrendPen Pen{0};
    TXYPlot Plot{nullptr, 0, 0, 300, 200, 1};
    TFileAccess Files{nullptr};
    TSuperTrend SuperTrend{10, 20, 310, 220, 1};
};

// One row of the table below: Name labels a failure, Make builds the dialog on the subjects handed
// to it, and Measured is the number of texts the check must report for it.
struct TextsCase {
    const char* Name;
    std::function<std::unique_ptr<owl::TWindow>(TrendDialogSubjects&)> Make;
    int Measured;
};

// Builds a dialog with no parent and returns it as the common window base, so one function type
// serves every row. Forwarding keeps an lvalue such as s.Trend a reference, so the dialog's
// constructor gets the subject itself and not a copy made here.
template <class TDialog, class... Args>
std::unique_ptr<owl::TWindow> Made(Args&&... args)
{
    return std::make_unique<TDialog>(nullptr, std::forward<Args>(args)...);
}

} // namespace

// Every label and box of each dialog, hidden ones too, in the dialog's font;
// the counts say that each template's labels and boxes were all measured.
TEST(TrendDialogTexts, EveryDialogShowsItsTextsWhole)
{
    // The lambdas capture nothing and reach their subjects only through the parameter, so the
    // table can be built before any subject exists.
    const TextsCase cases[] = {
        {"historic log",
         [](TrendDialogSubjects& s) { return Made<THistoricLogConfigDialog>(&s.Logs, &s.Log, 0); },
         11},
        {"historic logs",
         [](TrendDialogSubjects& s) { return Made<THistoricLogListDialog>(&s.Logs); }, 1},
        {"historic-log point",
         [](TrendDialogSubjects& s) {
             return Made<THistoricLogPointDialog>(&s.Point, nullptr, 10240);
         },
         11},
        {"trend", [](TrendDialogSubjects& s) { return Made<TTrendDialog>(s.Trend); }, 27},
        {"trend pen", [](TrendDialogSubjects& s) { return Made<TTrendPenDialog>(s.Pen); }, 10},
        {"XY plot", [](TrendDialogSubjects& s) { return Made<TXYPlotDialog>(s.Plot); }, 22},
        {"XY pen", [](TrendDialogSubjects& s) { return Made<TXYPlotConfigureDialog>(s.Plot, 0); },
         6},
        {"log file",
         [](TrendDialogSubjects& s) {
             return Made<TFileAccessDialog>(IDD_FILE_ACCESS, "Historical Log File Configuration",
                                            &s.Files, true, true, false);
         },
         16},
    };
    for (const TextsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // New subjects for each row, so no dialog sees what an earlier one changed. They are
        // declared before the dialog and therefore outlive it, which matters because it is built
        // on their addresses and references.
        TrendDialogSubjects subjects;
        const std::unique_ptr<owl::TWindow> dialog = c.Make(subjects);
        ASSERT_TRUE(dialog->Create());
        // The count guards against a control being skipped: if the trend dialog had only 26 texts
        // measured, the row would fail against 27 even though all 26 fitted.
        EXPECT_EQ(ExpectEveryTextWhole(dialog->GetHandle()), c.Measured);
        dialog->Destroy();
    }
}

// The SuperTrend sheet's seven pages, each measured once shown.
TEST(TrendDialogTexts, EverySuperTrendPageShowsItsTextsWhole)
{
    TrendDialogSubjects subjects;
    TSuperTrendSheet sheet(nullptr, &subjects.SuperTrend);
    ASSERT_TRUE(sheet.Create());
    // Indexed by page number, so the entries must stay in the sheet's page order and match the
    // loop's bound of seven.
    const int measured[] = {15, 6, 17, 5, 4, 8, 8};
    for (int page = 0; page < 7; ++page) {
        SCOPED_TRACE(page);
        // Selecting comes first because a page is measured through its own window handle, once
        // shown. Passing that handle, not the sheet's, ties each count to a single page.
        ASSERT_TRUE(sheet.SelectPage(page));
        EXPECT_EQ(ExpectEveryTextWhole(sheet.GetPages()[std::size_t(page)]->GetHandle()),
                  measured[page]);
    }
    sheet.Destroy();
}
