/*
 * Builds a tag from a chosen control engine, item type, item and field, plus a typed element, bit
 * or range, writing straight into the caller's tag, Edited. A selection handler changes Edited and
 * calls UpdateControls, which compares it with Working, the tag as last shown, and refreshes the
 * lists from the level that changed downwards. Resolved says whether Edited names an item that OK
 * may accept, and is worked out again on each UpdateControls. Allowed holds the value types that
 * filter what is offered. On OK the edits are checked in a fixed order, as later checks use what
 * earlier ones stored.
 */
#include "dialogs/tags/TagDialog.h"

#include "dialogs/tags/TagSelectionModes.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/tags/TagDialogIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "tags/TypeListCache.h"
#include "tags/UnitTable.h"
#include "ui/EditReaders.h"
#include "ui/InputChecks.h"
#include "ui/ListItemData.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// A tag written to this object is written to the one below it instead.
constexpr int WrittenObjectId = 2147483640;
constexpr int WrittenObjectIdRemapped = 2147483636;
// The scratchpad tables whose elements run 1024..10239: their object id
// plus module number.
constexpr std::int64_t ExtendedScratchpadIds[] = {2147482607, 2147480559};
constexpr unsigned long ExtendedScratchpadFirst = 1024;
// One past the last element: the highest index accepted is 10239, and a range starting at 1024 may
// hold 10240 - 1024 = 9216 elements.
constexpr unsigned long ExtendedScratchpadEnd = 10240;
// A high-density digital module has this many modules and the points of
// one, and its field is one of the first few kinds.
constexpr unsigned long LastHdModule = 15;
// FillFieldCombo resets a module's field kind outside 0..7 to tmNull, so that the default field is
// chosen instead.
constexpr int LastHdModulesField = 7;
constexpr int CountsField = 3;
constexpr int ReadClearCounterField = 110;
constexpr int ChartStateField = 69;

// How many characters of each edit are read on OK.
constexpr int IndexChars = 11;
constexpr int BitChars = 6;

// Help topics of the controls.
constexpr int EngineHelp = 87042;
constexpr int ItemTypeHelp = 87043;
constexpr int ItemNameHelp = 87044;
constexpr int IndexHelp = 87045;
constexpr int RefreshHelp = 87046;
constexpr int DialogHelp = 87047;

bool OneOf(int value, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), value) != codes.end();
}

// Both ends belong to the range: In(27, 15, 27) is true.
bool In(int value, int first, int last) { return value >= first && value <= last; }

// The item type list is filled with this text and searched for it again by exact match, so both
// uses must go through here.
std::string ItemTypeText(int type) { return TStringResource(ItemTypeNameId(type)).GetText(); }

bool IsBlank(const owl::TEdit& edit) { return IsBlankText(edit.GetText().c_str()); }

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TTagDialog, TMMIDialog)
    EV_LBN_SELCHANGE(IDL_TAG_ENGINES, OnEngineListSelected),
    EV_LBN_SELCHANGE(IDL_TAG_ITEM_TYPES, OnItemTypeListSelected),
    EV_LBN_SELCHANGE(IDL_TAG_ITEM_NAMES, OnItemNameSelected),
    EV_CBN_SELCHANGE(IDC_TAG_FIELD, OnFieldSelected),
    EV_CBN_SELCHANGE(IDC_TAG_REFRESH, OnRefreshGroupSelected),
    EV_EN_CHANGE(IDE_TAG_ELEMENT, OnElementChanged),
    EV_EN_CHANGE(IDE_TAG_BIT, OnBitChanged),
    EV_EN_CHANGE(IDE_TAG_START, OnStartChanged),
    EV_EN_CHANGE(IDE_TAG_COUNT, OnCountChanged),
END_RESPONSE_TABLE;
// clang-format on

TTagDialog::TTagDialog(owl::TWindow* parent, TQuelan200Tag* editedTag, TIndexBitSet* allowedTypes,
                       int noRefreshGroup, int rangesAllowed, int, int offerInteger64Table,
                       int lockTableElement)
    : TMMIDialog(parent, IDD_TAG_DIALOG), Allowed(allowedTypes), Engines(this, IDL_TAG_ENGINES),
      ItemTypes(this, IDL_TAG_ITEM_TYPES), ItemNames(this, IDL_TAG_ITEM_NAMES),
      Bit(this, IDE_TAG_BIT, 11), RefreshLabel(this, IDT_TAG_REFRESH),
      RefreshGroups(this, IDC_TAG_REFRESH), Element(this, IDE_TAG_ELEMENT, 8),
      Fields(this, IDC_TAG_FIELD, 40), StartIndex(this, IDE_TAG_START, 8),
      ElementCount(this, IDE_TAG_COUNT, 8), BitLabel(this, IDT_TAG_BIT),
      ElementLabel(this, IDT_TAG_ELEMENT), Working(std::make_unique<TQuelan200Tag>()),
      Edited(editedTag), NoRefreshGroup(noRefreshGroup != 0), RangesAllowed(rangesAllowed != 0),
      WriteModeOnOpen(WriteMode), OfferInteger64Table(offerInteger64Table != 0),
      LockTableElement(lockTableElement != 0)
{
    // An item type may list thousands of items.
    ItemNames.SetRouted(false);
    // The order of the tests decides for a set with several types: one holding both vtFloat and
    // vtDiscrete becomes a value selection, and DiscreteSelection stays false.
    DiscreteSelection = false;
    if (Allowed->IsSet(vtFloat)) {
        SetCaption("Value Tag Selection");
        ValueSelection = true;
    } else if (Allowed->IsSet(vtDiscrete)) {
        SetCaption("Discrete Tag Selection");
        DiscreteSelection = true;
    } else if (Allowed->IsSet(vtString)) {
        SetCaption("String Tag Selection");
    }
}

// Defined here, where TQuelan200Tag is a complete type, as deleting the tags held by unique_ptr
// requires.
TTagDialog::~TTagDialog() = default;

int TTagDialog::GetHelpContextId(int controlId) const
{
    switch (controlId) {
        case IDL_TAG_ENGINES:
            return EngineHelp;
        case IDL_TAG_ITEM_TYPES:
            return ItemTypeHelp;
        case IDL_TAG_ITEM_NAMES:
            return ItemNameHelp;
        case IDT_TAG_REFRESH:
        case IDC_TAG_REFRESH:
            return RefreshHelp;
        case IDE_TAG_BIT:
        case IDE_TAG_ELEMENT:
        case IDC_TAG_FIELD:
            return IndexHelp;
        // The start and count edits have no topic of their own and end up here with the rest of
        // the dialog.
        default:
            return DialogHelp;
    }
}

void TTagDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    // The caption is searched as well as the allowed types, so a dialog titled with "Value" counts
    // as a value selection even when vtFloat was not allowed.
    if (GetCaption().find("Value") != std::string::npos)
        ValueSelection = true;
    // Must come before the lists are filled: Resolved decides below whether the caller's tag is
    // shown or a lone engine is chosen.
    CheckTagOnOpen();
    if (const TControllerList* engines = GetControllerList())
        engines->ForEach(
            [](TController* engine, void* list) {
                // The callback captures nothing, so the list box travels through the void pointer
                // argument.
                static_cast<owl::TListBox*>(list)->AddString(engine->GetName());
            },
            &Engines);
    FitListWidth(Engines);
    if (Resolved || Engines.GetCount() != 1) {
        UpdateControls();
    } else {
        // With a single engine and no usable tag the engine is chosen for the user. Selecting by
        // code sends no LBN_SELCHANGE, so the handler is called directly.
        Engines.SetSelIndex(0);
        OnEngineListSelected();
    }
    // Only after UpdateControls, since building the lists for a new engine or item type clears the
    // index edits.
    if (Resolved)
        ShowTagValues();
    // Without a refresh group the combo stays empty and grey; the group already in the tag is left
    // as it is.
    if (NoRefreshGroup) {
        EnableWindow(RefreshLabel.GetHandle(), FALSE);
        EnableWindow(RefreshGroups.GetHandle(), FALSE);
    } else {
        FillRefreshGroupCombo();
    }
    // The item addresses built from here on see the strategies as they are
    // now.
    if (TTypeListCache* cache = GetTypeListCache())
        cache->Clear();
}

// Decides Resolved for the tag as it stands. High-density modules and a tag named Scratchpad count
// as resolved without a look at the strategy; a tag lacking an engine, item type or object is
// unresolved without a message. It runs on every UpdateControls, not just when the dialog opens.
void TTagDialog::CheckTagOnOpen()
{
    Resolved = Edited->itemType == itHighDensityDigitalModules
        || std::strcmp(Edited->GetName(), "Scratchpad") == 0;
    if (Resolved || Edited->engineId == TQuelan200Tag::NoIndex || Edited->itemType == itNull
        || Edited->objectId == TQuelan200Tag::NoIndex)
        return;
    const TControllerList* engines = GetControllerList();
    if (engines == nullptr || engines->FindById(Edited->engineId) == nullptr) {
        char text[96];
        std::snprintf(text, sizeof text,
                      "Tag's control engine ID, %d, invalid.\nTag will be cleared.",
                      Edited->engineId);
        ShowMessageBox(Handle, text, "Tag Error", MB_ICONEXCLAMATION);
        // Assigning a newly made tag puts every part that Assign copies back to its initial value,
        // so the dialog goes on as if no tag had been given.
        const TQuelan200Tag unbound;
        Edited->Assign(&unbound);
        return;
    }
    // A tag the last check left as it found it, and unchanged since, meets
    // the same answer again, and its report was shown: the strategy file's
    // stamp is not read once more for it.
    if (LastChecked != nullptr && LastChecked->IsEqual(*Edited)) {
        Resolved = LastCheckResolved;
        return;
    }
    // The old answer is dropped first, and a new one is kept only when the check did not alter the
    // tag. If it did, for instance by refreshing the name, the altered tag is checked afresh next
    // time.
    LastChecked.reset();
    auto before = std::make_unique<TQuelan200Tag>();
    before->Assign(Edited);
    CheckTagInStrategy();
    if (before->IsEqual(*Edited)) {
        LastChecked = std::move(before);
        LastCheckResolved = Resolved;
    }
}

// Turns the flags returned by RefreshTag into Resolved and at most one message. Resolved is false
// on entry, so the NotFound branch can leave it alone.
void TTagDialog::CheckTagInStrategy()
{
    TStrategyMgr* strategies = GetStrategyMgr();
    // Having no strategy manager is treated like a tag that was not found.
    const int changes = strategies != nullptr ? strategies->RefreshTag(*Edited, Handle)
                                              : int(TStrategyMgr::NotFound);
    if (changes == 0) {
        Resolved = true;
        return;
    }
    if ((changes & TStrategyMgr::NotFound) != 0) {
        char name[TTag::NameBufferSize] = {};
        Edited->GetTypedName(name, nullptr);
        const std::string text =
            std::string(TStringResource(IDS_TAG_NO_LONGER_EXISTS).GetText()) + "\n" + name;
        ReportTagProblem(text, IDS_TAG_UNABLE_TO_LOCATE, MB_OK);
        return;
    }
    std::string text;
    // Several flags may be set together; their texts are joined in one message with a blank line
    // between them.
    const auto add = [&text](int id) {
        if (!text.empty())
            text += "\n\n";
        text += TStringResource(id).GetText();
    };
    if ((changes & TStrategyMgr::RefreshedName) != 0) {
        add(IDS_TAG_NAME_CHANGED);
        Resolved = true;
    }
    if ((changes & TStrategyMgr::RefreshedTableLength) != 0) {
        add(IDS_TAG_TABLE_LENGTH_CHANGED);
        Resolved = true;
    }
    // Tested last so that it overrules the two cases above: a table whose length changed and no
    // longer holds the element reports both texts and ends unresolved.
    if ((changes & TStrategyMgr::OutsideTable) != 0) {
        add(IDS_TAG_OUTSIDE_TABLE);
        Resolved = false;
    }
    if (!text.empty())
        ReportTagProblem(text, IDS_TAG_CHANGED, MB_ICONEXCLAMATION);
}

// Shows a report unless it repeats the one before it. The check runs again with each selection,
// and the user would otherwise have to dismiss the same box every time. A different text replaces
// the remembered one, after which the earlier report can appear again.
void TTagDialog::ReportTagProblem(const std::string& text, int captionId, UINT style)
{
    if (text == LastTagReport)
        return;
    LastTagReport = text;
    ShowMessageBoxCaptionId(Handle, text.c_str(), captionId, style);
}

// Works from engine to item type to item. OnEngineChanged and OnItemTypeChanged reset the levels
// of Working below their own, so a change higher up makes the comparisons further down see a
// difference too: after a new engine Working has itNull, and an item type in Edited then triggers
// OnItemTypeChanged.
void TTagDialog::UpdateControls()
{
    // Comes first because the check may clear or refresh Edited, and the comparisons below must
    // see the result.
    CheckTagOnOpen();
    if (Edited->engineId != Working->engineId)
        OnEngineChanged();
    // When nothing is resolved and no type is selected, the first type listed is taken. Working
    // then still has another type, so the next step fills the item names for it.
    if (!Resolved && ItemTypes.GetCount() > 0 && ItemTypes.GetSelIndex() < 0) {
        ItemTypes.SetSelIndex(0);
        Edited->itemType = ItemTypeFromName(ItemTypes.GetString(0).c_str());
    }
    // A pointer item chosen under its plain type differs from Working by just the offset; that is
    // not a new type, and the item list stays as it is. TypeLists must not be null here, since
    // FillItemNameList uses it untested.
    if (Edited->itemType != Working->itemType
        && Edited->itemType != Working->itemType + PointerItemTypeOffset && TypeLists != nullptr)
        OnItemTypeChanged();
    // Shows an item that did not come from a click in the list, such as the tag the dialog was
    // opened with.
    if (Edited->objectId != Working->objectId && Resolved)
        ItemNames.SetSelIndex(ItemNames.FindStringExact(Edited->GetName()));
    // Tested beside Resolved because the item type may have been set a few lines above, after
    // Resolved was worked out.
    const bool highDensity = Edited->itemType == itHighDensityDigitalModules;
    if ((Resolved || highDensity) && Edited->HasSelectableFields() != 0) {
        // The combo is enabled again only when it has a field to offer and, for high-density
        // modules, when there are item names to go with it.
        EnableWindow(Fields.GetHandle(), FALSE);
        FillFieldCombo();
        if (Fields.GetCount() > 0 && (!highDensity || ItemNames.GetCount() > 0))
            EnableWindow(Fields.GetHandle(), TRUE);
    }
    SelectRefreshGroup();
    // A resolved tag that produced no lists gives way to the first engine. The nested
    // UpdateControls finishes before the Assign below, which then copies whatever state it left.
    if (Resolved && ItemTypes.GetCount() == 0 && ItemNames.GetCount() == 0) {
        Engines.SetSelIndex(0);
        OnEngineListSelected();
    }
    // From here on Working equals Edited, so the next call acts only on what a handler changes in
    // between.
    Working->Assign(Edited);
}

// Empties everything that belonged to the old engine and loads the type lists of the new one.
// ItemNames and Items are cleared together because a position in one is used as the index into the
// other.
void TTagDialog::OnEngineChanged()
{
    Working->itemType = itNull;
    Working->objectId = TQuelan200Tag::NoIndex;
    Working->fieldKind = tmNull;
    ItemTypes.ClearList();
    ItemNames.ClearList();
    Items.clear();
    Fields.ClearList();
    ClearIndexEdits();
    EnableWindow(Fields.GetHandle(), FALSE);
    const TControllerList* engines = GetControllerList();
    const TController* engine = engines != nullptr ? engines->FindById(Edited->engineId) : nullptr;
    // Needed just for a tag that was already resolved; after a click the list has its selection.
    if (Resolved && engine != nullptr)
        Engines.SetSelIndex(Engines.FindStringExact(engine->GetName()));
    // Reset before the early return, so that no lists of the previous engine remain when the tag
    // has no engine.
    TypeLists = nullptr;
    if (Edited->engineId == TQuelan200Tag::NoIndex)
        return;
    if (TStrategyMgr* strategies = GetStrategyMgr())
        TypeLists = strategies->GetTypeLists(Edited->engineId, Handle, true, false);
    if (TypeLists != nullptr)
        FillItemTypeList();
}

// Refills the item names for the type in Edited. Allowed has to be final before FillItemNameList
// runs, because the items are filtered by it.
void TTagDialog::OnItemTypeChanged()
{
    Working->objectId = TQuelan200Tag::NoIndex;
    Working->fieldKind = tmNull;
    ItemNames.ClearList();
    Items.clear();
    Fields.ClearList();
    ClearIndexEdits();
    if (Resolved)
        ItemTypes.SetSelIndex(ItemTypes.FindStringExact(ItemTypeText(Edited->itemType).c_str()));
    if (Edited->itemType != itNull) {
        if (ReadClearMode) {
            // The read-and-clear choice replaces the allowed types with these four, whatever the
            // caller had put in the set.
            Allowed->ClearAll();
            for (const int type : {vtIoPoint, vtInteger, vtDiscrete, vtFloat})
                Allowed->Set(type);
        }
        AllowHighDensityDiscretes();
        FillItemNameList();
    }
    if (Edited->itemType == itHighDensityDigitalModules) {
        // The object id counts down from the base while the unit id is the module number itself:
        // module 2 gets HdModulesIdBase - 2 and unit id 2. A negative result means the name
        // belongs to no module, and the ids stay unchanged.
        if (const int module = GetUnitTable().FindHdModule(Edited->GetName()); module >= 0) {
            Edited->objectId = HdModulesIdBase - module;
            Edited->unitId = module;
        }
    }
    // A single item leaves nothing to choose, so it is taken at once; SelectItemFromList also sets
    // Resolved for the rest of this update.
    if (ItemNames.GetCount() == 1 && !Resolved) {
        ItemNames.SetSelIndex(0);
        SelectItemFromList();
    }
    SetIndexLabels();
    EnableEditsByItemType();
}

// Offers the types that have at least one suitable object. A type is left out when it has no list,
// no first object, or a first object with a negative id.
void TTagDialog::FillItemTypeList()
{
    for (int type = FirstItemType(); type <= LastItemType(); ++type) {
        if ((type == itInteger64Table && !OfferInteger64Table)
            || (type == itChart && (DiscreteWriteMode || DiscreteSelection)))
            continue;
        const TTagList* list = TypeLists->FindTypeList(type);
        const auto* first =
            list != nullptr ? static_cast<const TQuelan200Tag*>(list->At(0)) : nullptr;
        if (first != nullptr && first->objectId >= 0 && ListsItemType(type, *first))
            ItemTypes.AddString(ItemTypeText(type).c_str());
    }
    FitListWidth(ItemTypes);
}

// Whether an item type is offered, judged by the first object of its list.
bool TTagDialog::ListsItemType(int type, const TQuelan200Tag& first) const
{
    // In this mode the one field to be read and cleared decides, not the value types: the object
    // must offer it. The two digital module types are left out unless that field is CountsField.
    if (ReadClearMode) {
        TIndexBitSet offered;
        int defaultField = 0;
        first.GetAllowedFields(offered, defaultField, WriteModeOnOpen);
        return offered.IsSet(ReadClearField)
            && (ReadClearField == CountsField
                || !OneOf(type, {itHighDensityDigitalModules, itAnalogDigitalIoUnit}));
    }
    // The object's own value fits, so no field is needed. When writing, the analog input points
    // and types 15 to 27 are still refused.
    if (Allows(first))
        return !(WriteModeOnOpen && (type == itAnalogInputPoint || In(type, 15, 27)));
    if (first.HasSelectableFields() == 0)
        return false;
    if (DiscreteSelection && (In(type, 18, 21) || In(type, 24, 27) || type == itChart))
        return false;
    // Starts at 16, not 15 as above: type 15 can still be offered for writing through one of its
    // fields.
    if (WriteModeOnOpen && (type == itAnalogInputPoint || In(type, 16, 27)))
        return false;
    // A negative result means that no field has an allowed value type.
    return first.FirstFieldOfType(*Allowed, WriteModeOnOpen) >= 0;
}

// Lists each object that fits by itself or through a field. Items gets its entry in step with the
// list box, so entry 4 of ItemNames is Items[4]; this holds only while the list box keeps the
// order of insertion.
void TTagDialog::FillItemNameList()
{
    const TTagList* list = TypeLists->FindTypeList(Edited->itemType);
    if (list == nullptr)
        return;
    {
        const owl::TListFill fill(ItemNames);
        for (std::size_t i = 0; i < list->Count(); ++i) {
            const auto* object = static_cast<const TQuelan200Tag*>(list->At(i));
            if (object == nullptr)
                continue;
            const bool accepted = Allows(*object);
            // -1 records that the object's own field is right. Otherwise the first fitting field
            // is stored, and SelectItemFromList puts it into the tag.
            const int field = accepted ? -1 : object->FirstFieldOfType(*Allowed, WriteModeOnOpen);
            if (!accepted && field < 0)
                continue;
            // A negative result means the list box took no entry. Stopping before the push_back
            // keeps the two lists the same length.
            if (ItemNames.AddString(object->GetName()) < 0)
                break;
            Items.push_back({object, field});
        }
    }
    FitListWidth(ItemNames);
}

// Copies the chosen object into Edited. A position outside Items, including the -1 of no
// selection, changes nothing.
void TTagDialog::SelectItemFromList()
{
    const int entry = ItemNames.GetSelIndex();
    if (entry < 0 || std::size_t(entry) >= Items.size())
        return;
    const TListedItem& item = Items[std::size_t(entry)];
    // Choosing the item already shown must not copy it again, or the field picked since would be
    // lost.
    if (Working->objectId != item.Object->objectId) {
        // The engine and refresh group were chosen in the dialog, so they are saved and put back
        // around the copy of the listed object.
        const int engineId = Edited->engineId;
        const int refreshGroup = Edited->refreshGroup;
        Edited->Assign(item.Object);
        Edited->engineId = engineId;
        Edited->refreshGroup = refreshGroup;
        if (item.FieldKind >= 0)
            Edited->fieldKind = item.FieldKind;
    }
    Resolved = true;
}

// Fills the combo with the fields that suit the selection and picks one. Each entry carries its
// field number as item data, since positions shift with the fields left out.
void TTagDialog::FillFieldCombo()
{
    Fields.ClearList();
    const bool highDensity = Edited->itemType == itHighDensityDigitalModules;
    if (highDensity && !In(Edited->fieldKind, 0, LastHdModulesField))
        Edited->fieldKind = tmNull;
    int defaultField = 0;
    const std::vector<int> offered = Edited->OfferedFields(WriteModeOnOpen, &defaultField);
    const int remembered = Edited->fieldKind;
    const auto add = [this](int field) {
        const int entry = Fields.AddString(TStringResource(TagMemberKindStringId(field)).GetText());
        if (entry >= 0)
            Fields.SetItemData(entry, field);
    };
    // Only one field can be offered here, and the tag is set to it even when the object does not
    // list it.
    if (ReadClearMode) {
        if (std::find(offered.begin(), offered.end(), ReadClearField) != offered.end())
            add(ReadClearField);
        Edited->fieldKind = ReadClearField;
    } else {
        for (const int field : offered)
            if (Allows(*Edited, field) && !SkipsField(field))
                add(field);
        Edited->fieldKind = remembered;
    }
    // Without a resolved item the fields are listed but none is selected.
    if (!Resolved || Fields.GetCount() == 0)
        return;
    int entry = -1;
    if (Edited->fieldKind == tmNull) {
        // A tag with no field gets the default one if it is listed, else the first entry: with
        // fields 1, 5 and 7 listed, a default of 5 selects entry 1 and a default of 9 selects
        // entry 0. The choice is stored in the tag at once.
        entry = 0;
        for (int i = 0; i < Fields.GetCount(); ++i)
            if (Fields.GetItemData(i) == defaultField)
                entry = i;
        Edited->fieldKind = static_cast<int>(Fields.GetItemData(entry));
    } else if (ReadClearMode) {
        entry = 0;
    } else {
        // When the tag's field is not among those offered, entry stays -1 and the combo shows no
        // selection, while the tag keeps its field.
        for (int i = 0; i < Fields.GetCount() && entry < 0; ++i)
            if (Fields.GetItemData(i) == Edited->fieldKind)
                entry = i;
    }
    Fields.SetSelIndex(entry);
}

// Drops fields whose value type is allowed but which do not suit the kind of selection. The tests
// run from general to particular and the first that applies gives the answer.
bool TTagDialog::SkipsField(int field) const
{
    const bool highDensity = Edited->itemType == itHighDensityDigitalModules;
    if (DiscreteSelection && OneOf(field, {3, 4, 5, 8, 9, 10, 11, 12, 13, 118, 121, 122, 130}))
        return true;
    if (DiscreteWriteMode && field == ReadClearCounterField)
        return true;
    // When reading a chart, its state is the one field kept.
    if (Edited->itemType == itChart && !WriteModeOnOpen)
        return field != ChartStateField;
    if (WriteModeOnOpen) {
        if (highDensity && !DiscreteWriteMode && OneOf(field, {3, 6, 7, 118, 119, 120}))
            return true;
        if (DiscreteWriteMode && OneOf(field, {3, 6, 7}))
            return true;
        if (OneOf(field, {96, 97}))
            return true;
        return field == CountsField && !(DiscreteWriteMode && !ValueSelection);
    }
    // Reading modules: a value selection keeps field 3 but drops 121 and 122, and other selections
    // do the reverse here. For a discrete selection the first test has already dropped all three.
    if (highDensity)
        return ValueSelection ? OneOf(field, {118, 119, 120, 121, 122})
                              : OneOf(field, {3, 118, 119, 120});
    return false;
}

void TTagDialog::SetIndexLabels()
{
    const int type = Edited->itemType;
    if (OneOf(type,
              {itHighDensityDigitalModules, itHighDensityAnalogInput, itHighDensityAnalogOutput})) {
        BitLabel.SetText("Point:");
        ElementLabel.SetText("Module:");
        return;
    }
    // These six types take bits 0 to 63. CheckBit uses the same codes for its limit, so a change
    // to one list must be made in the other as well.
    BitLabel.SetText(OneOf(type, {44, 45, 47, 300, 301, 303}) ? "&Bit (0-63):" : "&Bit (0-31):");
    ElementLabel.SetText("&Element:");
}

// Sets which edits are open for a newly chosen item type, before anything is typed. The change
// handlers then open and close them as the user types, since an element or bit excludes a range.
void TTagDialog::EnableEditsByItemType()
{
    const auto enable = [](owl::TWindow& edit, bool on) {
        EnableWindow(edit.GetHandle(), on ? TRUE : FALSE);
    };
    const bool bitChoice = DiscreteSelection || BitInValueMode;
    const bool listed = ItemNames.GetCount() > 0;
    bool bit = false;
    bool element = false;
    bool range = false;
    switch (BaseItemType(Edited->itemType)) {
        case itInteger:
        case itInteger64:
            bit = bitChoice;
            break;
        case itIntegerTable:
        case itScratchpadIntegerTable:
            bit = bitChoice;
            element = !LockTableElement;
            range = RangesAllowed;
            break;
        case itInteger64Table:
            bit = bitChoice;
            element = !LockTableElement;
            // Here the range depends on the kind of selection, not on RangesAllowed as for the
            // other tables.
            range = !DiscreteSelection;
            break;
        case itFloatTable:
        case itScratchpadFloatTable:
        case itStringTable:
        case itScratchpadStringTable:
            element = !LockTableElement;
            range = RangesAllowed;
            break;
        case itHighDensityDigitalModules:
        case itHighDensityAnalogInput:
        case itHighDensityAnalogOutput:
            // Module and point mean nothing until there is an item name to apply them to.
            bit = listed;
            element = listed;
            break;
        case itScratchpadBit:
            bit = listed;
            break;
        case itConfigurationStatusInformation:
            bit = !ValueSelection;
            break;
        default:
            break;
    }
    enable(Bit, bit);
    enable(Element, element);
    enable(StartIndex, range);
    enable(ElementCount, range);
}

// Numbers typed for one item must not carry over to the next. EnableEditsByItemType later opens
// the edits that the new item type uses.
void TTagDialog::ClearIndexEdits()
{
    for (owl::TEdit* edit : {&Element, &Bit, &StartIndex, &ElementCount}) {
        edit->Clear();
        EnableWindow(edit->GetHandle(), FALSE);
    }
}

// Reduces the tag to an engine and an item type, keeping the refresh group. The handlers call it
// when the user picks another engine or type, so that no object, field or index of the old choice
// survives.
void TTagDialog::Unbind(int engineId, int itemType)
{
    TQuelan200Tag unbound;
    unbound.engineId = engineId;
    unbound.itemType = itemType;
    unbound.refreshGroup = Edited->refreshGroup;
    Edited->Assign(&unbound);
}

void TTagDialog::ShowTagValues()
{
    char text[16];
    // NoIndex and NoBit mean that no value is set; such an edit is left blank instead of showing
    // the marker.
    if (Edited->elementIndex != TQuelan200Tag::NoIndex) {
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(Edited->elementIndex));
        Element.SetText(text);
    }
    if (Edited->bitIndex != TQuelan200Tag::NoBit) {
        std::snprintf(text, sizeof text, "%d", Edited->bitIndex);
        Bit.SetText(text);
    }
    // A range is shown only when both of its parts are set.
    if (Edited->rangeStart != TQuelan200Tag::NoIndex
        && Edited->rangeCount != TQuelan200Tag::NoIndex) {
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(Edited->rangeStart));
        StartIndex.SetText(text);
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(Edited->rangeCount));
        ElementCount.SetText(text);
    }
    if (Edited->fieldKind != tmNull)
        for (int i = 0; i < Fields.GetCount(); ++i)
            if (Fields.GetItemData(i) == Edited->fieldKind)
                Fields.SetSelIndex(i);
}

void TTagDialog::FillRefreshGroupCombo()
{
    FillRefreshGroupList(RefreshGroups);
    SelectRefreshGroup();
}

void TTagDialog::SelectRefreshGroup() { SelectItemData(RefreshGroups, Edited->refreshGroup); }

// Sets how far the list can scroll sideways. With a client width of 200 and a thumb of 17 the
// extent starts at 200 - 17 - 50 = 133; a widest text of 180 raises it to 180 + 17 + 5 = 202,
// which is wider than the box and makes scrolling possible. Short texts leave it below the width.
void TTagDialog::FitListWidth(owl::TListBox& list) const
{
    RECT client{};
    GetClientRect(list.GetHandle(), &client);
    const int thumb = GetSystemMetrics(SM_CYVTHUMB);
    int extent = client.right - thumb - 50;
    const HDC dc = GetDC(list.GetHandle());
    // A fresh device context has the system font, so the list's own font must be selected for the
    // widths to be right. The previous font is put back before the context is released.
    const HGDIOBJ font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(list.SendMessage(WM_GETFONT)));
    int widest = 0;
    char text[256];
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i) {
        const LRESULT length = list.SendMessage(LB_GETTEXTLEN, i);
        // LB_GETTEXT takes no buffer size. A text of up to 255 characters fits with its
        // terminating null; longer ones are not measured.
        if (length <= 0 || length >= LRESULT(sizeof text))
            continue;
        list.SendMessage(LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        SIZE size{};
        GetTextExtentPoint32A(dc, text, static_cast<int>(length), &size);
        widest = std::max(widest, int(size.cx));
    }
    SelectObject(dc, font);
    ReleaseDC(list.GetHandle(), dc);
    extent = std::max(extent, widest + thumb + 5);
    list.SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(std::max(extent, 0)));
}

// Lets a value selection reach the discrete points of high-density modules. It goes by the caption
// and the text of the selected type, adds to the caller's set, and must run before that set is
// used to filter items.
void TTagDialog::AllowHighDensityDiscretes()
{
    const int entry = ItemTypes.GetSelIndex();
    if (GetCaption().find("Value Tag") == std::string::npos || entry < 0
        || ItemTypes.GetString(entry).find("High Density") == std::string::npos)
        return;
    Allowed->Set(vtDiscreteNoToggle);
    Allowed->Set(vtDiscrete);
}

// Asks for the value type the object would have with the given field, so a field can be tried
// without changing the tag.
bool TTagDialog::Allows(const TQuelan200Tag& object, int field) const
{
    return Allowed->IsSet(object.ValueTypeWithField(field));
}

bool TTagDialog::Allows(const TQuelan200Tag& object) const
{
    return Allows(object, object.fieldKind);
}

void TTagDialog::OnEngineListSelected()
{
    const int entry = Engines.GetSelIndex();
    const TControllerList* engines = GetControllerList();
    const TController* engine = entry >= 0 && engines != nullptr
        ? engines->FindByName(Engines.GetString(entry).c_str())
        : nullptr;
    if (engine == nullptr)
        return;
    // Compared with Working, the engine last shown: clicking the same engine again keeps the item
    // already chosen.
    if (engine->GetId() != Working->engineId)
        Unbind(engine->GetId(), itNull);
    UpdateControls();
}

void TTagDialog::OnItemTypeListSelected()
{
    const int entry = ItemTypes.GetSelIndex();
    if (entry < 0)
        return;
    const int type = ItemTypeFromName(ItemTypes.GetString(entry).c_str());
    // Done before UpdateControls, whose filling of the item names depends on the allowed types.
    AllowHighDensityDiscretes();
    if (type != Working->itemType)
        Unbind(Edited->engineId, type);
    UpdateControls();
}

void TTagDialog::OnItemNameSelected()
{
    SelectItemFromList();
    UpdateControls();
}

void TTagDialog::OnFieldSelected()
{
    const int entry = Fields.GetSelIndex();
    if (entry < 0)
        return;
    Edited->fieldKind = static_cast<int>(Fields.GetItemData(entry));
    UpdateControls();
}

// No other control depends on the refresh group, so UpdateControls is not needed.
void TTagDialog::OnRefreshGroupSelected()
{
    const int entry = RefreshGroups.GetSelIndex();
    if (entry >= 0)
        Edited->refreshGroup = static_cast<int>(RefreshGroups.GetItemData(entry));
}

// Typing an element narrows a table to one cell: the range gives way to
// the bit of an integer cell.
void TTagDialog::OnElementChanged()
{
    // A module number typed before an item was chosen applies to the first one listed.
    if (Edited->itemType == itHighDensityDigitalModules && ItemNames.GetSelIndex() < 0
        && ItemNames.GetCount() > 0) {
        ItemNames.SetSelIndex(0);
        Edited->SetName(ItemNames.GetString(0).c_str());
    }
    TValueType type = vtNull;
    Edited->GetValueType(type);
    bool bitEnabled = IsWindowEnabled(Bit.GetHandle()) != FALSE;
    if (OneOf(type, {vtDiscrete, vtInteger, vtIntegerTable}))
        bitEnabled = true;
    // While the tag's value is still a whole table, the enabled state of the other edits is left
    // alone.
    if (OneOf(type, {vtIntegerTable, vtFloatTable, vtStringTable}))
        return;
    // An empty element opens the range and closes the bit. A typed element does the opposite,
    // opening the bit only if the value type has bits or the edit was open before.
    const bool empty = Element.GetText().empty();
    EnableWindow(StartIndex.GetHandle(), empty ? TRUE : FALSE);
    EnableWindow(ElementCount.GetHandle(), empty ? TRUE : FALSE);
    EnableWindow(Bit.GetHandle(), !empty && bitEnabled ? TRUE : FALSE);
}

// A bit belongs to a single element, so it cannot go with a range.
void TTagDialog::OnBitChanged()
{
    EnableWindow(StartIndex.GetHandle(), FALSE);
    EnableWindow(ElementCount.GetHandle(), FALSE);
}

// A range start and a single element exclude each other: the element edit opens again only when
// the start is empty.
void TTagDialog::OnStartChanged()
{
    EnableWindow(Bit.GetHandle(), FALSE);
    EnableWindow(Element.GetHandle(), StartIndex.GetText().empty() ? TRUE : FALSE);
}

void TTagDialog::OnCountChanged() { EnableWindow(Bit.GetHandle(), FALSE); }

// Shows a balloon at the control and moves the focus there. It returns false in every case, so a
// check can report and fail in one return statement.
bool TTagDialog::Refuse(owl::TWindow& control, const char* title, const char* text)
{
    CXBalloonMsg::Show(title, text, control.GetHandle(), Handle, owl::TModule::Program(), TTI_ERROR,
                       true, 0);
    FocusControl(GetDlgCtrlID(control.GetHandle()));
    return false;
}

// Works out the indexes the table accepts. LastIndex is -1 when the table's length is not known,
// and High is then ULONG_MAX, which sets no practical limit.
TTagDialog::TIndexLimits TTagDialog::IndexLimits() const
{
    // Added in 64 bits because these object ids lie close to the largest int: 2147482607 is just
    // 1040 below it, so a larger unit id would overflow.
    const std::int64_t scratchpadKey = std::int64_t(Edited->objectId) + Edited->unitId;
    const bool extended =
        std::find(std::begin(ExtendedScratchpadIds), std::end(ExtendedScratchpadIds), scratchpadKey)
        != std::end(ExtendedScratchpadIds);
    const TStrategyMgr* strategies = GetStrategyMgr();
    const int last = strategies != nullptr ? strategies->LastTableIndex(*Edited) : -1;
    if (extended)
        return {ExtendedScratchpadFirst, ExtendedScratchpadEnd - 1, true, last};
    if (Edited->itemType == itHighDensityDigitalModules)
        return {0, LastHdModule, false, last};
    return {0, last >= 0 ? static_cast<unsigned long>(last) : ULONG_MAX, false, last};
}

// Completes the tag on OK, or refuses and keeps the dialog open. Each check first resets its own
// part of Edited and then reads its edit, so a second try after a refusal starts from what is
// typed, not from leftovers.
bool TTagDialog::CanClose()
{
    if (!Resolved)
        return Refuse(ItemTypes, TStringResource(IDS_TAG_INVALID).GetText(),
                      TStringResource(IDS_TAG_SELECT_TYPE_AND_NAME).GetText());
    if (Edited->itemType == itHighDensityDigitalModules && IsBlankText(Edited->GetName()))
        return Refuse(ItemNames, "Item Name Required", "No Item Name selected.");
    // Done before IndexLimits, which works from the object id.
    if (WriteModeOnOpen && Edited->objectId == WrittenObjectId)
        Edited->objectId = WrittenObjectIdRemapped;
    const TIndexLimits limits = IndexLimits();
    // The order matters: the range checks look at the element index that CheckElement stored, and
    // CheckRangeCount needs the start from CheckRangeStart.
    if (!CheckElement(limits) || !CheckBit() || !CheckRangeStart(limits)
        || !CheckRangeCount(limits))
        return false;
    TValueType type = vtNull;
    Edited->GetValueType(type);
    // The value type is taken after the indexes have been stored. Read-and-clear mode skips this
    // check, having chosen its field itself.
    if (!ReadClearMode && CheckTagBaseType(*Allowed, type, Handle) == 0)
        return false;
    // A table without an element stands for a range, and missing parts are filled in. With a last
    // index of 99, a start of 10 gives 90 elements, and no start at all gives 0 and 100.
    if (OneOf(type, {vtIntegerTable, vtFloatTable, vtStringTable})
        && Edited->elementIndex == TQuelan200Tag::NoIndex) {
        if (Edited->rangeStart == TQuelan200Tag::NoIndex)
            Edited->rangeStart = 0;
        if (Edited->rangeCount == TQuelan200Tag::NoIndex)
            Edited->rangeCount = limits.LastIndex - Edited->rangeStart + 1;
    }
    // Last, so that the address is built from the finished tag.
    Edited->BuildItemAddress();
    return true;
}

// An empty edit leaves NoIndex in the tag. That is refused for high-density types, which need a
// module number, and for the listed table types when the caller allows no ranges.
bool TTagDialog::CheckElement(const TIndexLimits& limits)
{
    Edited->elementIndex = TQuelan200Tag::NoIndex;
    const int type = Edited->itemType;
    if (Element.GetText().empty()) {
        if (OneOf(
                type,
                {itHighDensityDigitalModules, itHighDensityAnalogInput, itHighDensityAnalogOutput}))
            return Refuse(Element, "Tag Selection", "Module Number required");
        if (!RangesAllowed && OneOf(type, {5, 6, 45, 261, 262, 301}))
            return Refuse(Element, "Table Selection", "Element Index required");
        return true;
    }
    return ReadIndex(Element, IDS_TAG_INVALID_ELEMENT, limits.Low, limits.High,
                     Edited->elementIndex);
}

bool TTagDialog::CheckBit()
{
    Edited->bitIndex = TQuelan200Tag::NoBit;
    const int type = Edited->itemType;
    if (Bit.GetText().empty()) {
        // A module needs a point for a discrete selection, and for a value selection only with
        // CountsField; its other fields can do without.
        const bool pointRequired = type == itHighDensityDigitalModules
            && (DiscreteSelection || (ValueSelection && Edited->fieldKind == CountsField));
        if (pointRequired || OneOf(type, {itHighDensityAnalogInput, itHighDensityAnalogOutput}))
            return Refuse(Bit, "Tag Selection", "Point Number required");
        // From here on the bit is missing. That matters only when a discrete value is to be
        // written and the bit edit is open to the user.
        if (!DiscreteWriteMode || IsWindowEnabled(Bit.GetHandle()) == FALSE)
            return true;
        // The 64-bit types must have a bit; for the others the user may agree to change all bits
        // at once, and answering No keeps the dialog open.
        if (OneOf(type, {itInteger64, itInteger64Table})) {
            ShowMessageBox(Handle, "Bit Index required.", "Discrete Selection", MB_ICONSTOP);
            return false;
        }
        return ShowMessageBox(Handle,
                              "No Bit Index specified. All bits will be modified.\nOk to continue?",
                              "Discrete Selection", MB_YESNO | MB_ICONEXCLAMATION)
            == IDYES;
    }
    const int last = OneOf(type, {44, 45, 47, 300, 301, 303}) ? 63 : 31;
    unsigned char bit = 0;
    if (ReadField(Handle, Bit, bit,
                  TFieldRead<unsigned char>(BitChars, IDS_TAG_INVALID_BIT).Range(0, last))
        == 0)
        return false;
    Edited->bitIndex = bit;
    // A bit of an integer table says nothing until its element is known.
    if (OneOf(type, {itIntegerTable, 261}) && Element.GetText().empty())
        return Refuse(Element, "Tag Selection", "Element Index required for Bit Index");
    return true;
}

// Reads the first element of a range. It relies on CheckElement having run, because an element and
// a range exclude each other.
bool TTagDialog::CheckRangeStart(const TIndexLimits& limits)
{
    Edited->rangeStart = TQuelan200Tag::NoIndex;
    const bool pointerTable = OneOf(Edited->itemType, {261, 262, 301});
    if (RangesAllowed && pointerTable && !(IsBlank(StartIndex) && IsBlank(ElementCount))) {
        // Both edits are emptied before the refusal, so the user can press OK again without
        // deleting the range by hand.
        StartIndex.Clear();
        ElementCount.Clear();
        return Refuse(ElementCount, "Table Selection",
                      "Pointers to Tables may only use single elements");
    }
    if (StartIndex.GetText().empty())
        return true;
    // Modules are exempt because their element index holds the module number, not a table element.
    if (Edited->elementIndex != TQuelan200Tag::NoIndex
        && Edited->itemType != itHighDensityDigitalModules)
        return Refuse(StartIndex, "Start Index", "Start Index and Element are mutually exclusive");
    return ReadIndex(StartIndex, IDS_TAG_INVALID_START, limits.Low, limits.High,
                     Edited->rangeStart);
}

bool TTagDialog::CheckRangeCount(const TIndexLimits& limits)
{
    Edited->rangeCount = TQuelan200Tag::NoIndex;
    if (ElementCount.GetText().empty())
        return true;
    if (Edited->elementIndex != TQuelan200Tag::NoIndex
        && Edited->itemType != itHighDensityDigitalModules)
        return Refuse(ElementCount, "Num Elements",
                      "Num Elements and Element are mutually exclusive");
    // A count without a start is measured from element 0.
    const std::int64_t start =
        Edited->rangeStart != TQuelan200Tag::NoIndex ? Edited->rangeStart : 0;
    // The count may reach the end of the table and no further: with a last index of 99 and a start
    // of 10, at most 99 - 10 + 1 = 90. With no known end it is bounded by ULONG_MAX alone.
    std::int64_t most = ULONG_MAX;
    if (limits.ExtendedScratchpad)
        most = std::int64_t(ExtendedScratchpadEnd) - start;
    else if (limits.LastIndex >= 0)
        most = limits.LastIndex - start + 1;
    // The lower bound of 0 keeps a negative result from turning into a huge limit when converted
    // to unsigned.
    return ReadIndex(ElementCount, IDS_TAG_INVALID_COUNT, 1,
                     static_cast<unsigned long>(std::max<std::int64_t>(most, 0)),
                     Edited->rangeCount);
}

// Reads one edit within low..high, both included. The target is written only after a successful
// read, so after a refusal it still holds the NoIndex its caller put there.
bool TTagDialog::ReadIndex(owl::TEdit& edit, int titleId, unsigned long low, unsigned long high,
                           int& target)
{
    unsigned long value = 0;
    if (ReadField(Handle, edit, value,
                  TFieldRead<unsigned long>(IndexChars, titleId).Range(low, high))
        == 0)
        return false;
    target = static_cast<int>(value);
    return true;
}
