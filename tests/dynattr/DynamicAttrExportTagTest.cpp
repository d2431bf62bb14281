// An attribute exports and imports its bound tag as the tag's CSV fields;
// a tag of another kind has none.

#include "dynattr/DynamicAttr.h"
#include "foundation/text/HugeBuffer.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/TimerTag.h"

#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

class DynamicAttrExportTag : public testing::Test {
  protected:
    TagTextEngines Lists;
};

// The reference cast throws std::bad_cast when the attribute holds another kind of tag, so a test
// that expects a control engine tag stops there.
TQuelan200Tag& Tag(const TDynamicAttr& attr)
{
    return dynamic_cast<TQuelan200Tag&>(*attr.GetTag());
}

TEST_F(DynamicAttrExportTag, ExportTagAppendsTheFieldsOfAControlEngineTag)
{
    TDynamicAttr attr;
    Tag(attr).engineId = TagTextEngines::PlantId;
    Tag(attr).SetName("Temp");
    Tag(attr).objectId = 12;
    Tag(attr).itemType = itFloat;
    Tag(attr).refreshGroup = 2;
    THugeBufferW line(64, 0);
    // Text placed in the buffer beforehand shows that the export appends and does not overwrite.
    line.Append(L"Attr,");
    attr.ExportTag(line);
    EXPECT_EQ(Narrow(line.GetText()), "Attr,PLANT,Temp,,-1,255,-1,-1,2,12,2,");

    // The buffer is not cleared between the two exports, so unchanged text proves that the timer
    // tag added nothing.
    attr.SetTag(new TTimerTag);
    attr.ExportTag(line);
    EXPECT_EQ(Narrow(line.GetText()), "Attr,PLANT,Temp,,-1,255,-1,-1,2,12,2,");
}

TEST_F(DynamicAttrExportTag, ImportTagReadsTheFieldsAtTheCursorWithoutMovingIt)
{
    // The trailing Rest stands for whatever follows the tag fields in a longer row.
    wchar_t text[] = L"PLANT,Temp,,-1,255,-1,-1,2,12,2,Rest";
    wchar_t* cursor = text;
    TDynamicAttr attr;
    EXPECT_TRUE(attr.ImportTag(&cursor, true));
    // The caller's cursor still points at PLANT afterwards, so the caller has to step over the tag
    // fields itself.
    EXPECT_EQ(cursor, text);
    EXPECT_EQ(Tag(attr).engineId, TagTextEngines::PlantId);
    EXPECT_STREQ(Tag(attr).GetName(), "Temp");
    EXPECT_EQ(Tag(attr).objectId, 12);
    EXPECT_EQ(Tag(attr).itemType, itFloat);
    EXPECT_EQ(Tag(attr).refreshGroup, 2);
}

TEST_F(DynamicAttrExportTag, ImportTagFailsForAnotherTagNoCursorOrUnreadableFields)
{
    wchar_t text[] = L"PLANT,Temp,,-1,255,-1,-1,2,12,2,";
    wchar_t* cursor = text;
    TDynamicAttr timer;
    timer.SetTag(new TTimerTag);
    EXPECT_FALSE(timer.ImportTag(&cursor, true));

    TDynamicAttr attr;
    EXPECT_FALSE(attr.ImportTag(nullptr, true));

    wchar_t unreadable[] = L"PLANT,Temp,,-1";
    cursor = unreadable;
    // The recorder starts after the two earlier failures, so the single box counted below belongs
    // to the text that ends after its fourth field.
    MessageBoxRecorder boxes;
    EXPECT_FALSE(attr.ImportTag(&cursor, true));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Error Reading Tag Element or Bit Field Information");
}

} // namespace
