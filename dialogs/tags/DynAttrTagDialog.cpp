/*
 * Keeps three views of one tag in step: the text line, the inline combos and the tag object in the
 * slot. The engine chosen decides which items are listed, and the item decides the fields, so the
 * combos are filled in that order. A typed or picked entry is built on a local tag and assigned to
 * the slot's tag only after its checks, so a refused entry leaves that tag as it was. The members
 * that remember the engine, value types and item type listed last decide whether a list is made
 * again and whether the tag's own field is selected in it.
 */
#include "dialogs/tags/DynAttrTagDialog.h"

#include "dialogs/tags/AttributeListOwner.h"
#include "dialogs/tags/ProjectEngineEntries.h"
#include "dialogs/tags/TagDialog.h"
#include "dialogs/tags/TagFieldEntries.h"
#include "dialogs/tags/TagSelectionModes.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/tags/TagTextStringIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/ListedItems.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "tags/TagText.h"
#include "ui/DiagnosticKeys.h"
#include "ui/InputChecks.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

static_assert(IDC_PICKER_FIELD == TCompletionComboBox::FieldComboId,
              "the completion leaves the field picker's index and bit entries as typed");

namespace {

// The tag line holds the display form: 127 characters and the NUL.
constexpr int TagTextLimit = 128;
// The tag-type combo's text, 20 characters and the NUL.
constexpr int TagTypeTextLimit = 21;

// Null when there is no strategy manager, so callers must test the answer: FillItemCombo then
// leaves the list empty, and ValidateTagText passes over its look-up by name.
const TStrategyTypeLists* EngineTypeLists(int engineId, HWND parent)
{
    TStrategyMgr* manager = GetStrategyMgr();
    return manager != nullptr ? manager->GetTypeLists(engineId, parent, true, false) : nullptr;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrTagDialog, TMMIDialog)
    EV_MESSAGE(WM_NCLBUTTONDBLCLK, ShowEngineIdDiagnostic),
    EV_BN_CLICKED(IDB_TAG_BROWSE, CmBrowseTag),
    EV_CHILD_NOTIFY(IDB_TAG_BROWSE, BN_SETFOCUS, ParseFieldText),
    EV_CBN_SELCHANGE(IDC_TAG_TYPE, OnTagTypeChanged),
    EV_CHILD_NOTIFY(IDC_PICKER_ENGINE, CBN_SELENDOK, OnEngineSelected),
    EV_CHILD_NOTIFY(IDC_PICKER_ITEM, CBN_SELENDOK, FillFieldCombo),
    EV_CHILD_NOTIFY(IDC_PICKER_FIELD, CBN_SETFOCUS, FillFieldCombo),
    EV_CHILD_NOTIFY(IDC_PICKER_ITEM, CBN_EDITCHANGE, OnItemEditChange),
    EV_CHILD_NOTIFY(IDC_PICKER_ITEM, CBN_KILLFOCUS, OnItemKillFocus),
    EV_CHILD_NOTIFY(IDC_PICKER_ENGINE, CBN_KILLFOCUS, OnEngineKillFocus),
    EV_CHILD_NOTIFY(IDC_PICKER_ENGINE, CBN_DROPDOWN, OnComboDropDown),
    EV_CHILD_NOTIFY(IDC_PICKER_ITEM, CBN_DROPDOWN, OnComboDropDown),
    EV_CHILD_NOTIFY(IDC_PICKER_FIELD, CBN_DROPDOWN, OnComboDropDown),
    EV_CBN_SELCHANGE(IDC_PICKER_ENGINE, NotifyOwnerChanged),
    EV_CBN_SELCHANGE(IDC_PICKER_ITEM, NotifyOwnerChanged),
    EV_CBN_SELCHANGE(IDC_PICKER_FIELD, NotifyOwnerChanged),
    EV_MESSAGE(TTagEdit::ModeChangedMessage, EvTagEditModeChanged),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrTagDialog::TDynAttrTagDialog(owl::TWindow* parent, const char* templateName,
                                     std::unique_ptr<TTag>& tagSlot, int pickerOption1,
                                     int pickerOption2, int restrictedFields)
    : TMMIDialog(parent, templateName), AllowedTypes(ValueTypeCount(), 0), TagSlot(tagSlot),
      PickerOption1(pickerOption1), PickerOption2(pickerOption2),
      RestrictedFields(restrictedFields), TagEdit(*this, IDE_TAG_LINE, TagTextLimit),
      BrowseButton(this, IDB_TAG_BROWSE), TagTypeCombo(this, IDC_TAG_TYPE, TagTypeTextLimit),
      EngineCombo(this, IDC_PICKER_ENGINE), ItemCombo(this, IDC_PICKER_ITEM),
      FieldCombo(this, IDC_PICKER_FIELD), TagLabel(this, IDT_TAG_LINE),
      EngineLabel(this, IDT_PICKER_ENGINE), ItemLabel(this, IDT_PICKER_ITEM),
      FieldLabel(this, IDT_PICKER_FIELD)
{
    // The kind that holds until a derived dialog sets another. The allowed types are brought in
    // line with it at once, because the first set-up lists items by them.
    ValueKind.Set(TTagValueKind::CurrentValue);
    AllowValueKindTypes();
}

TDynAttrTagDialog::~TDynAttrTagDialog() = default;

int TDynAttrTagDialog::GetHelpContextId(int) const { return HelpContext; }

std::array<owl::TWindow*, 6> TDynAttrTagDialog::PickerControls()
{
    return {&EngineCombo, &ItemCombo, &FieldCombo, &EngineLabel, &ItemLabel, &FieldLabel};
}

// The cast of a null pointer gives null, so an empty slot and a slot holding a plain tag look the
// same to the callers.
TQuelan200Tag* TDynAttrTagDialog::EngineTag() const
{
    return dynamic_cast<TQuelan200Tag*>(TagSlot.get());
}

INT_PTR TDynAttrTagDialog::InitDialog()
{
    SuppressNotices = true;
    const INT_PTR answer = TMMIDialog::InitDialog();
    SuppressNotices = false;
    return answer;
}

// False before the window exists. The item combo stands for the whole picker, whose three combos
// LeaveInlinePicker hides together.
bool TDynAttrTagDialog::IsPickerShown() const
{
    // The combo's own style: a page the list hides keeps its mode.
    return ItemCombo.GetHandle() != nullptr
           && (::GetWindowLongA(ItemCombo.GetHandle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void TDynAttrTagDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    for (owl::TWindow* control : PickerControls())
        control->Show(SW_HIDE);
    FieldLabel.SetText(BitInValueMode ? "Field / [Index] / Bit" : "Field / [Index]");
    TagTypeCombo.ClearList();
    // The type is kept as the entry's data, which CmBrowseTag and OnTagTypeChanged read back to
    // learn what is selected.
    if (TagTypeEnabled[ControlEngineTagType] != 0) {
        const int entry = TagTypeCombo.AddString(
            TStringResource(IDS_TAG_TYPE_BASE + ControlEngineTagType).GetText());
        TagTypeCombo.SetItemData(entry, ControlEngineTagType);
        TagTypeCombo.SetSelIndex(entry);
    }
    // Engines and items are listed before ShowTag runs, since it selects by text and can find only
    // entries that are there already.
    FillEngineCombo();
    const TQuelan200Tag* tag = EngineTag();
    // A tag that is not configured names no engine to list, so the project's lowest engine id
    // gives the first items.
    FillItemCombo(tag != nullptr && tag->IsConfigured() ? tag->engineId : LowestProjectEngineId());
    ShowTag();
}

void TDynAttrTagDialog::Refresh()
{
    if (GetHandle() == nullptr)
        return;
    // This path does not pass through InitDialog, so the notices are held back here by hand.
    SuppressNotices = true;
    // SetupWindow hides the picker's controls but leaves the tag line's mode alone. Without this
    // step a dialog in combo mode would stay in that mode with its combos hidden.
    LeaveInlinePicker();
    TagLabel.Show(SW_SHOW);
    SetupWindow();
    SuppressNotices = false;
}

void TDynAttrTagDialog::ShowTag()
{
    const TQuelan200Tag* tag = EngineTag();
    if (tag == nullptr)
        return;
    char text[TagTextLimit];
    TVantikString error("");
    if (!tag->FormatName(text, TagTextLimit, 0, &error))
        ShowBalloonAt(TagEdit, TagErrorCaption, error.GetText());
    TagEdit.SetText(text);
    // The picker follows the display text, not the tag's ids. A part missing from the text leaves
    // its combo as it stands.
    const TTagTextParts parts = SplitTagText(text);
    if (!parts.Engine.empty())
        EngineCombo.SetSelString(parts.Engine.c_str());
    if (!parts.Item.empty())
        ItemCombo.SetSelString(parts.Item.c_str());
    if (tag->fieldKind != 0 && !parts.Field.empty())
        FieldCombo.SetSelString(parts.Field.c_str());
}

void TDynAttrTagDialog::FillEngineCombo()
{
    EngineCombo.ClearList();
    AddProjectEngines(EngineCombo);
}

// A derived dialog's set-up applies its value kind right after the base
// listed the items, and the engine combo selects its engine again whenever
// it loses the focus: the list of an engine's items (thousands of them) is
// made again only when the engine or the allowed value types changed.
void TDynAttrTagDialog::FillItemCombo(int engineId)
{
    // A derived set-up that reaches here twice with engine 3 and the same types lists the items
    // once; a change of either one lists them anew.
    if (engineId == ListedEngineId && AllowedTypes == ListedTypes)
        return;
    ItemCombo.ClearList();
    ListedItemTypes.clear();
    // The key is void until the engine's lists are found. If the look-up fails for engine 3, the
    // next call compares 3 with -1 and tries again, rather than taking the empty list for that
    // engine's items.
    ListedEngineId = -1;
    const TStrategyTypeLists* lists = EngineTypeLists(engineId, Handle);
    if (lists == nullptr)
        return;
    ListedEngineId = engineId;
    ListedTypes = AllowedTypes;
    // The names listed, folded to lower case as the combo's exact search
    // ignores case; asking the combo itself costs a pass over every entry
    // for each item, and a sorted set a case-blind compare per step.
    const auto folded = [](const char* name) {
        std::string text(name);
        if (!text.empty())
            CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
        return text;
    };
    std::unordered_set<std::string> listed;
    std::vector<const TQuelan200Tag*> items;
    std::size_t characters = 0;
    // An item listed only through one of its fields is left out when an
    // item of its name is listed already.
    ForEachListedItem(*lists, AllowedTypes,
                      [&](const TQuelan200Tag& object, TItemListing how) {
                          // Names already listed hold back only an item that comes in through a
                          // field; a direct one is added even when its name repeats. The test sees
                          // just the names handed over so far, so the order of ForEachListedItem
                          // matters.
                          std::string name = folded(object.GetName());
                          if (how != TItemListing::Direct && listed.count(name) != 0)
                              return;
                          // One more for each name's terminating NUL, as the storage is asked for
                          // by size of text: names of 4 and 6 characters count as 5 + 7 = 12.
                          characters += name.size() + 1;
                          listed.insert(std::move(name));
                          items.push_back(&object);
                      });
    // Room for every entry at once rather than a little more every few.
    const owl::TListFill fill(ItemCombo);
    ItemCombo.SendMessage(CB_INITSTORAGE, WPARAM(items.size()), LPARAM(characters));
    for (const TQuelan200Tag* object : items) {
        const int entry = ItemCombo.AddString(object->GetName());
        // The combo answers the place it gave the entry, which need not be the end. Inserting the
        // type at the same place keeps both lists parallel: with types 7 and 9 listed, an item
        // landing at entry 1 puts its type between them. A negative answer means the entry was not
        // added, and no type is recorded.
        if (entry >= 0 && std::size_t(entry) <= ListedItemTypes.size())
            ListedItemTypes.insert(ListedItemTypes.begin() + entry, object->itemType);
    }
}

// A negative entry, as the combo answers when nothing is selected or found, is allowed and comes
// out as -1.
int TDynAttrTagDialog::ItemTypeAt(int entry) const
{
    return entry >= 0 && std::size_t(entry) < ListedItemTypes.size()
        ? ListedItemTypes[std::size_t(entry)]
        : -1;
}

// Also used to select the tag's item again when the engine is the same, as FillItemCombo then
// returns early. The item is sought by name, so choosing another engine selects an item of that
// name there too.
void TDynAttrTagDialog::OnEngineSelected()
{
    FillItemCombo(SelectedEntryData(EngineCombo));
    const TQuelan200Tag* tag = EngineTag();
    if (tag != nullptr && tag->IsConfigured())
        ItemCombo.SetSelString(tag->GetName());
}

void TDynAttrTagDialog::FillFieldCombo()
{
    FieldCombo.ClearList();
    // The combo is shown whatever the mode, which is why ApplyValueKind hides it again when the
    // tag line is in text mode.
    FieldCombo.Show(SW_SHOW);
    const TQuelan200Tag* tag = EngineTag();
    if (tag == nullptr)
        return;
    TQuelan200Tag copy;
    // The copy joins the tag's own field settings with the engine and item now picked, so the
    // fields of another item can be listed without touching the tag.
    copy.Assign(tag);
    copy.engineId = SelectedEntryData(EngineCombo);
    copy.itemType = ItemTypeAt(ItemCombo.GetSelIndex());
    // Zero marks the first fill since the value kind was applied. The picked type then counts as
    // unchanged, and the test below lets the tag's own field be selected.
    if (ListedItemType == 0)
        ListedItemType = copy.itemType;
    if (copy.engineId == -1 || copy.itemType == -1)
        return;
    AddTagFieldEntries(FieldCombo, copy);
    // The tag's field is carried over only while the item type stays the same, as another type has
    // its own fields. A configured tag under a changed type gets no selection here; a tag that is
    // not configured starts on the first field.
    if (copy.IsConfigured() && copy.itemType == ListedItemType) {
        // A field that is not in the list under its name is written into the edit part in its
        // entry form instead.
        const int entry = FieldCombo.FindStringExact(TagFieldName(copy.fieldKind).c_str());
        if (entry >= 0)
            FieldCombo.SetSelIndex(entry);
        else
            FieldCombo.SetText(
                FieldEntryText(copy, ValueKind.Get() == TTagValueKind::Discrete).c_str());
    } else if (!copy.IsConfigured() && FieldCombo.GetCount() > 0) {
        FieldCombo.SetSelIndex(0);
    }
    ListedItemType = copy.itemType;
}

void TDynAttrTagDialog::SetAllowedTypes(std::initializer_list<int> types)
{
    AllowedTypes.ClearAll();
    for (const int type : types)
        AllowedTypes.Set(type);
}

void TDynAttrTagDialog::AllowTypes(std::initializer_list<int> types)
{
    for (const int type : types)
        AllowedTypes.Set(type);
}

void TDynAttrTagDialog::AllowValueKindTypes()
{
    // Discrete allows integers beside the discrete types because one bit of an integer can serve
    // as the value; the label in ApplyValueKind says "Field / Bit" for that reason. A kind outside
    // the three allows no type, so no item qualifies.
    switch (ValueKind.Get()) {
        case TTagValueKind::Discrete:
            SetAllowedTypes({vtDiscrete, vtDiscreteNoToggle, vtInteger, vtIntegerTable});
            break;
        case TTagValueKind::CurrentValue:
            SetAllowedTypes({vtInteger, vtIntegerTable, vtFloat, vtFloatTable});
            break;
        case TTagValueKind::String:
            SetAllowedTypes({vtString, vtStringTable});
            break;
        default:
            AllowedTypes.ClearAll();
            break;
    }
}

void TDynAttrTagDialog::ApplyValueKind()
{
    // The types must change before OnEngineSelected, whose item list is rebuilt only if they
    // differ from those it was made with.
    AllowValueKindTypes();
    switch (ValueKind.Get()) {
        case TTagValueKind::Discrete:
            FieldLabel.SetText("Field / Bit");
            break;
        case TTagValueKind::CurrentValue:
            FieldLabel.SetText(BitInValueMode ? "Field/[Index]/Bit" : "Field / [Index]");
            break;
        case TTagValueKind::String:
            FieldLabel.SetText("Field / [Index]");
            break;
        default:
            break;
    }
    // Makes the next field fill count as the first one, so that the tag's field is selected again
    // under the new kind.
    ListedItemType = 0;
    OnEngineSelected();
    FillFieldCombo();
    if (TagEdit.GetMode() == TTagEdit::TextMode)
        FieldCombo.Show(SW_HIDE);
    NotifyOwnerChanged();
}

void TDynAttrTagDialog::ParseFieldText()
{
    // Reached from the browse button's focus, from OK and from ApplyFieldText, so it may be called
    // in text mode, where there is nothing to apply. The second test keeps a call that arrives
    // during a mode switch from starting another.
    if (TagEdit.GetMode() != TTagEdit::ComboMode || TagEdit.IsSwitching())
        return;
    // The mode is switched back before any check, so each return below, a refusal included, leaves
    // the dialog in text mode.
    TagEdit.ToggleMode();
    const std::string engineText = PickerEntryText(EngineCombo);
    const std::string itemText = PickerEntryText(ItemCombo);
    const std::string fieldText = PickerEntryText(FieldCombo);
    // A pick without an engine or an item counts as no edit. With the changed mark cleared,
    // CanClose does not check the line on its account.
    if (engineText.empty() || itemText.empty()) {
        TagEdit.ClearChanged();
        return;
    }
    TQuelan200Tag* tag = EngineTag();
    const int engineId = SelectedEntryData(EngineCombo);
    // The item is found by its text, not by the selection. The entry gives the item type, the type
    // gives the engine's list, and that list gives the strategy's own object.
    const int itemEntry = ItemCombo.FindStringExact(itemText.c_str());
    const int itemType = ItemTypeAt(itemEntry);
    const TStrategyTypeLists* lists = EngineTypeLists(engineId, Handle);
    const TTagList* list = lists != nullptr ? lists->FindTypeList(itemType) : nullptr;
    const TQuelan200Tag* object =
        list != nullptr ? list->TagListFindByName(itemText.c_str()) : nullptr;
    if (tag == nullptr || object == nullptr)
        return;

    // The inline picker offers no refresh group: the tag keeps its own.
    TQuelan200Tag entry;
    // Starts from the strategy's object, not from the old tag, so the index and bit have to come
    // from the field text.
    entry.Assign(object);
    entry.engineId = engineId;
    entry.refreshGroup = tag->refreshGroup;
    const bool bitEntries = ValueKind.Get() == TTagValueKind::Discrete || BitInValueMode;
    // A plain field name is only selected here, and its kind is read from the entry's data below.
    // An applied entry has already gone into the local tag.
    switch (ApplyFieldEntry(fieldText.c_str(), bitEntries, entry)) {
        case TFieldEntry::Refused:
            ShowInvalidTagChange();
            return;
        case TFieldEntry::FieldName:
            FieldCombo.SetSelString(fieldText.c_str());
            break;
        case TFieldEntry::Applied:
            break;
    }
    const int fieldKind = SelectedEntryData(FieldCombo);
    // Without a selected field the data is negative and the kind falls back to 0: -1 becomes 0,
    // while 3 stays 3.
    entry.fieldKind = fieldKind >= 0 ? fieldKind : 0;
    // The tag in the slot changes only here; the returns above leave it untouched.
    tag->Assign(&entry);

    char text[TTag::NameBufferSize];
    tag->GetName(text, nullptr);
    TagEdit.SetText(text);
    if (TAttributeListOwner* list = OpenAttributeList())
        list->PostRefresh(0);
}

// The dialog hides its own picker: several tag-bound dialogs may be open at
// once, and the browse of one leaves the others as they are.
void TDynAttrTagDialog::LeaveInlinePicker()
{
    // Callers may be in either mode, so the mode is set outright at the end, not toggled, and
    // nothing is read from the combos.
    TagEdit.ClearChanged();
    for (owl::TComboBox* combo : {&EngineCombo, &ItemCombo, &FieldCombo})
        combo->Show(SW_HIDE);
    TagEdit.Show(SW_SHOW);
    TagEdit.SetTextMode();
}

void TDynAttrTagDialog::CmBrowseTag()
{
    // The button's focus has already run ParseFieldText, so a complete entry is in the tag before
    // the rest of the picker is dropped.
    LeaveInlinePicker();
    const TQuelan200Tag* tag = EngineTag();
    if (SelectedEntryData(TagTypeCombo) == ControlEngineTagType && tag != nullptr) {
        // The picker edits a copy, so leaving it by Cancel keeps the slot as it is. On OK the copy
        // replaces the object itself and the old tag is destroyed: a pointer taken from the slot
        // earlier must not be used after that, and ShowTag fetches its own.
        auto copy = std::make_unique<TQuelan200Tag>();
        copy->Assign(tag);
        TTagDialog picker(this, copy.get(), &AllowedTypes, PickerOption1, PickerOption2,
                          RestrictedFields, 1, 0);
        if (picker.Execute() == IDOK)
            TagSlot = std::move(copy);
    }
    ShowTag();
    FocusControl(IDOK);
    if (TAttributeListOwner* list = OpenAttributeList())
        list->PostRefresh(0);
}

void TDynAttrTagDialog::OnTagTypeChanged()
{
    // Every tag reports the control-engine type; the slot's tag is kept
    // under it while another type's tag stands in the slot.
    const int current = ControlEngineTagType;
    // The move empties the slot, so a tag has to be put back before ShowTag reads it.
    TagCache[current] = std::move(TagSlot);
    const int selected = SelectedEntryData(TagTypeCombo);
    // A selection that gives no valid type falls back to the current one, and the tag just put in
    // the cache goes straight back into the slot.
    const int index = selected >= 0 && selected < TagTypeCount ? selected : current;
    if (!TagCache[index]) {
        if (index == ControlEngineTagType)
            TagCache[index] = std::make_unique<TQuelan200Tag>();
        else
            TagCache[index] = std::make_unique<TTag>();
    }
    TagSlot = std::move(TagCache[index]);
    ShowTag();
    NotifyOwnerChanged();
}

void TDynAttrTagDialog::OnItemKillFocus()
{
    // Text that matches an entry selects it; other text is wiped together with the selection.
    // ParseFieldText takes the empty item as no entry.
    if (ItemCombo.SetSelString(ItemCombo.GetText().c_str()) >= 0)
        return;
    ItemCombo.SetSelIndex(-1);
    ItemCombo.SetText("");
}

void TDynAttrTagDialog::OnEngineKillFocus()
{
    // An unknown name gives a negative index, which clears the selection. The items follow the
    // result either way, at little cost when the engine is unchanged.
    EngineCombo.SetSelIndex(EngineCombo.FindStringExact(EngineCombo.GetText().c_str()));
    OnEngineSelected();
}

void TDynAttrTagDialog::OnItemEditChange()
{
    // The fields listed belong to the item picked before. FillFieldCombo lists them again when the
    // field combo gets the focus.
    FieldCombo.ClearList();
    NotifyOwnerChanged();
}

// The cursor is set again while a list drops down over the dialog.
void TDynAttrTagDialog::OnComboDropDown() { SendMessage(WM_SETCURSOR, 0, 0); }

bool TDynAttrTagDialog::CanClose()
{
    // The first OK only applies the picker; the checks below run on the next one, against the text
    // that resulted.
    if (TagEdit.GetMode() == TTagEdit::ComboMode) {
        ParseFieldText();
        FocusControl(IDOK);
        return false;
    }
    bool accepted = true;
    const std::string text = TagEdit.GetText();
    if (IsBlankText(text.c_str())) {
        ShowBalloonAt(TagEdit, TStringResource(IDS_ENGINE_REQUIRED_TITLE).GetText(),
                      TStringResource(IDS_ENGINE_REQUIRED).GetText());
        FocusControl(IDE_TAG_LINE);
        accepted = false;
    }
    if (TagEdit.IsChanged()) {
        TagEdit.ClearChanged();
        if (!ValidateTagText(text.c_str()))
            return false;
        // ValidateTagText has just changed this tag in place, so the addresses are built after it,
        // from the accepted values.
        if (TQuelan200Tag* tag = EngineTag()) {
            const TController* engine = TagTextEngine(text.c_str());
            if (IsBlankText(tag->GetEngineName()) && engine != nullptr)
                tag->SetEngineName(engine->GetName());
            tag->BuildItemAddress();
            tag->BuildSecondaryItemAddress();
        }
    }
    // The base is asked only once the tag part has passed.
    return accepted && TMMIDialog::CanClose();
}

// Works in stages on a copy: engine, item name, field, index, bit, and then the strategy. Later
// stages read what earlier ones stored, so their order matters, and the slot's tag is assigned
// only after the last of them.
bool TDynAttrTagDialog::ValidateTagText(const char* text)
{
    const TQuelan200Tag* tag = EngineTag();
    // The item type comes from the tag, not from the text, and the parsing of name and index
    // depends on it. A tag without one cannot be checked.
    if (tag == nullptr || tag->objectId == TQuelan200Tag::NoIndex || tag->itemType == itNull) {
        ShowBalloonAt(BrowseButton, TagErrorCaption, TagNotSelectedText);
        return false;
    }
    int engineId = -1;
    if (!TagTextEngineId(text, engineId)) {
        ShowBalloonAt(TagEdit, TagErrorCaption, UnknownEngineNameText);
        return false;
    }
    const auto refuse = [this] {
        ShowInvalidTagChange();
        return false;
    };
    TQuelan200Tag copy;
    copy.Assign(tag);
    copy.engineId = engineId;
    copy.SetName(TagTextItemName(text, copy.itemType).c_str());
    int fieldKind = 0;
    if (!TagTextParseField(text, copy, RestrictedFields != 0, fieldKind))
        return refuse();
    copy.fieldKind = fieldKind;
    const TStrategyTypeLists* lists = EngineTypeLists(engineId, Handle);
    const TTagList* list = lists != nullptr ? lists->FindTypeList(copy.itemType) : nullptr;
    // Refuses only when the list is there and lacks the name; with no list for the type, the name
    // passes this stage.
    if (list != nullptr && list->TagListFindByName(copy.GetName()) == nullptr)
        return refuse();
    // An index the text cannot give is refused without a box of its own:
    // the picker's field entry has refused such numbers with its box.
    if (TagTextHasIndex(text, copy.itemType) && !TagTextParseIndex(text, copy))
        return false;
    if (!TagTextParseBit(text, copy))
        return refuse();
    // A range that runs backwards holds no element of the table.
    if (copy.rangeStart != TQuelan200Tag::NoIndex && copy.rangeCount < 1)
        return refuse();
    if (TStrategyMgr* manager = GetStrategyMgr()) {
        // Either of the two flags refuses the tag, and so does a tag that resolves to no index;
        // other flags let it pass. Without a strategy manager this stage is left out.
        const int flags = manager->RefreshTag(copy, Handle);
        if ((flags & (TStrategyMgr::NotFound | TStrategyMgr::OutsideTable)) != 0
            || manager->ResolveTag(copy) == TQuelan200Tag::NoIndex)
            return refuse();
    }
    if (!TagBitFitsItemType(copy))
        return refuse();
    EngineTag()->Assign(&copy);
    return true;
}

void TDynAttrTagDialog::ShowInvalidTagChange()
{
    ShowMessageBoxTextId(Handle, IDS_INVALID_TAG_CHANGE, InvalidTagChangeCaption,
                         MB_OK | MB_ICONSTOP);
}

void TDynAttrTagDialog::NotifyOwnerChanged()
{
    if (SuppressNotices)
        return;
    if (auto* owner = dynamic_cast<TAttributeListOwner*>(GetParentO())) {
        owner->MarkModified();
        owner->PostRefresh(owner->ShownPage());
    }
}

void TDynAttrTagDialog::OnTagEditModeChanged(int mode)
{
    // Entering combo mode has changed nothing yet, so only the return to the tag line is reported.
    if (mode == TTagEdit::TextMode)
        NotifyOwnerChanged();
}

LRESULT TDynAttrTagDialog::EvTagEditModeChanged(WPARAM mode, LPARAM)
{
    OnTagEditModeChanged(static_cast<int>(mode));
    return 0;
}

LRESULT TDynAttrTagDialog::ShowEngineIdDiagnostic(WPARAM, LPARAM)
{
    const TQuelan200Tag* tag = EngineTag();
    if (!AreDiagnosticKeysHeld() || tag == nullptr)
        return 0;
    char name[TTag::NameBufferSize];
    tag->GetName(name, nullptr);
    // The fixed words take 23 characters and the number at most 11, so 64 more than a full name is
    // enough.
    char text[TTag::NameBufferSize + 64];
    std::snprintf(text, sizeof text, "Control engine for\n%s\nis %ld", name,
                  static_cast<long>(tag->engineId));
    ShowMessageBox(Handle, text, "Tag Control Engine ID", MB_OK);
    return 0;
}

// An error balloon with a close button and no time-out that follows the
// dialog when it moves.
void TDynAttrTagDialog::ShowBalloonAt(HWND control, const char* title, const char* text) const
{
    CXBalloonMsg::Show(title, text, control, Handle, owl::TModule::Program(), TTI_ERROR, true, 0,
                       nullptr, CXBalloonMsg::TrackParent);
}
