/*
 * Checks that the separate sources describing an attribute kind agree: the string id lookup, the
 * string resources, the editor name tables and the classes that carry the kind. Two table tests
 * take one row per kind and follow its number through id, text and editor, then check the ends of
 * the range. A third builds attributes and asks them for their kind, class name and type id. The
 * last covers operator kind 12, which has table entries but is refused by the lookups.
 */
#include "dynattr/AttrEditorNames.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrContStat.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynAttrPosition.h"
#include "dynattr/DynAttrRotate.h"
#include "dynattr/DynAttrSize.h"
#include "dynattr/DynAttrTextIn.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/OperatorAttrKind.h"
#include "foundation/text/StringResource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Returns a copy, made before the temporary resource is destroyed, so callers can compare the text
// without keeping the resource alive.
std::string Text(int id) { return TStringResource(id).GetText(); }

// One expected row of either family. Kind is both the argument of the string id lookup and the
// index into the editor name table, so a wrong number shows up in both checks.
struct KindRow {
    int Kind;
    int StringId;
    const char* Text;
    const char* Editor;
};

TEST(AttrKinds, EngineDrivenKindTable)
{
    // String ids run in step with the kinds from 5200: kind 9 has id 5209. A new kind needs a row
    // here, a string at the matching id and an editor entry.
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
    // Stops the test when a kind was added or dropped without changing the rows; otherwise the
    // loop would pass while leaving a kind unchecked.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(EngineAttrKindCount));
    for (const KindRow& row : rows) {
        EXPECT_EQ(DynAttrKindStringId(row.Kind), row.StringId) << row.Kind;
        EXPECT_EQ(Text(row.StringId), row.Text) << row.Kind;
        EXPECT_STREQ(EngineAttrEditorNames[row.Kind], row.Editor) << row.Kind;
    }
    // Both neighbours of the valid range, 14 and -1, must give -1 instead of an id computed past
    // the table.
    EXPECT_EQ(DynAttrKindStringId(EngineAttrKindCount), -1);
    EXPECT_EQ(DynAttrKindStringId(-1), -1);
    EXPECT_EQ(FirstDynAttrKind(), 0);
    EXPECT_EQ(LastDynAttrKind(), 13);
}

TEST(AttrKinds, OperatorDrivenKindTable)
{
    // The operator family numbers its kinds from 0 again, with ids from 5100. The same number
    // therefore means different things: 9 is Launch Application here and Horizontal Percent Fill
    // among the engine kinds.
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
    // Compared with the count of named kinds, 12, which is one less than the size of the editor
    // table.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(OperatorAttrKindCount()));
    for (const KindRow& row : rows) {
        EXPECT_EQ(OperatorAttrKindNameId(row.Kind), row.StringId) << row.Kind;
        EXPECT_EQ(Text(row.StringId), row.Text) << row.Kind;
        EXPECT_STREQ(OperatorAttrEditorNames[row.Kind], row.Editor) << row.Kind;
    }
    EXPECT_EQ(FirstOperatorAttrKind(), 0);
    EXPECT_EQ(LastOperatorAttrKind(), 11);
}

// The class that serves a kind builds its attributes with that kind, under
// its own class name and type id. Kinds without a class (Horizontal and
// Vertical Percent Fill, Alarm Ack) have none to build.
TEST(AttrKinds, EachKindIsServedByItsClass)
{
    // Family serves only the failure messages, where it is needed because kind numbers overlap
    // between the families.
    struct ClassRow {
        const char* Family;
        int Kind;
        // Returns a new attribute that the caller must delete. The common base pointer lets one
        // loop handle every class.
        std::function<TDynAttrGraphic*()> Make;
        const char* Name;
        int TypeId;
    };
    // Classes that serve several kinds appear once per kind with the same name and type id, and
    // the constructor argument tells them apart. Classes built without an argument must set their
    // kind themselves.
    const ClassRow rows[] = {
        {"engine", LineColorKind, [] { return new TDynAttrColor(LineColorKind); }, "TDynAttrColor",
         10948},
        {"engine", FillColorKind, [] { return new TDynAttrColor(FillColorKind); }, "TDynAttrColor",
         10948},
        {"engine", TextColorKind, [] { return new TDynAttrColor(TextColorKind); }, "TDynAttrColor",
         10948},
        {"engine", VisibilityBlinkKind, [] { return new TDynAttrVisibleBlink; },
         "TDynAttrVisibleBlink", 10949},
        {"engine", RotateKind, [] { return new TDynAttrRotate; }, "TDynAttrRotate", 10952},
        {"engine", HorizontalSizeKind, [] { return new TDynAttrSize(HorizontalSizeKind); },
         "TDynAttrSize", 10946},
        {"engine", VerticalSizeKind, [] { return new TDynAttrSize(VerticalSizeKind); },
         "TDynAttrSize", 10946},
        {"engine", HorizontalPositionKind,
         [] { return new TDynAttrPosition(HorizontalPositionKind); }, "TDynAttrPosition", 10947},
        {"engine", VerticalPositionKind, [] { return new TDynAttrPosition(VerticalPositionKind); },
         "TDynAttrPosition", 10947},
        {"engine", TextInKind, [] { return new TDynAttrTextIn; }, "TDynAttrTextIn", 10950},
        {"engine", AlarmPointKind, [] { return new TDynAttrAlarmPoint(AlarmPointKind); },
         "TDynAttrAlarmPoint", 10958},
        {"engine", ContStatKind, [] { return new TDynAttrInputContStat(ContStatKind); },
         "TDynAttrInputContStat", 10960},
        {"operator", HorizontalSliderKind, [] { return new TDynAttrSlider(HorizontalSliderKind); },
         "TDynAttrSlider", 10953},
        {"operator", VerticalSliderKind, [] { return new TDynAttrSlider(VerticalSliderKind); },
         "TDynAttrSlider", 10953},
        {"operator", DisplayContStatKind, [] { return new TDynAttrContStat(DisplayContStatKind); },
         "TDynAttrContStat", 10959},
    };
    for (const ClassRow& row : rows) {
        // Owns the attribute for one turn of the loop, so it is freed even when a check fails.
        const std::unique_ptr<TDynAttrGraphic> attr(row.Make());
        EXPECT_EQ(attr->GetKind(), row.Kind) << row.Family << " " << row.Kind;
        EXPECT_STREQ(attr->NameOf(), row.Name) << row.Family << " " << row.Kind;
        EXPECT_EQ(attr->IsA(), row.TypeId) << row.Family << " " << row.Kind;
    }
}

// Display Control Engine Status has a text and a table row but stands
// outside the named range and the walk over the kinds.
TEST(AttrKinds, OperatorKind12IsOutsideTheNamedRange)
{
    // The lookup refuses 12 although the string 5112, which is 5100 + 12, exists. Code that has
    // only the kind number cannot reach that text through the lookup.
    EXPECT_EQ(OperatorAttrKindNameId(12), -1);
    EXPECT_EQ(Text(5112), "Display Control Engine Status");
    EXPECT_STREQ(OperatorAttrEditorNames[12], "NOTUSED");
    EXPECT_EQ(OperatorAttrKindLimit, 13);

    std::vector<int> walked;
    // The lambda captures nothing; the vector travels through the user pointer and must be cast
    // back to exactly the type passed in.
    ForEachOperatorAttrKind(
        [](int kind, void* user) { static_cast<std::vector<int>*>(user)->push_back(kind); },
        &walked);
    // Checks order as well as content: ascending, without repeats, and ending at 11.
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    TOperatorAttrKind kind;
    // A refused value is reported by the return value and is not stored, so Get gives -1
    // afterwards.
    EXPECT_FALSE(kind.Set(12));
    EXPECT_EQ(kind.Get(), -1);
}

} // namespace
