/*
 * Keeps the objects of recently used strategy files in memory and checks tags against them. Each
 * cached node pairs one strategy file with its objects sorted into lists by item type; engines
 * that use the same file share a node. A request for an engine's lists compares the file's stamp
 * with the one stored at the last load, and reloads through the GML or IDB reader when they
 * differ. Tag refresh, resolving and name searches all go through that request. Before lists are
 * destroyed, the type-list cache and the engine list's index must be told to drop their pointers.
 */
#include "tags/StrategyMgr.h"

#include "foundation/system/File.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/TimeDate.h"
#include "foundation/ui/MessageBox.h"
#include "resources/tags/StrategyStringIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/GmlStrategyReader.h"
#include "tags/IdbStrategyReader.h"
#include "tags/Quelan200Tag.h"
#include "tags/TagList.h"
#include "tags/TypeListCache.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Set through SetStrategyMgr and not owned here: replacing it deletes nothing.
TStrategyMgr* CurrentStrategyMgr = nullptr;

// The unit lists searched for a point's unit, in search order.
constexpr int UnitTypes[] = {9, 38, 8, 43, 42};

// Table item types: integer, float and string tables and 64-bit integer
// tables.
bool IsTableType(int type) { return type == 5 || type == 6 || type == 7 || type == 45; }

constexpr int IntegerType = 1;
constexpr int ControlEngineType = 37;
constexpr int ScratchpadIntegerTableType = 48;
constexpr int Integer64Type = 44;
constexpr unsigned char NoBit = TQuelan200Tag::NoBit;

// Null both when there is no engine list at all and when the id is not in it, so callers need one
// test only.
TController* FindEngine(int engineId)
{
    const TControllerList* list = GetControllerList();
    return list != nullptr ? list->FindById(engineId) : nullptr;
}

// Keeps the time of day only. The fourth byte is cleared and takes no part in UsedBefore.
void StampLastUse(TStrategyNode& node)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    node.LastUse[0] = static_cast<unsigned char>(now.wHour);
    node.LastUse[1] = static_cast<unsigned char>(now.wMinute);
    node.LastUse[2] = static_cast<unsigned char>(now.wSecond);
    node.LastUse[3] = 0;
}

// Earlier by hour, then minute, then second.
bool UsedBefore(const TStrategyNode& a, const TStrategyNode& b)
{
    // The first differing byte decides: 9:59:30 comes before 10:00:00 because 9 is less than 10,
    // and the minutes are not looked at. Equal times give false both ways.
    return std::lexicographical_compare(a.LastUse, a.LastUse + 3, b.LastUse, b.LastUse + 3);
}

// Whatever keeps pointers into lists about to be deleted lets go of them:
// the project's type-list cache, and the engine list's index of strategy
// objects, which is rebuilt by whoever needs it next.
void ForgetLists(const TStrategyTypeLists* lists)
{
    if (lists == nullptr)
        return;
    if (TTypeListCache* cache = GetTypeListCache())
        cache->Forget(lists);
    if (TControllerList* engines = GetControllerList())
        engines->ClearTagIndex();
}

// Indexes and lengths count as 32-bit words: they compare unsigned, so an
// unset index (-1) is never beyond, and sums of stored values wrap instead of
// overflowing.
unsigned Word(int value) { return static_cast<unsigned>(value); }
// A last index of -1 becomes 4294967295 here, so nothing lies beyond it; this is how tags without
// a table limit pass the check in RefreshTag. With a last index of 9, index 9 is inside and 10 is
// beyond.
bool Beyond(unsigned index, int last) { return index > Word(last); }

// The object's name, and its item type when it is the tag's pointer
// variant or the other way round.
void TakeIdentity(TQuelan200Tag& tag, const TQuelan200Tag& object, bool name)
{
    if (name)
        tag.SetName(object.GetName());
    // One list holds both an item type and its pointer variant, so the object found may be of the
    // other kind. Only a difference of exactly PointerOffset is taken over; with any other
    // difference the tag keeps its type.
    const int difference = object.itemType - tag.itemType;
    if (difference == TStrategyTypeLists::PointerOffset
        || difference == -TStrategyTypeLists::PointerOffset)
        tag.itemType = object.itemType;
}

} // namespace

// Creates an empty list for every code of the range up front, so that readers only have to add
// objects and a lookup within the range finds a list even when the strategy has no such objects.
TStrategyTypeLists::TStrategyTypeLists()
{
    for (int type = FirstItemType(); type <= LastItemType(); ++type)
        Entries.push_back({std::make_unique<TTagList>(), type});
}

TStrategyTypeLists::~TStrategyTypeLists() = default;

TTagList* TStrategyTypeLists::FindTypeList(int code) const
{
    // Pointer variants share the list of their base type: PointerOffset + 9 leads to the list of
    // type 9. A code outside the range matches no entry and gives null.
    const int type = code > PointerOffset ? code - PointerOffset : code;
    for (const TEntry& entry : Entries)
        if (entry.ItemType == type)
            return entry.Objects.get();
    return nullptr;
}

// False means that the tag was put in no list, so the caller still has to deal with it.
bool TStrategyTypeLists::AddObject(TQuelan200Tag* tag)
{
    TTagList* list = tag != nullptr ? FindTypeList(tag->itemType) : nullptr;
    if (list == nullptr)
        return false;
    list->Add(tag);
    return true;
}

// The first list in the order of UnitTypes that has the id wins, so type 9 goes before 38. The
// answer is the unit's own item type, which can be the pointer variant of the list's type; 0 means
// no unit was found.
int TStrategyTypeLists::FindUnitType(int unitObjectId) const
{
    for (int type : UnitTypes)
        if (const TTagList* list = FindTypeList(type))
            if (const TQuelan200Tag* unit = list->TagListFindByObjectId(unitObjectId, -1))
                return unit->itemType;
    return 0;
}

// Advances the shared Cursor by one entry per call and gives null once past the end; it does not
// go back to the start by itself.
const TStrategyTypeLists::TEntry* TStrategyTypeLists::Next()
{
    return Cursor < Entries.size() ? &Entries[Cursor++] : nullptr;
}

TStrategyMgr::TStrategyMgr()
    : GmlReader(std::make_unique<TGmlStrategyReader>()),
      IdbReader(std::make_unique<TIdbStrategyReader>())
{}

TStrategyMgr::~TStrategyMgr()
{
    // Runs while the nodes still exist: the members are destroyed only after this body, and by
    // then nobody may point into their lists.
    for (const auto& node : SystemTagList)
        ForgetLists(node->TypeLists.get());
}

// Compares the whole extension without regard to case, so "gml" and "GML" are the same kind.
int TStrategyMgr::StrategyKind(const daskel::TFile& file)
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

bool TStrategyMgr::StampStrategyFile(const daskel::TFile& file, TTimeDate& stamp, bool prompt)
{
    switch (StrategyKind(file)) {
        case GmlStrategy:
            return GmlReader->StampGml(file, stamp);
        case IdbStrategy:
            // The reader keeps quiet by itself while the project saves despite
            // engine problems.
            return IdbReader->StampIdb(file, stamp, prompt);
        default:
            return false;
    }
}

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

// Holds nest, and only the outermost one notes its thread. While a hold lasts, that thread checks
// each engine's strategy file once and then uses the lists without reading the stamp again.
void TStrategyMgr::Hold()
{
    if (Holds++ == 0)
        HoldingThread = GetCurrentThreadId();
}

void TStrategyMgr::Release()
{
    // A release without a matching hold is ignored, which keeps the count from going negative. The
    // last release forgets which engines were checked, not their lists, so the next request
    // compares stamps again.
    if (Holds > 0 && --Holds == 0)
        CheckedWhileHeld.clear();
}

// The lists stay owned by their node. A later request that reloads the file, reuses the node for
// another file or removes it destroys them, so the pointer must not be kept across such calls.
TStrategyTypeLists* TStrategyMgr::GetTypeLists(int engineId, HWND parent, bool prompt,
                                               bool forceReload)
{
    // Without a hold, or on a thread other than the holding one, every request takes the full
    // check and leaves the set of checked engines alone.
    if (Holds == 0 || GetCurrentThreadId() != HoldingThread)
        return CheckTypeLists(engineId, parent, prompt, forceReload);
    if (!forceReload && CheckedWhileHeld.count(engineId) != 0) {
        const TController* engine = FindEngine(engineId);
        // An id in the set does not prove that the node still exists: it may have been reused for
        // another file since. Then the full check below runs as if the engine had never been asked
        // for.
        TStrategyNode* node = engine != nullptr ? FindTypeListNode(engineId) : nullptr;
        if (node != nullptr) {
            // Engines sharing a strategy file share its lists, whose engine
            // object names the engine that asked last.
            RefreshEngineObject(*engine, *node->TypeLists);
            return node->TypeLists.get();
        }
    }
    TStrategyTypeLists* lists = CheckTypeLists(engineId, parent, prompt, forceReload);
    // Only successes are remembered, so an engine whose strategy failed to load is tried again at
    // the next request, even within the same hold.
    if (lists != nullptr)
        CheckedWhileHeld.insert(engineId);
    return lists;
}

TStrategyTypeLists* TStrategyMgr::CheckTypeLists(int engineId, HWND parent, bool prompt,
                                                 bool forceReload)
{
    const TController* engine = FindEngine(engineId);
    if (engine == nullptr)
        return nullptr;
    // A stamp that cannot be had leaves the current time, which equals no
    // stamp a strategy was loaded with.
    daskel::TFile file(engine->GetStrategyFile()->GetPath());
    // A reference into the local file object: StampById writes the file's present stamp there, and
    // it is stored in the node only after a successful load.
    TTimeDate& stamp = *file.GetTimeDate();
    StampById(engineId, stamp, prompt);

    TStrategyNode* node = forceReload ? nullptr : FindTypeListNode(engineId);
    if (node != nullptr) {
        // The node stays cached although the answer is null. If the file comes back with the same
        // stamp, its lists are used again without a load.
        if (!StrategyFileExists(file.GetPath())) {
            if (prompt)
                ReportMissingStrategy(file.GetPath(), parent);
            return nullptr;
        }
        StampLastUse(*node);
        if (stamp.IsEqual(*node->File->GetTimeDate())) {
            RefreshEngineObject(*engine, *node->TypeLists);
            return node->TypeLists.get();
        }
        // The strategy has changed since the load. The node and its file are kept, but the objects
        // go into new, empty lists, as loading into the old ones would mix both states.
        RenewLists(*node);
    } else {
        node = CreateTypeListNode(engineId);
        if (node == nullptr)
            return nullptr;
    }

    // A failed load may have left the lists partly filled, so the whole node goes; the node
    // pointer is dangling after this call.
    if (!LoadStrategy(engineId, *node->TypeLists, parent)) {
        RemoveNode(node);
        return nullptr;
    }
    // The stamp was read before the load. If the strategy is saved meanwhile, its new stamp
    // differs from this one and the next check loads it again.
    node->File->SetTimeDate(stamp);
    RefreshEngineObject(*engine, *node->TypeLists);
    return node->TypeLists.get();
}

void TStrategyMgr::ReportMissingStrategy(const char* path, HWND parent)
{
    // Once the user has answered No, this manager stays silent about missing files; requests for
    // them still give null.
    if (IgnoreMissingPrompts)
        return;
    const std::string text = std::string(path)
        + "\n\nPress Yes to continue displaying this dialog for other missing strategy files"
          "\n\nPress No to ignore other missing strategy files";
    if (ShowMessageBoxCaptionId(parent, text.c_str(), IDS_STRATEGY_MISSING_FILE,
                                MB_YESNO | MB_ICONEXCLAMATION)
        == IDNO)
        IgnoreMissingPrompts = true;
}

bool TStrategyMgr::LoadStrategy(int engineId, TStrategyTypeLists& lists, HWND parent)
{
    switch (StrategyKindById(engineId)) {
        case GmlStrategy:
            return GmlReader->LoadGml(engineId, lists, parent);
        case IdbStrategy:
            return IdbReader->LoadIdb(engineId, lists, parent);
        default:
            return false;
    }
}

TStrategyNode* TStrategyMgr::FindTypeListNode(int engineId) const
{
    const TController* engine = FindEngine(engineId);
    if (engine == nullptr)
        return nullptr;
    // Matches by file and not by engine id, which is what lets several engines share one node.
    for (const auto& node : SystemTagList)
        if (node->File->IsEqual(*engine->GetStrategyFile()))
            return node.get();
    return nullptr;
}

TStrategyNode* TStrategyMgr::CreateTypeListNode(int engineId)
{
    const TController* engine = FindEngine(engineId);
    if (engine == nullptr)
        return nullptr;
    TStrategyNode* node = nullptr;
    if (SystemTagList.size() < static_cast<std::size_t>(MaxNodes)) {
        node = SystemTagList.emplace_back(std::make_unique<TStrategyNode>()).get();
    } else {
        // At the limit the least recently used node is taken over in place. Of nodes last used at
        // 8:15:00, 9:30:10 and 9:30:05 the first is chosen. Its old lists must be forgotten here,
        // before the assignment below destroys them.
        const auto oldest =
            std::min_element(SystemTagList.begin(), SystemTagList.end(),
                             [](const auto& a, const auto& b) { return UsedBefore(*a, *b); });
        node = oldest->get();
        ForgetLists(node->TypeLists.get());
    }
    node->TypeLists = std::make_unique<TStrategyTypeLists>();
    node->File = std::make_unique<daskel::TFile>();
    node->File->CopyFrom(engine->GetStrategyFile());
    StampLastUse(*node);
    return node;
}

// The order matters: ForgetLists needs the old lists to tell the cache which pointers to drop, and
// the assignment then deletes them.
void TStrategyMgr::RenewLists(TStrategyNode& node)
{
    ForgetLists(node.TypeLists.get());
    node.TypeLists = std::make_unique<TStrategyTypeLists>();
}

void TStrategyMgr::RemoveNode(const TStrategyNode* node)
{
    // Searches by address; a node that is not in the list is ignored. Erasing destroys the node
    // together with its file and lists.
    const auto found = std::find_if(SystemTagList.begin(), SystemTagList.end(),
                                    [node](const auto& entry) { return entry.get() == node; });
    if (found == SystemTagList.end())
        return;
    ForgetLists((*found)->TypeLists.get());
    SystemTagList.erase(found);
}

// Makes the control engine itself findable like any other object. The first tag in the engine list
// is reused and only gets the id and name of the asking engine; one with object id 0 is added when
// there is none. Calling it repeatedly therefore adds no duplicates.
void TStrategyMgr::RefreshEngineObject(const TController& engine, TStrategyTypeLists& lists) const
{
    TTagList* list = lists.FindTypeList(ControlEngineType);
    if (list == nullptr)
        return;
    TQuelan200Tag* object = nullptr;
    for (std::size_t i = 0; i < list->Count() && object == nullptr; ++i)
        object = dynamic_cast<TQuelan200Tag*>(list->At(i));
    if (object == nullptr) {
        object = new TQuelan200Tag;
        object->itemType = ControlEngineType;
        object->objectId = 0;
        list->Add(object);
    }
    object->engineId = engine.GetId();
    object->SetName(engine.GetName());
}

// Looks the tag up by name within its own item type, without prompting. The result belongs to the
// cached lists and lives only as long as they do.
TQuelan200Tag* TStrategyMgr::FindObjectOf(const TQuelan200Tag& tag)
{
    const TStrategyTypeLists* lists = GetTypeLists(tag.engineId, nullptr, false, false);
    const TTagList* list = lists != nullptr ? lists->FindTypeList(tag.itemType) : nullptr;
    return list != nullptr ? list->TagListFindByName(tag.GetName()) : nullptr;
}

// Brings a tag up to date with its strategy and reports the changes as combined flags. The name
// goes first: if it exists with another object id, the tag takes that id. Only if the name is gone
// is the object searched by id, and a renamed object then gives the tag its new name.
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
    // Must come after the table length has been updated, as LastTableIndex reads it from the tag.
    const int last = LastTableIndex(tag);
    // A range is checked at both ends. For an IDB table of length 10 the last index is 9: a start
    // of 8 with a count of 2 ends at 9 and fits, while a count of 3 ends at 10 and sets
    // OutsideTable.
    const bool hasRange = tag.rangeStart != TQuelan200Tag::NoIndex;
    if ((tag.elementIndex != TQuelan200Tag::NoIndex && Beyond(Word(tag.elementIndex), last))
        || (hasRange && Beyond(Word(tag.rangeStart), last))
        || (hasRange && Beyond(Word(tag.rangeStart) + Word(tag.rangeCount) - 1, last)))
        flags |= OutsideTable;
    return flags;
}

// Gives the current object id without changing the tag, or -1 when the tag no longer fits its
// object.
int TStrategyMgr::ResolveTag(const TQuelan200Tag& tag)
{
    const TQuelan200Tag* object = FindObjectOf(tag);
    if (object == nullptr)
        return -1;
    // A table that is now shorter than the tag recorded is refused even if the element would fit:
    // a recorded length of 20 against 10 now fails for element 5 too.
    if (IsTableType(tag.itemType)
        && (tag.elementIndex >= object->tableLength || object->tableLength < tag.tableLength))
        return -1;
    // Bits 0 to 31 exist for these types and 0 to 63 for the 64-bit integers below; NoBit means
    // that the whole item is used and is exempt.
    if ((tag.itemType == IntegerType || tag.itemType == ScratchpadIntegerTableType)
        && tag.bitIndex != NoBit && tag.bitIndex > 31)
        return -1;
    if (tag.itemType == Integer64Type && tag.bitIndex != NoBit && tag.bitIndex > 63)
        return -1;
    return object->objectId;
}

// The two kinds count differently: for a length of 10 the last index is 10 in a GML strategy and 9
// in an IDB one. For other item types or an unknown kind, -1 stands for no limit.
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

// Searches the types in ascending order, so if two types share a name the lower code wins. Unlike
// FindObjectOf it lets a missing strategy file be reported to the user.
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

bool TStrategyMgr::ApplyStrategyEngineName(TController& engine, HWND parent)
{
    // Goes by the engine passed in, without looking it up in the engine list.
    switch (StrategyKind(*engine.GetStrategyFile())) {
        case GmlStrategy:
            return GmlReader->ApplyGmlEngineName(engine, parent);
        case IdbStrategy:
            return IdbReader->ApplyIdbEngineName(engine, parent);
        default:
            return false;
    }
}

TStrategyMgr* GetStrategyMgr() { return CurrentStrategyMgr; }

void SetStrategyMgr(TStrategyMgr* manager) { CurrentStrategyMgr = manager; }

// The manager is remembered, so the release reaches the one that was held even if SetStrategyMgr
// changes the current one meanwhile; it must outlive this object. Without a manager the engine
// definitions are still held.
TStrategyHold::TStrategyHold() : Manager(GetStrategyMgr())
{
    if (Manager != nullptr)
        Manager->Hold();
    HoldEngineDefinitions();
}

TStrategyHold::~TStrategyHold()
{
    // Releases in the reverse order of the constructor.
    ReleaseEngineDefinitions();
    if (Manager != nullptr)
        Manager->Release();
}
