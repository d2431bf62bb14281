#include "dynattr/AttrEditorNames.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/OperatorAttrKind.h"
#include "foundation/text/StringResource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Text(int id) { return TStringResource(id).GetText(); }

struct KindRow {
    int Kind;
    int StringId;
    const char* Text;
    const char* Editor;
};

TEST(AttrKinds, EngineDrivenKindTable)
{
    const KindRow rows[] = {
        {LineColorKind, 5200, "Line Color", "DynAttrColorDialog"},
        {FillColorKind, 5201, "Fill Color", "DynAttrColorDialog"},
        {TextColorKind, 5202, "Text Color", "DynAttrColorDialog"},
        {VisibilityBlinkKind, 5203, "Visibility/Blink", "DynAttrVisibleBlinkDialog"},
        {RotateKind, 5204, "Rotate", "DynAttrRotateDialog"},
        {HorizontalSizeKind, 5205, "Horizontal Size (width)", "DynAttrSizeDialog"},
        {VerticalSizeKind, 5206, "Vertical Size (height)", "DynAttrSizeDialog"},
        {HorizontalPositionKind, 5207, "Horizontal Position", "DynAttrPositionDialog"},
        {VerticalPositionKind, 5208, "Vertical Position", "DynAttrPositionDialog"},
        {9, 5209, "Horizontal Percent Fill", "NOTUSED"},
        {10, 5210, "Vertical Percent Fill", "NOTUSED"},
        {TextInKind, 5211, "Text In from Control Engine", "DynAttrTextInDialog"},
        {AlarmPointKind, 5212, "Alarm Point", "DynAttrAlarmPointDialog"},
        {ContStatKind, 5213, "Control Engine Status", "DynAttrIConstStatDlg"},
    };
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(EngineAttrKindCount));
    for (const KindRow& row : rows) {
        EXPECT_EQ(DynAttrKindStringId(row.Kind), row.StringId) << row.Kind;
        EXPECT_EQ(Text(row.StringId), row.Text) << row.Kind;
        EXPECT_STREQ(EngineAttrEditorNames[row.Kind], row.Editor) << row.Kind;
    }
    EXPECT_EQ(DynAttrKindStringId(EngineAttrKindCount), -1);
    EXPECT_EQ(DynAttrKindStringId(-1), -1);
}

TEST(AttrKinds, OperatorDrivenKindTable)
{
    const KindRow rows[] = {
        {HorizontalSliderKind, 5100, "Horizontal Slider", "DynAttrPositionDialog"},
        {VerticalSliderKind, 5101, "Vertical Slider", "DynAttrPositionDialog"},
        {SendValueKind, 5102, "Send Value", "DynAttrSendDataDialog"},
        {SendDiscreteKind, 5103, "Send Discrete", "DynAttrSendDiscreteDialog"},
        {4, 5104, "Send String", "DynAttrSendStringDialog"},
        {WindowsKind, 5105, "Windows", "PopWindowDialog"},
        {AlarmAckKind, 5106, "Alarm Ack", "NOTUSED"},
        {7, 5107, "Download Recipe", "DownloadRecipeDialog"},
        {8, 5108, "Upload Recipe", "DynAttrUploadRecipeDialog"},
        {9, 5109, "Launch Application", "DynAttrApplicationDialog"},
        {10, 5110, "Execute Menu Item", "DynAttrScriptDialog"},
        {ReadClearKind, 5111, "Read and Clear", "DynAttrReadClearDialog"},
    };
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(OperatorAttrKindCount()));
    for (const KindRow& row : rows) {
        EXPECT_EQ(OperatorAttrKindNameId(row.Kind), row.StringId) << row.Kind;
        EXPECT_EQ(Text(row.StringId), row.Text) << row.Kind;
        EXPECT_STREQ(OperatorAttrEditorNames[row.Kind], row.Editor) << row.Kind;
    }
    EXPECT_EQ(FirstOperatorAttrKind(), 0);
    EXPECT_EQ(LastOperatorAttrKind(), 11);
}

// Display Control Engine Status has a text and a table row but stands
// outside the named range and the walk over the kinds.
TEST(AttrKinds, OperatorKind12IsOutsideTheNamedRange)
{
    EXPECT_EQ(OperatorAttrKindNameId(12), -1);
    EXPECT_EQ(Text(5112), "Display Control Engine Status");
    EXPECT_STREQ(OperatorAttrEditorNames[12], "NOTUSED");
    EXPECT_EQ(OperatorAttrKindLimit, 13);

    std::vector<int> walked;
    ForEachOperatorAttrKind(
        [](int kind, void* user) { static_cast<std::vector<int>*>(user)->push_back(kind); },
        &walked);
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    TOperatorAttrKind kind;
    EXPECT_FALSE(kind.Set(12));
    EXPECT_EQ(kind.Get(), -1);
}

} // namespace
