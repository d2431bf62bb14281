// The combo box's entries: they keep their order, and a copy of the combo
// has copies of the entries with their attributes.

#include "controls/DACombo.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/StringDynamicObject.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// An entry whose attribute holds a configured tag of the engine, named as
// the imported window named it.
TQuelan200Tag* AddEngineEntry(TDACombo& combo, int engineId, const char* engineName,
                              bool enabled = true)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = engineId;
    tag->itemType = itInteger;
    tag->objectId = 40;
    tag->SetName("Level");
    tag->SetEngineName(engineName);
    auto* send = new TDynAttrSendDiscrete;
    send->SetTag(tag);
    if (!enabled)
        send->Disable();
    auto entry = std::make_unique<TStringDynamicObject>(L"Entry");
    entry->GetOrCreateInterface().AddOperatorAttr(send);
    combo.AddItem(std::move(entry));
    return tag;
}

// Every entry's tags are offered once per engine, a disabled attribute's
// and an unconfigured tag's not; the mapping rebinds every entry's tag of
// a mapped engine and leaves the others.
TEST(DAComboEntries, EntriesGiveTheirEnginesAndTakeTheMappedOnes)
{
    TDACombo combo(nullptr, 0, 0, 100, 100, 1);
    AddEntries(combo);
    const std::vector<TQuelan200Tag*> tags = {
        AddEngineEntry(combo, 3, "A"), AddEngineEntry(combo, 5, "C"),
        AddEngineEntry(combo, 3, "A again"), AddEngineEntry(combo, 9, "D", false)};
    AddEngineEntry(combo, 7, "U")->objectId = TQuelan200Tag::NoIndex;

    TEngineNames engines;
    combo.CollectEngineNames(engines);
    EXPECT_EQ(engines, (TEngineNames{{3, "A"}, {5, "C"}}));

    combo.MapEngineNames({{3, 4}, {9, 2}});
    std::vector<int> mapped;
    for (const TQuelan200Tag* tag : tags)
        mapped.push_back(tag->engineId);
    EXPECT_EQ(mapped, (std::vector<int>{4, 5, 4, 2}));
}

} // namespace
