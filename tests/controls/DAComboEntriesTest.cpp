// The combo box's entries: the control lists their texts in order, and a
// copy of the combo has copies of the entries with their attributes.

#include "controls/DACombo.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/StringDynamicObject.h"
#include "owl/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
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

TEST(DAComboEntries, TheControlListsTheEntriesTexts)
{
    owl::TWindow owner{nullptr, "Combo entries owner"};
    owner.Attr().Style = WS_POPUP;
    owner.MoveWindow(0, 0, 200, 200);
    ASSERT_TRUE(owner.Create());
    TDACombo combo(&owner, 10, 10, 110, 200, 1);
    AddEntries(combo);
    HWND control = combo.CreateComboWindow();
    ASSERT_NE(control, nullptr);
    std::vector<std::wstring> listed;
    const LRESULT count = SendMessageW(control, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[32] = L"";
        SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        listed.emplace_back(text);
    }
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"Start", L"Stop"}));
}

} // namespace
