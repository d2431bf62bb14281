#include "dialogs/trends/SuperTrendSheet.h"

#include "dialogs/trends/SuperTrendHotKeysPage.h"
#include "dialogs/trends/SuperTrendPensPage.h"
#include "dialogs/trends/SuperTrendSetupPage.h"
#include "dialogs/trends/SuperTrendXAxisPages.h"
#include "dialogs/trends/SuperTrendYAxisPage.h"
#include "foundation/ui/MessageBox.h"

TSuperTrendSheet::TSuperTrendSheet(owl::TWindow* parent, TSuperTrend* trend,
                                   TShowPosition showPosition)
    : TPropertySheet(parent, "SuperTrend Setup", 0, false, SheetFlags)
{
    Pages.push_back(std::make_unique<TSuperTrendSetupPage>(this, trend, std::move(showPosition)));
    Pages.push_back(std::make_unique<TSuperTrendXAxisPage>(this, trend));
    Pages.push_back(std::make_unique<TSuperTrendYAxisPage>(this, trend));
    Pages.push_back(std::make_unique<TSuperTrendXAxisZoomPage>(this, trend));
    Pages.push_back(std::make_unique<TSuperTrendHotKeysPage>(this, trend));
    Pages.push_back(std::make_unique<TSuperTrendPensPage>(this, trend, 1));
    Pages.push_back(std::make_unique<TSuperTrendPensPage>(this, trend, 9));
}

TSuperTrendSheet::~TSuperTrendSheet() { Destroy(); }

void TSuperTrendSheet::SetupWindow()
{
    TPropertySheet::SetupWindow();
    PlaceSheetWithoutContextHelp(Handle, GetParentH());
}
