// The tag entry of the alarm point's Setup page: the tag line
// (TAPTagEdit), the quick entry through the engine, item and field combos
// that takes the line's place on a click, and the "?" picker.

#include "dialogs/alarms/AlarmPointTagEntry.h"

#include "alarms/AlarmPoint.h"
#include "dialogs/alarms/AlarmPointSetupPage.h"
#include "dialogs/alarms/AlarmPointTagRules.h"
#include "dialogs/tags/ProjectEngineEntries.h"
#include "dialogs/tags/TagDialog.h"
#include "dialogs/tags/TagFieldEntries.h"
#include "dialogs/tags/TagSelectionModes.h"
#include "dynattr/TagValueKind.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "owl/ListControl.h"
#include "resources/dialogs/alarms/AlarmPointSetupPageIds.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagText.h"
#include "ui/InputChecks.h"

#include <memory>
#include <string>

namespace {

// A tag's full display name: the length its name operations are given.
constexpr int APTagNameLength = 260;
// How much of the name line the picker reads to see whether it is empty.
constexpr std::size_t APNameTextLength = 128;

// The entry whose item data is the value; -1 when none has it.
int APEntryWithData(const owl::TComboBox& combo, int value)
{
    for (int index = 0; index < combo.GetCount(); ++index)
        if (combo.GetItemData(index) == value)
            return index;
    return -1;
}

// The tag's display name, with the text of the error it reports (empty
// when it reports none).
std::string APTagName(const TTag* tag, TVantikString& error)
{
    // Starts empty, so a null tag gives an empty name: both casts and tests below pass it over. An
    // engine tag is formatted within the buffer length it is told; another kind of tag writes
    // through GetName.
    char name[APTagNameLength] = "";
    if (const auto* engineTag = dynamic_cast<const TQuelan200Tag*>(tag))
        engineTag->FormatName(name, APTagNameLength, 0, &error);
    else if (tag != nullptr)
        tag->GetName(name, &error);
    return name;
}

// Posted rather than sent, so the focus moves after the message now being handled, such as the
// click that switched the mode. TRUE tells the dialog that the WPARAM is the control's handle and
// not a direction.
void APMoveFocus(HWND dialog, HWND control)
{
    ::PostMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TAPTagEdit, owl::TEdit)
    EV_WM_LBUTTONDOWN,
END_RESPONSE_TABLE;
// clang-format on

TAPTagEdit::TAPTagEdit(TAlarmPointSetupPage* page, int resourceId)
    : TEdit(page, resourceId, APTagNameLength), page(*page)
{}

void TAPTagEdit::SetupWindow()
{
    TEdit::SetupWindow();
    // The read-only style needs the edit's window, so it is set after the base set-up has run.
    SetReadOnly(IsTextMode());
}

void TAPTagEdit::ToggleTextMode()
{
    textMode = IsTextMode() ? 0 : 1;
    SetReadOnly(IsTextMode());
}

void TAPTagEdit::EvLButtonDown(UINT, POINT) { page.ToggleTagMode(); }

// Works from the tag's display name: it is split into engine, item and field texts, and each part
// that is present is selected in its combo. An empty part leaves that combo's selection as it was.
// The item list is not refilled here, so it must already hold the items of the tag's engine.
void TAlarmPointSetupPage::ShowTag()
{
    TVantikString error("");
    const std::string name = APTagName(Point.GetTag(), error);
    if (!IsBlankText(error.GetText()))
        ShowMessageBox(Handle, error.GetText(), TagErrorCaption, MB_OK | MB_ICONWARNING);
    tagEdit.SetText(name.c_str());
    allowedTypes = AlarmPointAllowedTypes(Point.GetType());
    const TTagTextParts parts = SplitTagText(name.c_str());
    if (!parts.Engine.empty())
        engineCombo.SetSelString(parts.Engine.c_str());
    if (!parts.Item.empty())
        itemCombo.SetSelString(parts.Item.c_str());
    // A fieldKind of 0 stands for a tag without a field, so the field combo is left alone then.
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(Point.GetTag());
    if (tag != nullptr && tag->fieldKind != 0 && !parts.Field.empty())
        fieldCombo.SetSelString(parts.Field.c_str());
}

void TAlarmPointSetupPage::SetupTagEntry()
{
    // The engine and item lists come before ShowTag, which can select only entries that are
    // already there.
    FillEngineList();
    // The list is made for the point's type before ShowTag selects in it.
    allowedTypes = AlarmPointAllowedTypes(Point.GetType());
    const TTag* tag = Point.GetTag();
    const auto* engineTag = dynamic_cast<const TQuelan200Tag*>(tag);
    FillItemList(engineTag != nullptr && engineTag->IsConfigured() ? engineTag->engineId
                                                                   : LowestProjectEngineId());
    ShowTag();
}

void TAlarmPointSetupPage::FillEngineList() { AddProjectEngines(engineCombo); }

void TAlarmPointSetupPage::FillItemList(int engineId)
{
    // Cleared before the lookup, so an engine whose type lists cannot be had leaves an empty list
    // and not the items of the engine before.
    itemCombo.ClearList();
    TStrategyMgr* manager = GetStrategyMgr();
    const TStrategyTypeLists* lists =
        manager != nullptr ? manager->GetTypeLists(engineId, Handle, true, false) : nullptr;
    if (lists == nullptr)
        return;
    const owl::TListFill fill(itemCombo);
    for (const TAlarmPointItem& item : AlarmPointItems(*lists, allowedTypes)) {
        // The item type travels as item data; FillFieldList and CommitTagEntry read it back from
        // the selected entry. A negative index means that the entry was not added, so there is
        // nothing to attach it to.
        const int entry = itemCombo.AddString(item.Name.c_str());
        if (entry >= 0)
            itemCombo.SetItemData(entry, item.ItemType);
    }
}

void TAlarmPointSetupPage::EvEngineSelEndOk()
{
    // The new engine's items replace the old ones, which drops the item selection; the configured
    // tag's item is then selected again by its name.
    FillItemList(SelectedEntryData(engineCombo));
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(Point.GetTag());
    if (tag != nullptr && tag->IsConfigured())
        itemCombo.SetSelString(tag->GetName());
}

void TAlarmPointSetupPage::FillFieldList()
{
    fieldCombo.ClearList();
    fieldCombo.Show(SW_SHOW);
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(Point.GetTag());
    if (tag == nullptr)
        return;
    // The field entries are worked out on a copy that takes its engine and item type from the
    // combos, so looking through items does not change the point's tag.
    TQuelan200Tag clone;
    clone.Assign(tag);
    clone.engineId = SelectedEntryData(engineCombo);
    clone.itemType = SelectedEntryData(itemCombo);
    // The first fill takes the current item type as the last one, so the tag's own field is
    // selected. If that type was 5 and the user then picks an item of type 9, the comparison below
    // fails, the fields are listed with none selected, and 9 becomes the last type.
    if (lastItemType == 0)
        lastItemType = clone.itemType;
    if (clone.engineId == -1 || clone.itemType == -1)
        return;
    AddTagFieldEntries(fieldCombo, clone);
    if (clone.IsConfigured() && clone.itemType == lastItemType) {
        // A field is found by its member kind. When no entry carries that kind, its text is
        // written into the combo instead.
        const int entry = APEntryWithData(fieldCombo, clone.fieldKind);
        if (entry >= 0)
            fieldCombo.SetSelIndex(entry);
        else
            fieldCombo.SetText(
                FieldEntryText(clone, Point.GetType() == TTagValueKind::Discrete).c_str());
    }
    lastItemType = clone.itemType;
}

void TAlarmPointSetupPage::EvItemKillFocus()
{
    const std::string typed = itemCombo.GetText();
    // Turns typed text into a real selection, because the item type is read from the selected
    // entry's data. Empty text, or text that FindString does not find, ends with index -1, which
    // is no selection.
    itemCombo.SetSelIndex(typed.empty() ? -1 : itemCombo.FindString(typed.c_str()));
}

// The listed fields belong to the item chosen before, so they go as soon as its text changes; the
// list is filled again when the field combo gets the focus.
void TAlarmPointSetupPage::EvItemEditChange() { fieldCombo.ClearList(); }

void TAlarmPointSetupPage::EvFieldSetFocus() { FillFieldList(); }

void TAlarmPointSetupPage::EvPickerSetFocus()
{
    // Moving to "?" commits the quick entry first, so the picker opens on the tag just entered.
    // The item combo's visibility tells that the quick entry is showing.
    if (::IsWindowVisible(itemCombo.GetHandle()))
        CommitTagEntry();
}

void TAlarmPointSetupPage::ToggleTagMode()
{
    // The mode changes first: hiding the combo that has the focus moves the
    // focus on, perhaps to "?", which commits only out of text mode.
    tagEdit.ToggleTextMode();
    const bool text = tagEdit.IsTextMode();
    for (owl::TWindow* control :
         {static_cast<owl::TWindow*>(&tagEdit), static_cast<owl::TWindow*>(&nameEdit),
          static_cast<owl::TWindow*>(&nameLabel)})
        control->Show(text ? SW_SHOW : SW_HIDE);
    for (owl::TWindow* control :
         {static_cast<owl::TWindow*>(&engineCombo), static_cast<owl::TWindow*>(&itemCombo),
          static_cast<owl::TWindow*>(&fieldCombo), static_cast<owl::TWindow*>(&engineLabel),
          static_cast<owl::TWindow*>(&itemLabel), static_cast<owl::TWindow*>(&fieldLabel)})
        control->Show(text ? SW_HIDE : SW_SHOW);
    if (text)
        return;

    // Chooses where the user starts. With one engine it is selected outright and the focus goes to
    // the item. With several, an unconfigured tag starts at the engine combo with the first engine
    // selected, while a configured one keeps its engine and starts at the item. The items are
    // filled before the fields, as the field list reads the selected item.
    const TTag* tag = Point.GetTag();
    const bool configured = tag != nullptr && tag->IsConfigured();
    HWND focus = itemCombo.GetHandle();
    if (engineCombo.GetCount() == 1) {
        engineCombo.SetSelIndex(0);
        EvEngineSelEndOk();
        if (configured)
            FillFieldList();
        else
            itemCombo.SetSelIndex(0);
    } else if (!configured) {
        engineCombo.SetSelIndex(0);
        EvEngineSelEndOk();
        focus = engineCombo.GetHandle();
    } else {
        EvEngineSelEndOk();
        FillFieldList();
    }
    APMoveFocus(Handle, focus);
}

void TAlarmPointSetupPage::CommitTagEntry()
{
    if (tagEdit.IsTextMode())
        return;
    TAlarmPointEntry entry;
    // The texts are read before the toggle hides the combos: losing the focus can run the handlers
    // that reselect the item or refill the fields. The entries are then selected again by their
    // exact texts.
    const std::string engineText = PickerEntryText(engineCombo);
    entry.Item = PickerEntryText(itemCombo);
    entry.Field = PickerEntryText(fieldCombo);
    ToggleTagMode();
    // Without an engine or an item the entry is dropped: the line is back in view and the tag
    // keeps its value.
    if (engineText.empty() || entry.Item.empty())
        return;
    engineCombo.SetSelIndex(engineCombo.FindStringExact(engineText.c_str()));
    itemCombo.SetSelIndex(itemCombo.FindStringExact(entry.Item.c_str()));
    fieldCombo.SetSelIndex(fieldCombo.FindStringExact(entry.Field.c_str()));
    entry.EngineId = SelectedEntryData(engineCombo);
    entry.ItemType = SelectedEntryData(itemCombo);

    auto* tag = dynamic_cast<TQuelan200Tag*>(Point.GetTag());
    TStrategyMgr* manager = GetStrategyMgr();
    const TStrategyTypeLists* lists =
        manager != nullptr ? manager->GetTypeLists(entry.EngineId, Handle, true, false) : nullptr;
    if (tag == nullptr || lists == nullptr)
        return;
    // The bracketed and bit forms keep the field selected by the whole
    // text; any other text names a field by its beginning.
    const auto selectField = [this](const char* text, bool prefix) {
        if (prefix)
            fieldCombo.SetSelIndex(fieldCombo.FindString(text));
        return SelectedEntryData(fieldCombo);
    };
    if (!CommitAlarmPointEntry(entry, lists, Point.GetType() == TTagValueKind::Discrete,
                               selectField, *tag))
        return;
    // The line is written from the stored tag and not from the typed texts, so it shows the tag's
    // own form of the name.
    TVantikString error("");
    tagEdit.SetText(APTagName(tag, error).c_str());
}

void TAlarmPointSetupPage::CmPickTag()
{
    // Of the two kinds of point that allow types, only Discrete allows vtDiscrete, so this one bit
    // tells them apart. The modes are set before the picker is built.
    const bool discrete = allowedTypes.IsSet(vtDiscrete);
    DiscreteSelection = discrete;
    ValueSelection = !discrete;
    WriteMode = false;
    DiscreteWriteMode = false;
    if (const auto* tag = dynamic_cast<const TQuelan200Tag*>(Point.GetTag())) {
        auto clone = std::make_unique<TQuelan200Tag>();
        clone->Assign(tag);
        TTagDialog picker(this, clone.get(), &allowedTypes, 0, 0, 0, 1, 1);
        if (picker.Execute() == IDOK) {
            // The point takes over the clone, which is empty afterwards; the name below is
            // therefore read through Point.GetTag().
            Point.TagSlot() = std::move(clone);
            // The tag's name becomes the point's name only while the name line is blank, so a name
            // already typed is kept.
            if (IsBlankText(nameEdit.GetText().substr(0, APNameTextLength).c_str())) {
                TVantikString error("");
                nameEdit.SetText(APTagName(Point.GetTag(), error).c_str());
            }
        }
    }
    ShowTag();
}
