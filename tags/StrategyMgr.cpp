#include "tags/StrategyMgr.h"

#include "foundation/system/File.h"
#include "foundation/text/Enumerations.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/TagList.h"

#include <cstring>

namespace {

TStrategyMgr* CurrentManager = nullptr;

// The unit lists searched for a point's unit, in search order.
constexpr int UnitTypes[] = {9, 38, 8, 43, 42};

// Table item types: integer, float and string tables and 64-bit integer
// tables.
bool IsTableType(int type) { return type == 5 || type == 6 || type == 7 || type == 45; }

constexpr int IntegerType = 1;
constexpr int ScratchpadIntegerTableType = 48;
constexpr int Integer64Type = 44;
constexpr unsigned char NoBit = TQuelan200Tag::NoBit;

TController* FindEngine(int engineId)
{
    const TControllerList* list = GetControllerList();
    return list != nullptr ? list->FindById(engineId) : nullptr;
}

// Indexes and lengths count as 32-bit words: they compare unsigned, so an
// unset index (-1) is never beyond, and sums of stored values wrap instead of
// overflowing.
unsigned Word(int value) { return static_cast<unsigned>(value); }
bool Beyond(unsigned index, int last) { return index > Word(last); }

// The object's name, and its item type when it is the tag's pointer
// variant or the other way round.
void TakeIdentity(TQuelan200Tag& tag, const TQuelan200Tag& object, bool name)
{
    if (name)
        tag.SetName(object.GetName());
    const int difference = object.itemType - tag.itemType;
    if (difference == TStrategyTypeLists::PointerOffset
        || difference == -TStrategyTypeLists::PointerOffset)
        tag.itemType = object.itemType;
}

} // namespace

TStrategyTypeLists::TStrategyTypeLists()
{
    for (int type = FirstItemType(); type <= LastItemType(); ++type)
        Entries.push_back({std::make_unique<TTagList>(), type});
}

TStrategyTypeLists::~TStrategyTypeLists() = default;

TTagList* TStrategyTypeLists::FindTypeList(int code) const
{
    const int type = code > PointerOffset ? code - PointerOffset : code;
    for (const TEntry& entry : Entries)
        if (entry.ItemType == type)
            return entry.Objects.get();
    return nullptr;
}

bool TStrategyTypeLists::AddObject(TQuelan200Tag* tag)
{
    TTagList* list = tag != nullptr ? FindTypeList(tag->itemType) : nullptr;
    if (list == nullptr)
        return false;
    list->Add(tag);
    return true;
}

int TStrategyTypeLists::FindUnitType(int unitObjectId) const
{
    for (int type : UnitTypes)
        if (const TTagList* list = FindTypeList(type))
            if (const TQuelan200Tag* unit = list->TagListFindByObjectId(unitObjectId, -1))
                return unit->itemType;
    return 0;
}

const TStrategyTypeLists::TEntry* TStrategyTypeLists::Next()
{
    return Cursor < Entries.size() ? &Entries[Cursor++] : nullptr;
}

TStrategyMgr::TStrategyMgr() = default;

TStrategyMgr::~TStrategyMgr() = default;

int TStrategyMgr::StrategyKind(const daskel::TFile& file) const
{
    if (lstrcmpiA(file.GetExt(), "GML") == 0)
        return GmlStrategy;
    if (lstrcmpiA(file.GetExt(), "IDB") == 0)
        return IdbStrategy;
    return NoStrategy;
}

int TStrategyMgr::StrategyKindById(int engineId) const
{
    const TController* engine = FindEngine(engineId);
    return engine != nullptr ? StrategyKind(*engine->GetStrategyFile()) : NoStrategy;
}

// Only the strategy readers know a strategy's date stamp, and the program
// has none yet.
bool TStrategyMgr::StampStrategyFile(const daskel::TFile&, TTimeDate&, bool) { return false; }

bool TStrategyMgr::StampById(int engineId, TTimeDate& stamp, bool prompt)
{
    const TController* engine = FindEngine(engineId);
    return engine != nullptr && StampStrategyFile(*engine->GetStrategyFile(), stamp, prompt);
}

bool TStrategyMgr::StrategyFileExists(const char* path) const
{
    return path != nullptr && FileExists(path) != 0;
}

bool TStrategyMgr::StrategyFileExistsById(int engineId) const
{
    const TController* engine = FindEngine(engineId);
    return engine != nullptr && StrategyFileExists(engine->GetStrategyFile()->GetPath());
}

// Only the strategy readers can load a strategy, and the program has none
// yet: no engine's strategy can be had.
TStrategyTypeLists* TStrategyMgr::GetTypeLists(int, HWND, bool, bool) { return nullptr; }

TStrategyNode* TStrategyMgr::FindTypeListNode(int engineId) const
{
    const TController* engine = FindEngine(engineId);
    if (engine == nullptr)
        return nullptr;
    for (const auto& node : SystemTagList)
        if (node->File->IsEqual(*engine->GetStrategyFile()))
            return node.get();
    return nullptr;
}

TQuelan200Tag* TStrategyMgr::FindObjectOf(const TQuelan200Tag& tag)
{
    const TStrategyTypeLists* lists = GetTypeLists(tag.engineId, nullptr, false, false);
    const TTagList* list = lists != nullptr ? lists->FindTypeList(tag.itemType) : nullptr;
    return list != nullptr ? list->TagListFindByName(tag.GetName()) : nullptr;
}

int TStrategyMgr::RefreshTag(TQuelan200Tag& tag, HWND parent)
{
    const TStrategyTypeLists* lists = GetTypeLists(tag.engineId, parent, false, false);
    const TTagList* list = lists != nullptr ? lists->FindTypeList(tag.itemType) : nullptr;
    if (list == nullptr)
        return NotFound;
    int flags = 0;
    const TQuelan200Tag* object = list->TagListFindByName(tag.GetName());
    if (object != nullptr && object->objectId != tag.objectId) {
        tag.objectId = object->objectId;
        TakeIdentity(tag, *object, false);
        flags |= RefreshedObjectId;
    }
    if (object == nullptr)
        object = list->TagListFindByObjectId(tag.objectId, -1);
    if (object == nullptr)
        return NotFound;
    if (std::strcmp(object->GetName(), tag.GetName()) != 0) {
        TakeIdentity(tag, *object, true);
        flags |= RefreshedName;
    }
    if (object->tableLength != tag.tableLength) {
        tag.tableLength = object->tableLength;
        flags |= RefreshedTableLength;
    }
    const int last = LastTableIndex(tag);
    const bool hasRange = tag.rangeStart != TQuelan200Tag::NoIndex;
    if ((tag.elementIndex != TQuelan200Tag::NoIndex && Beyond(Word(tag.elementIndex), last))
        || (hasRange && Beyond(Word(tag.rangeStart), last))
        || (hasRange && Beyond(Word(tag.rangeStart) + Word(tag.rangeCount) - 1, last)))
        flags |= OutsideTable;
    return flags;
}

int TStrategyMgr::ResolveTag(const TQuelan200Tag& tag)
{
    const TQuelan200Tag* object = FindObjectOf(tag);
    if (object == nullptr)
        return -1;
    if (IsTableType(tag.itemType)
        && (tag.elementIndex >= object->tableLength || object->tableLength < tag.tableLength))
        return -1;
    if ((tag.itemType == IntegerType || tag.itemType == ScratchpadIntegerTableType)
        && tag.bitIndex != NoBit && tag.bitIndex > 31)
        return -1;
    if (tag.itemType == Integer64Type && tag.bitIndex != NoBit && tag.bitIndex > 63)
        return -1;
    return object->objectId;
}

int TStrategyMgr::LastTableIndex(const TQuelan200Tag& tag) const
{
    if (!IsTableType(tag.itemType))
        return -1;
    switch (StrategyKindById(tag.engineId)) {
    case GmlStrategy:
        return tag.tableLength;
    case IdbStrategy:
        return static_cast<int>(Word(tag.tableLength) - 1);
    default:
        return -1;
    }
}

TQuelan200Tag* TStrategyMgr::FindObjectByName(int engineId, const char* name)
{
    const TStrategyTypeLists* lists = GetTypeLists(engineId, nullptr, true, false);
    if (lists == nullptr || name == nullptr)
        return nullptr;
    for (int type = FirstItemType(); type <= LastItemType(); ++type)
        if (const TTagList* list = lists->FindTypeList(type))
            if (TQuelan200Tag* object = list->TagListFindByName(name))
                return object;
    return nullptr;
}

// An IDB strategy keeps no engine name; the GML reader that writes one into
// a GML strategy is not part of the program yet.
bool TStrategyMgr::ApplyStrategyEngineName(TController& engine, HWND)
{
    return StrategyKind(*engine.GetStrategyFile()) == IdbStrategy;
}

TStrategyMgr* GetStrategyMgr() { return CurrentManager; }

void SetStrategyMgr(TStrategyMgr* manager) { CurrentManager = manager; }
