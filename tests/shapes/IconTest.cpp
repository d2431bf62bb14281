// The icon: its two stream forms of the name (a text, or an integer
// resource id), the name it keeps of its own, the attribute kinds it
// offers, and drawing at the system icon size.

#include "shapes/MMIIcon.h"

#include "dynattr/AttrKinds.h"
#include "foundation/text/IndexBitSet.h"
#include "graphics/port/StartupDisplay.h"

#include "CanvasPort.h"
#include "PolyshapeFixtures.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;
using polyshape_test::GraphicPart;
using shapes_test::CanvasTest;

namespace {

class IconStream : public CurrentFileVersionFixture {
  protected:
    // The record of an icon at (3, 4) with id 9 and the name's bytes.
    static Bytes IconRecord(const Bytes& name)
    {
        const TMMIPoint size = SystemIconSize();
        return Concat(
            {Prefix,
             Record("TMMIIcon", Concat({GraphicPart(3, 4, 3 + size.X, 4 + size.Y, 9), name}))});
    }
};

struct TFormCase {
    const char* Name;
    const char* IconName;
    Bytes NameBytes;
};

// Written and read back: a text as the word 0 and the string, an id as a
// non-zero word and the id.
TEST_F(IconStream, NameAsTextOrAsResourceId)
{
    const TFormCase cases[] = {
        {"a text", "dividers", Concat({Word32(0), StringBytes("dividers")})},
        {"IDI_APPLICATION", MAKEINTRESOURCEA(0x7F00), Concat({Word32(1), Word32(0x7F00)})},
        {"no name", nullptr, Concat({Word32(0), Word32(0xFFFFFFFF)})},
    };
    for (const TFormCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMMIIcon icon(3, 4, c.IconName);
        icon.SetObjectId(9);
        const Bytes expected = IconRecord(c.NameBytes);
        EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << icon; })), Hex(expected));

        TMMIIcon read(owl::streamableInit);
        EXPECT_EQ(ReadInto(read, expected), owl::pstream::goodbit);
        EXPECT_EQ(read.Left(), 3);
        EXPECT_EQ(read.Width(), SystemIconSize().X);
        EXPECT_EQ(read.HasResourceId(), IS_INTRESOURCE(c.IconName) && c.IconName != nullptr);
        if (c.IconName == nullptr || IS_INTRESOURCE(c.IconName))
            EXPECT_EQ(read.GetIconName(), c.IconName);
        else
            EXPECT_STREQ(read.GetIconName(), c.IconName);
    }
}

// Any non-zero form word announces an id, of which the low 16 bits count.
TEST_F(IconStream, ReadsOtherIdFormsToTheLow16Bits)
{
    TMMIIcon read(owl::streamableInit);
    EXPECT_EQ(ReadInto(read, IconRecord(Concat({Word32(7), Word32(0x12345)}))),
              owl::pstream::goodbit);
    EXPECT_EQ(read.GetIconName(), MAKEINTRESOURCEA(0x2345));
}

TEST_F(IconStream, TruncatedNameFailsTheStream)
{
    Bytes cut = IconRecord(Concat({Word32(0), StringBytes("dividers")}));
    cut.resize(cut.size() - 5);
    TMMIIcon read(owl::streamableInit);
    EXPECT_NE(ReadInto(read, cut), owl::pstream::goodbit);
    EXPECT_EQ(read.GetIconName(), nullptr);
}

// A text name is the icon's own copy: neither the caller's buffer nor the
// original of a clone can take it away.
TEST(Icon, KeepsItsOwnCopyOfATextName)
{
    char buffer[16];
    std::strcpy(buffer, "dividers");
    auto icon = std::make_unique<TMMIIcon>(0, 0, buffer);
    std::strcpy(buffer, "other");
    EXPECT_STREQ(icon->GetIconName(), "dividers");
    EXPECT_FALSE(icon->HasResourceId());

    const std::unique_ptr<TGraphic> copy(icon->Clone());
    icon.reset();
    EXPECT_STREQ(static_cast<const TMMIIcon&>(*copy).GetIconName(), "dividers");

    auto& named = static_cast<TMMIIcon&>(*copy);
    named.SetName(named.GetIconName());
    EXPECT_STREQ(named.GetIconName(), "dividers");
    named.SetResourceId(0x7F01);
    EXPECT_TRUE(named.HasResourceId());
    EXPECT_EQ(named.GetIconName(), MAKEINTRESOURCEA(0x7F01));
}

TEST(Icon, OffersTheAttributeKindsAnIconCanShow)
{
    const TMMIIcon icon(0, 0, "dividers");
    TIndexBitSet engine(EngineAttrKindCount);
    icon.GetEngineAttributeKinds(engine);
    std::vector<int> offered;
    for (int kind = 0; kind < EngineAttrKindCount; ++kind)
        if (engine.IsSet(kind))
            offered.push_back(kind);
    EXPECT_EQ(offered,
              (std::vector<int>{TextColorKind, VisibilityBlinkKind, HorizontalSizeKind,
                                VerticalSizeKind, HorizontalPositionKind, VerticalPositionKind}));

    TIndexBitSet operatorKinds(OperatorAttrKindLimit);
    icon.GetOperatorAttributeKinds(operatorKinds);
    for (int kind = 0; kind < OperatorAttrKindLimit; ++kind)
        EXPECT_EQ(operatorKinds.IsSet(kind), kind != 6) << "operator kind " << kind;
}

using IconDrawing = CanvasTest;

// The program's own icon (a 16 x 16 red square of the test program's
// resources) is drawn stretched to the system icon size, exactly there.
TEST_F(IconDrawing, ProgramIconFillsTheSystemIconSize)
{
    const TMMIPoint size = SystemIconSize();
    ASSERT_GT(size.X, 16);
    TMMIIcon icon(10, 20, "DASKEL_TEST_ICON");
    icon.Draw(&Port);
    EXPECT_EQ(CountOf({10, 20, 10 + size.X, 20 + size.Y}, RGB(255, 0, 0)), size.X * size.Y);
    EXPECT_EQ(CountNotWhite({0, 0, 120, 100}), size.X * size.Y);
}

} // namespace
