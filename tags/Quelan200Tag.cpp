/*
 * Implements the life of an engine tag: copying, comparing, streaming, and answering what its item
 * offers. The binding (engine, object, item type, field) is stored in the project, while the
 * scanner data apart from the unit id is not, so a loaded tag gets it by copying from the matching
 * object in the strategy's type lists. Questions about access, value types and fields are passed
 * to the item type tables with the tag's own codes. The text members may be null, so they are read
 * and compared through the helpers below, which treat null as empty.
 */
#include "tags/Quelan200Tag.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/VantikString.h"
#include "owl/OwnedPointer.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"

#include <cstring>

namespace {

const owl::TStreamRegistration<TQuelan200Tag> Quelan200TagRegistration;

// Versions that introduced fields of the stream record.
constexpr const char* ItemDetailsVersion = "0.5.3";
constexpr const char* PointFeatureVersion = "A4.0b";
constexpr const char* EngineNameVersion = "A4.0m";
constexpr const char* ItemAddressVersion = "A8.0a";
constexpr const char* SecondItemAddressVersion = "A8.0c";
constexpr const char* UnitIdVersion = "A8.6b";

// Gives target the source's text, or none when the source has none; a
// text the target already holds takes the copy in place.
void CopyText(std::unique_ptr<TVantikString>& target, const std::unique_ptr<TVantikString>& source)
{
    if (!source)
        target.reset();
    else if (target)
        target->CopyFrom(source.get());
    else
        target.reset(source->Clone());
}

// A missing string and a string without text both read as "", so callers can pass the result
// straight to strlen or strcmp.
const char* QuelanTextOf(const std::unique_ptr<TVantikString>& text)
{
    return text && text->GetText() != nullptr ? text->GetText() : "";
}

// Compares case-sensitively. A tag that never had a unit host therefore equals one whose host was
// set to an empty text.
bool SameText(const std::unique_ptr<TVantikString>& a, const std::unique_ptr<TVantikString>& b)
{
    return std::strcmp(QuelanTextOf(a), QuelanTextOf(b)) == 0;
}

std::unique_ptr<TVantikString> NewText(const char* text)
{
    return std::make_unique<TVantikString>(text);
}

} // namespace

TQuelan200Tag::TQuelan200Tag()
    : name(std::make_unique<TVantikString>(16)), engineName(std::make_unique<TVantikString>(16)),
      itemAddress(NewText("")), secondItemAddress(NewText(""))
{
    BindHolders();
}

// Leaves all text members null, not empty. The getters still answer "", but code that uses the
// pointers directly must expect null until Read or Assign has filled them.
TQuelan200Tag::TQuelan200Tag(owl::streamable_init) : TTag(owl::streamableInit) { BindHolders(); }

void TQuelan200Tag::BindHolders()
{
    // The slots run against the array order: holder 0 gets slot 4 - 1 - 0 = 3 and holder 3 gets
    // slot 0.
    for (int i = 0; i < HolderCount; ++i)
        holders[static_cast<std::size_t>(i)].Bind(this, HolderCount - 1 - i);
}

TQuelan200Tag::~TQuelan200Tag() = default;

void TQuelan200Tag::Assign(const TQuelan200Tag* other)
{
    // Returning early for the tag itself keeps CopyText from copying a string onto itself.
    if (other == nullptr || other == this)
        return;
    engineId = other->engineId;
    objectId = other->objectId;
    itemType = other->itemType;
    fieldKind = other->fieldKind;
    pointFeature = other->pointFeature;
    bitIndex = other->bitIndex;
    elementIndex = other->elementIndex;
    refreshGroup = other->refreshGroup;
    stringWidth = other->stringWidth;
    tableLength = other->tableLength;
    rangeCount = other->rangeCount;
    rangeStart = other->rangeStart;
    attributeByte = other->attributeByte;
    itemDataType = other->itemDataType;
    scanItem = other->scanItem;
    CopyText(name, other->name);
    CopyText(engineName, other->engineName);
    CopyText(itemAddress, other->itemAddress);
    CopyText(secondItemAddress, other->secondItemAddress);
    // The array assignment takes over the other tag's holders as a whole, so the binding has to be
    // made again afterwards. Without it, or with the two steps swapped, this tag's holders could
    // be left bound to the other tag.
    holders = other->holders;
    BindHolders();
    CopyScannerData(*other);
}

// Touches nothing of the binding except unitId, which counts as scanner data. Names, field,
// element, bit and range stay as they are, so a tag can take the data of a strategy object without
// losing what it selects.
void TQuelan200Tag::CopyScannerData(const TQuelan200Tag& object)
{
    if (&object == this)
        return;
    unitId = object.unitId;
    channel = object.channel;
    pidNumber = object.pidNumber;
    unitPort = object.unitPort;
    unitAddress = object.unitAddress;
    unitMask = object.unitMask;
    unitMaskHigh = object.unitMaskHigh;
    unitLocation = object.unitLocation;
    unitMemorySize = object.unitMemorySize;
    isNxUnit = object.isNxUnit;
    kindWords = object.kindWords;
    CopyText(unitHost, object.unitHost);
    CopyText(unitHost2, object.unitHost2);
}

bool TQuelan200Tag::RefreshScannerData(const TStrategyTypeLists& lists)
{
    const TTagList* objects = lists.FindTypeList(itemType);
    if (objects == nullptr)
        return false;
    // The exact unit is tried first because the same object id may be listed under more than one
    // unit. The second search passes -1 for any unit, and the copy then gives the tag the unit id
    // of the object found, so the next refresh matches at the first search.
    const TQuelan200Tag* object = objects->TagListFindByObjectId(objectId, unitId);
    if (object == nullptr)
        object = objects->TagListFindByObjectId(objectId, NoIndex);
    if (object == nullptr)
        return false;
    CopyScannerData(*object);
    return true;
}

bool TQuelan200Tag::RefreshScannerData()
{
    TStrategyMgr* manager = GetStrategyMgr();
    // Without a strategy manager there are no lists, and the call answers false with the scanner
    // data unchanged.
    const TStrategyTypeLists* lists =
        manager != nullptr ? manager->GetTypeLists(engineId, nullptr, false, false) : nullptr;
    return lists != nullptr && RefreshScannerData(*lists);
}

int TQuelan200Tag::Resolve() const
{
    TStrategyMgr* manager = GetStrategyMgr();
    // Passes the whole tag, so the manager can use any part of the binding. NoIndex also stands
    // for a project without a strategy manager.
    return manager != nullptr ? manager->ResolveTag(*this) : NoIndex;
}

// Assign sets every text the default constructor would make, so the copy
// starts from the streaming constructor and skips making them.
TTag* TQuelan200Tag::Clone() const
{
    auto* copy = new TQuelan200Tag(owl::streamableInit);
    copy->Assign(this);
    return copy;
}

bool TQuelan200Tag::IsConfigured() const
{
    // All four parts are needed. An object id alone does not configure a tag whose name is blank,
    // and a name alone does not configure one that was never given an object.
    return HasName() && objectId != NoIndex && itemType != itNull && engineId != NoIndex;
}

bool IsConfiguredEngineTag(const TTag* tag)
{
    // The cast of a null pointer gives null, so the test ends there and IsConfigured is never
    // called on a null tag.
    return dynamic_cast<const TQuelan200Tag*>(tag) != nullptr && tag->IsConfigured();
}

// The pointer is tested first because a tag from the streaming constructor has no name string yet.
bool TQuelan200Tag::HasName() const { return name && !name->IsBlank(); }

void TQuelan200Tag::GetValueType(TValueType& out) const { out = ValueTypeWithField(fieldKind); }

TValueType TQuelan200Tag::ValueTypeWithField(int field) const
{
    // Only the presence of an element and a bit is passed on, not their numbers. Element 0 and bit
    // 0 count as present; just -1 and 255 mean none.
    return ItemValueType(itemType, field, elementIndex != NoIndex, bitIndex != NoBit,
                         isNxUnit != 0);
}

void TQuelan200Tag::GetAccess(int& readable, int& writable, int& acceptsValue, int& acceptsNumber,
                              int& acceptsOff, int& acceptsToggle, int& acceptsOn) const
{
    // One lookup supplies all seven outputs, so they agree with each other. The single questions
    // below repeat the same lookup and must keep using the same two codes.
    const TItemAccess access = ItemAccess(itemType, fieldKind);
    readable = access.Readable;
    writable = access.Writable;
    acceptsValue = access.AcceptsValue;
    acceptsNumber = access.AcceptsNumber;
    acceptsOff = access.AcceptsOff;
    acceptsToggle = access.AcceptsToggle;
    acceptsOn = access.AcceptsOn;
}

int TQuelan200Tag::IsReadable() const { return ItemAccess(itemType, fieldKind).Readable; }

int TQuelan200Tag::IsWritable() const { return ItemAccess(itemType, fieldKind).Writable; }

int TQuelan200Tag::AcceptsValue() const { return ItemAccess(itemType, fieldKind).AcceptsValue; }

int TQuelan200Tag::AcceptsNumber() const { return ItemAccess(itemType, fieldKind).AcceptsNumber; }

int TQuelan200Tag::AcceptsOff() const { return ItemAccess(itemType, fieldKind).AcceptsOff; }

int TQuelan200Tag::AcceptsToggle() const { return ItemAccess(itemType, fieldKind).AcceptsToggle; }

int TQuelan200Tag::AcceptsOn() const { return ItemAccess(itemType, fieldKind).AcceptsOn; }

void TQuelan200Tag::GetAllowedFields(TIndexBitSet& fields, int& defaultField, bool restricted) const
{
    ItemAllowedFields(itemType, pointFeature, restricted, fields, defaultField);
    if (!ItemOffersEngineLatches(itemType, restricted))
        return;
    // An engine's latch option (its auxiliary word) clear: its digital
    // inputs also offer both latches.
    const TControllerList* engines = GetControllerList();
    const TController* engine = engines != nullptr ? engines->FindById(engineId) : nullptr;
    // These fields are added to the set already filled, and the proposed default stays as it was.
    // When the engine is not in the project's list its option is unknown, and no latch is added.
    if (engine != nullptr && engine->GetAuxValue() == 0) {
        fields.Set(tmLatchOn);
        fields.Set(tmLatchOff);
    }
}

std::vector<int> TQuelan200Tag::OfferedFields(bool restricted, int* defaultField) const
{
    TIndexBitSet fields;
    int proposed = 0;
    GetAllowedFields(fields, proposed, restricted);
    // The proposed field is handed out even when the returned list is empty, so the caller should
    // look at the list before using it.
    if (defaultField != nullptr)
        *defaultField = proposed;
    std::vector<int> kinds;
    for (int kind = FirstTagMemberKind(); kind <= LastTagMemberKind(); ++kind)
        if (fields.IsSet(kind))
            kinds.push_back(kind);
    return kinds;
}

int TQuelan200Tag::FirstFieldOfType(const TIndexBitSet& valueTypes, bool restricted) const
{
    // The lowest matching kind wins, even when the proposed default would match too. Each kind is
    // judged with the tag's present element and bit, so changing those can change the answer.
    for (const int kind : OfferedFields(restricted))
        if (valueTypes.IsSet(ValueTypeWithField(kind)))
            return kind;
    return -1;
}

int TQuelan200Tag::HasSelectableFields() const
{
    TIndexBitSet fields;
    int defaultField = 0;
    // Asks without restriction, so a tag whose only fields are counters or latches still answers
    // 1, although a restricted picker could offer it nothing.
    GetAllowedFields(fields, defaultField, false);
    return fields.IsEmpty() ? 0 : 1;
}

int TQuelan200Tag::SetItemType(int code) { return SetItemTypeChecked(itemType, code); }

int TQuelan200Tag::SetFieldKind(int code) { return SetTagMemberKind(fieldKind, code); }

std::uint8_t TQuelan200Tag::PidNumberByName(const std::uint8_t* records, int count) const
{
    if (records == nullptr)
        return NoBit;
    const char* wanted = GetName();
    const std::size_t wantedLength = std::strlen(wanted);
    for (int i = 0; i < count; ++i) {
        // Records lie end to end without a header. Record 2 starts at byte 2 * 389 = 778, and its
        // number is at 778 + 216 = 994, so the caller's block must hold count full records.
        const std::uint8_t* record = records + static_cast<std::size_t>(i) * PidRecordSize;
        // The record's name ends inside the record, or it names nothing.
        const void* end = std::memchr(record, '\0', PidRecordSize);
        if (end == nullptr)
            continue;
        const auto length =
            static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - record);
        // Comparing the lengths first keeps a name from matching a longer one that starts the
        // same, as "Loop1" and "Loop10" do. It also keeps memcmp inside the record, since length
        // is below PidRecordSize here.
        if (length == wantedLength && std::memcmp(record, wanted, length) == 0)
            return record[PidRecordNumberOffset];
    }
    return NoBit;
}

bool TQuelan200Tag::IsEqual(const Object& other) const
{
    // The cast makes an object of another class unequal instead of an error. String width,
    // attribute byte, scanner item, kind words and the holders' values take no part, so tags that
    // differ only in these are equal.
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(&other);
    return tag != nullptr && objectId == tag->objectId && itemType == tag->itemType
        && engineId == tag->engineId && fieldKind == tag->fieldKind
        && pointFeature == tag->pointFeature && SameText(name, tag->name)
        && elementIndex == tag->elementIndex && bitIndex == tag->bitIndex
        && rangeCount == tag->rangeCount && rangeStart == tag->rangeStart
        && SameText(engineName, tag->engineName) && refreshGroup == tag->refreshGroup
        && tableLength == tag->tableLength && SameText(itemAddress, tag->itemAddress)
        && SameText(secondItemAddress, tag->secondItemAddress) && itemDataType == tag->itemDataType
        && unitId == tag->unitId && channel == tag->channel && pidNumber == tag->pidNumber
        && unitPort == tag->unitPort && unitAddress == tag->unitAddress && unitMask == tag->unitMask
        && unitMaskHigh == tag->unitMaskHigh && unitLocation == tag->unitLocation
        && unitMemorySize == tag->unitMemorySize && SameText(unitHost, tag->unitHost)
        && SameText(unitHost2, tag->unitHost2) && isNxUnit == tag->isNxUnit;
}

bool TQuelan200Tag::IsSameBinding(const TQuelan200Tag& other) const
{
    // Tags on bits 3 and 7 of the same item share a binding here, while IsEqual tells them apart.
    // A new member that changes which item is read belongs in this comparison as well as in
    // IsEqual.
    return SameText(unitHost, other.unitHost) && SameText(unitHost2, other.unitHost2)
        && objectId == other.objectId && itemType == other.itemType && engineId == other.engineId
        && fieldKind == other.fieldKind && pointFeature == other.pointFeature
        && SameText(name, other.name) && elementIndex == other.elementIndex
        && rangeCount == other.rangeCount && rangeStart == other.rangeStart
        && SameText(itemAddress, other.itemAddress)
        && SameText(secondItemAddress, other.secondItemAddress)
        && itemDataType == other.itemDataType && unitId == other.unitId && channel == other.channel
        && pidNumber == other.pidNumber && unitPort == other.unitPort
        && unitAddress == other.unitAddress && unitMemorySize == other.unitMemorySize
        && isNxUnit == other.isNxUnit;
}

// The old string object is destroyed, so a pointer taken from GetName before this call must not be
// used after it.
void TQuelan200Tag::SetName(const char* text) { name = NewText(text); }

const char* TQuelan200Tag::GetName() const { return QuelanTextOf(name); }

void TQuelan200Tag::SetEngineName(const char* text) { engineName = NewText(text); }

const char* TQuelan200Tag::GetEngineName() const { return QuelanTextOf(engineName); }

void TQuelan200Tag::RefreshEngineName()
{
    const TControllerList* engines = GetControllerList();
    const TController* engine = engines != nullptr ? engines->FindById(engineId) : nullptr;
    // Copied into the string the tag holds, which keeps its room.
    if (!engineName)
        engineName = std::make_unique<TVantikString>(16);
    // A missing engine clears the name instead of keeping the last one known, so the text never
    // names an engine that the list does not have under this id.
    if (engine != nullptr)
        engineName->Assign(engine->GetName(), 0);
    else
        engineName->Clear();
}

const char* TQuelan200Tag::GetItemAddress() const { return QuelanTextOf(itemAddress); }

const char* TQuelan200Tag::GetSecondItemAddress() const { return QuelanTextOf(secondItemAddress); }

void TQuelan200Tag::SetUnitHost(const char* text) { unitHost = NewText(text); }

const char* TQuelan200Tag::GetUnitHost() const { return QuelanTextOf(unitHost); }

void TQuelan200Tag::SetUnitHost2(const char* text) { unitHost2 = NewText(text); }

const char* TQuelan200Tag::GetUnitHost2() const { return QuelanTextOf(unitHost2); }

void TQuelan200Tag::Streamer::Write(owl::opstream& os) const
{
    // The field order and widths below are the file format, and Read must take them in the same
    // order. There are no marks between fields, so one added or moved here shifts everything after
    // it. A new field goes at the end, with a version of its own that Read tests.
    TQuelan200Tag& tag = *Target();
    os.WriteBaseObject<TTag>(&tag);
    // Indexes are written as unsigned words: -1 goes out as 0xFFFFFFFF, and the cast in Read turns
    // it back into -1.
    os.WriteWord32(static_cast<owl::uint32>(tag.engineId));
    os.WriteWord32(static_cast<owl::uint32>(tag.objectId));
    os << tag.itemType;
    os << static_cast<const TVantikString*>(tag.name.get());
    os << tag.fieldKind;
    os.WriteWord32(static_cast<owl::uint32>(tag.elementIndex));
    os.WriteByte(tag.bitIndex);
    os << tag.refreshGroup;
    os.WriteByte(tag.stringWidth);
    os.WriteWord32(static_cast<owl::uint32>(tag.tableLength));
    os.WriteWord32(static_cast<owl::uint32>(tag.rangeCount));
    os.WriteWord32(static_cast<owl::uint32>(tag.rangeStart));
    os.WriteByte(tag.attributeByte);
    os << tag.pointFeature;
    // The engine may have been renamed since the tag was bound.
    tag.RefreshEngineName();
    os << static_cast<const TVantikString*>(tag.engineName.get());
    os << static_cast<const TVantikString*>(tag.itemAddress.get());
    os.WriteWord16(tag.itemDataType);
    os << static_cast<const TVantikString*>(tag.secondItemAddress.get());
    os << tag.unitId;
}

void TQuelan200Tag::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TQuelan200Tag& tag = *Target();
    // True when the file being read predates the given version. Each field added later is read
    // only if the file has it and otherwise gets a default, because reading a field that is not
    // there would take the bytes of the next one.
    const auto older = [](const char* version) { return CompareFileVersion(version) == fvOlder; };
    is.ReadBaseObject<TTag>(&tag);
    tag.engineId = static_cast<int>(is.ReadWord32());
    tag.objectId = static_cast<int>(is.ReadWord32());
    is >> tag.itemType;
    tag.name = owl::ReadOwnedPointer<TVantikString>(is);
    is >> tag.fieldKind;
    tag.elementIndex = static_cast<int>(is.ReadWord32());
    tag.bitIndex = is.ReadByte();
    is >> tag.refreshGroup;
    // Fields no item offers any more: the project lists such tags after
    // loading, so that the user can bind them anew.
    if (is.Good() && IsRetiredFieldKind(tag.fieldKind))
        NoteInvalidFieldTypeTag(tag.GetName());
    // The five details came in together, so one test covers them all. The substitutes are the
    // values of an unset tag: no table length, no range, and 255 for the attribute byte.
    if (older(ItemDetailsVersion)) {
        tag.stringWidth = 0;
        tag.tableLength = tag.rangeCount = tag.rangeStart = NoIndex;
        tag.attributeByte = 255;
    } else {
        tag.stringWidth = is.ReadByte();
        tag.tableLength = static_cast<int>(is.ReadWord32());
        tag.rangeCount = static_cast<int>(is.ReadWord32());
        tag.rangeStart = static_cast<int>(is.ReadWord32());
        tag.attributeByte = is.ReadByte();
    }
    tag.pointFeature = 0;
    if (!older(PointFeatureVersion))
        is >> tag.pointFeature;
    // The latch item types of old files are digital input points with a
    // latch field today.
    if (tag.itemType == itOnLatch || tag.itemType == itOffLatch) {
        // The field has to be chosen before the item type is replaced. In the other order the test
        // would see a digital input point each time and turn every on-latch into an off-latch.
        tag.fieldKind = tag.itemType == itOnLatch ? tmLatchOn : tmLatchOff;
        tag.itemType = itDigitalInputPoint;
    }
    tag.engineName =
        older(EngineNameVersion) ? NewText("") : owl::ReadOwnedPointer<TVantikString>(is);
    // The data type was added along with the item address, so older files leave it at 0 and the
    // address empty.
    tag.itemDataType = 0;
    if (older(ItemAddressVersion)) {
        tag.itemAddress = NewText("");
    } else {
        tag.itemAddress = owl::ReadOwnedPointer<TVantikString>(is);
        tag.itemDataType = is.ReadWord16();
    }
    tag.secondItemAddress =
        older(SecondItemAddressVersion) ? NewText("") : owl::ReadOwnedPointer<TVantikString>(is);
    // The two old PID codes are translated for PID loops alone; on another item type the same
    // numbers stay as read. This waits until the item type has its final value.
    if (tag.itemType == itPidLoop) {
        if (tag.fieldKind == tmOldPidInput)
            tag.fieldKind = tmPidInput;
        else if (tag.fieldKind == tmOldPidAutoManual)
            tag.fieldKind = tmPidAutoManual;
    }
    // Files without a unit id leave it at -1, which means any unit. RefreshScannerData then finds
    // the object by its id alone and fills in the unit.
    tag.unitId = NoIndex;
    if (!older(UnitIdVersion))
        is >> tag.unitId;
}
