#include "tags/Quelan200Tag.h"

#include <gtest/gtest.h>

// The four holders, in the order they lie in the tag, take slots 3, 2, 1 and
// 0 with the tag as owner, however the tag was made; copying a tag leaves
// them bound to their own tag.
TEST(Quelan200TagHolders, AreBoundToTheTagInReverseSlotOrder)
{
    TQuelan200Tag made;
    TQuelan200Tag streamed{owl::streamableInit};
    std::unique_ptr<TTag> clone(made.Clone());
    auto* cloned = static_cast<TQuelan200Tag*>(clone.get());
    for (TQuelan200Tag* tag : {&made, &streamed, cloned}) {
        for (int i = 0; i < TQuelan200Tag::HolderCount; ++i) {
            EXPECT_EQ(tag->GetHolder(i).GetOwner(), tag) << i;
            EXPECT_EQ(tag->GetHolder(i).GetSlot(), 3 - i) << i;
        }
    }
}
