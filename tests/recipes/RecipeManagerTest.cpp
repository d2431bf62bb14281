// The recipe manager: it owns a download and an upload attribute with their
// defaults, and the reports of an operation it started carry its name and
// show no box.

#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "foundation/system/File.h"
#include "recipes/RecipeManager.h"
#include "tags/Quelan200Tag.h"

#include "support/EventRecorder.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(RecipeManager, OwnsBothAttributesWithTheirDefaults)
{
    const TRecipeManager manager(L"Night Shift");
    EXPECT_TRUE(manager.GetDownloadAttr().IsEqual(TDynAttrDownloadRecipe()));
    EXPECT_TRUE(manager.GetUploadAttr().IsEqual(TDynAttrUploadRecipe()));
}

TEST(RecipeManager, ItsNameStartsTheEventsAndNoBoxIsShown)
{
    const struct {
        const wchar_t* Name;
        const wchar_t* Logged;
    } cases[] = {{L"Night \u00c9quipe", L"Night \u00c9quipe"}, {nullptr, L""}};
    for (const auto& c : cases) {
        const TRecipeManager manager(c.Name);
        const EventRecorder events;
        const MessageBoxRecorder boxes;
        const TQuelan200Tag tag;
        TDynAttrDownloadRecipe::ReportEmptyNameString(tag, nullptr, &manager);
        TDynAttrUploadRecipe::ReportUploaded(daskel::TFile("A.rcp"), daskel::TFile("B.rcp"),
                                             &manager);
        ASSERT_EQ(events.Events.size(), 2U);
        EXPECT_EQ(events.Events[0].Category, 9);
        EXPECT_EQ(events.Events[1].Category, 10);
        for (const RecordedEvent& event : events.Events)
            EXPECT_EQ(event.Text1, c.Logged);
        EXPECT_TRUE(boxes.Calls().empty());
    }
}

} // namespace
