// The combo box's entries: they keep their order, and a copy of the combo
// has copies of the entries with their attributes.

#include "controls/DACombo.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/StringDynamicObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

void AddEntries(TDACombo& combo)
{
    combo.AddItem(std::make_unique<TStringDynamicObject>(L"Start"));
    auto stop = std::make_unique<TStringDynamicObject>(L"Stop");
    stop->GetOrCreateInterface().AddOperatorAttr(new TDynAttrSendDiscrete);
    combo.AddItem(std::move(stop));
    combo.AddItem(nullptr);
}

TEST(DAComboEntries, EntriesKeepTheirOrderAndCopiesAreTheirOwn)
{
    TDACombo combo(nullptr, 0, 0, 100, 100, 1);
    AddEntries(combo);
    ASSERT_EQ(combo.GetItemCount(), 2);
    EXPECT_STREQ(combo.GetItem(0)->GetText(), L"Start");
    EXPECT_EQ(combo.GetItem(0)->GetInterface(), nullptr);
    EXPECT_EQ(combo.GetItem(2), nullptr);
    EXPECT_EQ(combo.GetItem(-1), nullptr);

    const std::unique_ptr<TGraphic> copy(combo.Clone());
    const auto& copied = static_cast<const TDACombo&>(*copy);
    ASSERT_EQ(copied.GetItemCount(), 2);
    const TStringDynamicObject* stop = copied.GetItem(1);
    EXPECT_NE(stop, combo.GetItem(1));
    EXPECT_STREQ(stop->GetText(), L"Stop");
    ASSERT_NE(stop->GetInterface(), nullptr);
    EXPECT_TRUE(stop->GetInterface()->IsSameAs(*combo.GetItem(1)->GetInterface()));
}

} // namespace
