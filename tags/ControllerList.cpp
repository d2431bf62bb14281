/*
 * Holds a project's engines in slots together with the allocator of their ids, and answers
 * searches, edits, checks, reports, INI and stream storage by walking those slots. The slots, the
 * allocator and EngineCount have to change together: Add fills a slot and counts it but leaves the
 * id to its caller, while RemoveAt undoes all three. Work on strategy objects passes through
 * ForEachEngineTypeLists, which asks the strategy manager for the lists of each engine. The tag
 * index only borrows its pointers, so its clearings are counted and a rebuild disturbed by one is
 * repeated. One list at a time is current, and setting it notifies the registered watchers.
 */
#include "tags/ControllerList.h"

#include "foundation/system/File.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IdMgr.h"
#include "foundation/text/VantikString.h"
#include "owl/OwnedPointer.h"
#include "owl/SameObjects.h"
#include "platform/EngineDefs/EngineDefs.h"
#include "tags/Controller.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

const owl::TStreamRegistration<TControllerList> ControllerListRegistration;

// Borrowed: nothing here deletes it, so the setter must install another list or null before
// destroying this one.
TControllerList* CurrentControllerList = nullptr;

// Room of the address look-ups of the engine checks.
constexpr int VerifyAddressSize = 19;
constexpr int MatchAddressSize = 24;

// The I/O-unit lists that the runtime options report, in report order, and
// the unit kinds it leaves out.
constexpr int ReportedUnitTypes[] = {42, 43, 8};
constexpr int DigitalNonMultifunctionUnitType = 8;
constexpr unsigned ListSkippedUnitKinds[] = {256, 512};

bool SameName(const char* a, const char* b) { return lstrcmpiA(a, b) == 0; }

// The primary address of a named engine, read into a record of its own.
bool NamedEngineHasAddress(const char* name)
{
    unsigned char record[EngineDefSize];
    ReadCDef(name, record);
    return record[EngineDefPrimaryAddress] != '\0';
}

// The key names of an INI section, as a NUL-separated list.
std::vector<std::string> IniKeys(const char* iniFile, const char* section)
{
    std::vector<char> buffer(16);
    for (;;) {
        const DWORD read = GetPrivateProfileStringA(section, nullptr, "", buffer.data(),
                                                    static_cast<DWORD>(buffer.size()), iniFile);
        // When the names do not fit, the call returns the buffer size less 2. The first buffer of
        // 16 then gives 14, and 14 + 2 is not below 16, so the buffer grows to 32 and the section
        // is read again. Names that fill the buffer exactly look the same and cost one more round.
        if (read + 2 < buffer.size())
            break;
        buffer.resize(buffer.size() + 16);
    }
    std::vector<std::string> keys;
    // Stepping by the length + 1 lands on the next name or on the extra NUL that closes the list;
    // an empty section starts with that NUL and gives no keys.
    for (const char* key = buffer.data(); *key != '\0'; key += std::strlen(key) + 1)
        keys.emplace_back(key);
    return keys;
}

} // namespace

bool TControllerList::TFileOrder::operator()(const daskel::TFile* a, const daskel::TFile* b) const
{
    return lstrcmpiA(a->GetPath(), b->GetPath()) < 0;
}

TControllerList::TControllerList() : IdManager(std::make_unique<TIdMgr>(SlotCount)) {}

// Delegates so that a list made for streaming already has the allocator in which Streamer::Read
// reserves ids.
TControllerList::TControllerList(owl::streamable_init) : TControllerList() {}

// Defaulted here because the header only forward-declares TController and TIdMgr, and unique_ptr
// needs the complete types to delete them.
TControllerList::~TControllerList() = default;

// The caller owns the clone. Its tag index starts empty, as CopyFrom does not carry the index
// over.
TControllerList* TControllerList::Clone() const
{
    auto* copy = new TControllerList;
    copy->CopyFrom(*this);
    return copy;
}

void TControllerList::CopyFrom(const TControllerList& other)
{
    // Copying a list onto itself would replace each engine by a clone and leave pointers held
    // elsewhere dangling.
    if (&other == this)
        return;
    IdManager.reset(other.IdManager->Clone());
    EngineCount = other.EngineCount;
    for (int i = 0; i < SlotCount; ++i) {
        const auto& engine = other.Engines[static_cast<std::size_t>(i)];
        Engines[static_cast<std::size_t>(i)].reset(engine ? engine->Clone() : nullptr);
    }
}

bool TControllerList::IsEqual(const Object& other) const
{
    const auto* list = dynamic_cast<const TControllerList*>(&other);
    return list != nullptr && owl::SameObjects(Engines, list->Engines);
}

TController* TControllerList::At(int index) const
{
    // The range check lets a failed search be passed straight in: NoIndex is negative, so
    // FindByName and FindById get null from it.
    return index >= 0 && index < SlotCount ? Engines[static_cast<std::size_t>(index)].get()
                                           : nullptr;
}

int TControllerList::IndexOfName(const char* name) const
{
    for (int i = 0; i < SlotCount; ++i)
        if (const TController* engine = At(i);
            engine != nullptr && SameName(engine->GetName(), name))
            return i;
    return NoIndex;
}

int TControllerList::IndexOfId(int id) const
{
    for (int i = 0; i < SlotCount; ++i)
        if (const TController* engine = At(i); engine != nullptr && engine->GetId() == id)
            return i;
    return NoIndex;
}

TController* TControllerList::FindByName(const char* name) const
{
    return name != nullptr ? At(IndexOfName(name)) : nullptr;
}

bool TControllerList::Exists(const char* name) const { return FindByName(name) != nullptr; }

TController* TControllerList::FindById(int id) const { return At(IndexOfId(id)); }

void TControllerList::ForEach(void (*fn)(TController* engine, void* user), void* user) const
{
    for (const auto& engine : Engines)
        if (engine)
            fn(engine.get(), user);
}

bool TControllerList::HasFreeSlot() const
{
    for (const auto& engine : Engines)
        if (!engine)
            return true;
    return false;
}

bool TControllerList::Add(TController* engine)
{
    for (auto& slot : Engines)
        if (!slot) {
            // From here the slot owns the engine. A caller that still holds it in a unique_ptr has
            // to release that pointer, as AddNew and ReadIniAll do, or it would be deleted twice.
            slot.reset(engine);
            ++EngineCount;
            return true;
        }
    return false;
}

void TControllerList::RemoveAt(int index)
{
    TController* engine = At(index);
    if (engine == nullptr)
        return;
    // The id is read from the engine, so it has to be released before the slot deletes the engine.
    IdManager->Release(engine->GetId());
    Engines[static_cast<std::size_t>(index)].reset();
    --EngineCount;
}

bool TControllerList::DeleteById(int id)
{
    const int index = IndexOfId(id);
    if (index == NoIndex)
        return false;
    RemoveAt(index);
    return true;
}

bool TControllerList::ReplaceById(int id, const TController& engine)
{
    // Deleting first makes sure that Add finds a slot even in a full list. It also keeps the
    // release of the old id from undoing the reservation when both engines have the same id.
    if (!DeleteById(id))
        return false;
    IdManager->Reserve(engine.GetId());
    // The clone goes to the lowest empty slot, not necessarily the one just emptied: with slots 2
    // and 5 empty it lands in 2. The engine passed in must not be the deleted one itself.
    Add(engine.Clone());
    return true;
}

void TControllerList::DeleteAll()
{
    for (int i = 0; i < SlotCount; ++i)
        RemoveAt(i);
    EngineCount = 0;
}

int TControllerList::AllocateId()
{
    int id = 0;
    return IdManager->Allocate(id) != 0 ? id : NoIndex;
}

// The allocator hands out its free ids lowest first; those passed over are
// given back.
int TControllerList::AllocateIdAvoiding(const std::set<int>& avoided)
{
    // Avoided ids stay allocated until the search ends, otherwise the allocator would hand out the
    // same one again. With every id free and 0 and 1 avoided, 0 and 1 are passed, 2 is kept, and
    // then 0 and 1 are released.
    std::vector<int> passed;
    int id = AllocateId();
    while (id != NoIndex && avoided.count(id) != 0) {
        passed.push_back(id);
        id = AllocateId();
    }
    for (const int skipped : passed)
        ReleaseId(skipped);
    // Every free id was avoided. If only 5 and 7 were free, both have just been released, and 5,
    // the first one passed, is taken again.
    if (id == NoIndex && !passed.empty()) {
        id = passed.front();
        ReserveId(id);
    }
    return id;
}

bool TControllerList::ReserveId(int id) { return IdManager->Reserve(id) != 0; }

void TControllerList::ReleaseId(int id) { IdManager->Release(id); }

TController* TControllerList::AddNew(const char* name)
{
    // Both tests come before an id is taken, so a refusal here has nothing to undo, and the Add
    // below is sure of a slot.
    if (Exists(name) || !HasFreeSlot())
        return nullptr;
    const int id = AllocateId();
    if (id == NoIndex)
        return nullptr;
    auto engine = std::make_unique<TController>();
    engine->SetId(id);
    if (!engine->SetName(name)) {
        ReleaseId(id);
        return nullptr;
    }
    Add(engine.get());
    return engine.release();
}

std::unique_ptr<TControllerList::TStrategyFileSet> TControllerList::CollectStrategyFiles() const
{
    // The set holds the engines' own file pointers, so it must not be used after those engines are
    // deleted.
    auto files = std::make_unique<TStrategyFileSet>();
    for (const auto& engine : Engines)
        if (engine)
            files->insert(engine->GetStrategyFile());
    return files;
}

void TControllerList::ForEachEngineTypeLists(
    bool promptAllowed,
    const std::function<void(TController&, const TStrategyTypeLists&)>& fn) const
{
    // Without a manager fn is not called at all, and callers end up with no tags, a count of 0 or
    // no unit lines. An engine for which the manager gives no lists is passed over in the same
    // way.
    TStrategyMgr* manager = GetStrategyMgr();
    if (manager == nullptr)
        return;
    for (const auto& engine : Engines)
        if (engine)
            if (const TStrategyTypeLists* lists =
                    manager->GetTypeLists(engine->GetId(), nullptr, promptAllowed, false))
                fn(*engine, *lists);
}

// Asking for an engine's lists may reload a strategy that an engine taken
// earlier shares, which clears what was collected so far; a second pass
// then finds every strategy loaded.
void TControllerList::RebuildTagIndex()
{
    for (int pass = 0; pass < 2; ++pass) {
        TagIndex.clear();
        // The count shows a clearing that the index itself would hide. If asking for B's lists
        // clears the tags taken from A, the index ends up with B's alone and looks filled, but the
        // count has moved from 0 to 1 and the second pass starts afresh.
        const unsigned clearings = TagIndexClearings;
        ForEachEngineTypeLists(false, [this](TController&, const TStrategyTypeLists& lists) {
            for (int type = FirstItemType(); type <= LastItemType(); ++type)
                if (const TTagList* objects = lists.FindTypeList(type))
                    for (std::size_t i = 0; i < objects->Count(); ++i)
                        TagIndex.push_back(objects->At(i));
        });
        if (clearings == TagIndexClearings)
            return;
    }
}

void TControllerList::ClearTagIndex()
{
    TagIndex.clear();
    ++TagIndexClearings;
}

int TControllerList::CountEnginesWithStrategy() const
{
    int count = 0;
    ForEachEngineTypeLists(false, [&count](TController&, const TStrategyTypeLists&) { ++count; });
    return count;
}

int TControllerList::VerifyEngines(std::vector<std::string>& problems) const
{
    // The caller's vector may already hold entries, so the result depends on growth: 3 names
    // before and 3 after give 1.
    const std::size_t before = problems.size();
    const TStrategyMgr* manager = GetStrategyMgr();
    for (const auto& engine : Engines) {
        if (!engine)
            continue;
        char address[VerifyAddressSize] = {};
        const bool hasAddress = engine->ReadPrimaryAddress(address, sizeof address, nullptr);
        const bool hasStrategy =
            manager != nullptr && manager->StrategyFileExists(engine->GetStrategyFile()->GetPath());
        // One engine adds at most one name, because the secondary is looked at only when the
        // primary address and the strategy file are both there.
        if (!hasAddress || !hasStrategy)
            problems.emplace_back(engine->GetName());
        else if (engine->GetSecondaryName()[0] != '\0'
                 && !NamedEngineHasAddress(engine->GetSecondaryName()))
            problems.emplace_back(engine->GetSecondaryName());
    }
    return problems.size() == before ? 1 : 0;
}

int TControllerList::RefreshLastAddresses() const
{
    int unchanged = 1;
    for (const auto& engine : Engines) {
        if (!engine)
            continue;
        char address[VerifyAddressSize] = {};
        engine->ReadPrimaryAddress(address, sizeof address, nullptr);
        // A change does not end the loop: each engine's last address has to be renewed, or the
        // next call would report the same change again.
        if (std::strcmp(address, engine->GetLastAddress()) != 0)
            unchanged = 0;
        engine->SetLastAddress(address);
    }
    return unchanged;
}

TController* TControllerList::FindByAddress(const char* address) const
{
    for (const auto& engine : Engines) {
        if (!engine)
            continue;
        char own[MatchAddressSize] = {};
        engine->ReadPrimaryAddress(own, sizeof own, nullptr);
        // Compared exactly, letter case included, unlike engine names. A null address matches no
        // engine.
        if (address != nullptr && std::strcmp(own, address) == 0)
            return engine.get();
    }
    return nullptr;
}

void TControllerList::OnEngineStatus(int, int, int, int) const {}

void TControllerList::AppendReport(THugeBufferW& report) const
{
    wchar_t line[1024];
    std::swprintf(line, 1024, L"\tControllers and Strategies Used (Total: %d)\r\n", EngineCount);
    report.Append(line);
    report.Append(L"\t===============================\r\n");
    for (const auto& engine : Engines)
        if (engine)
            engine->AppendReport(report);
}

void TControllerList::ListIoUnits(TVantikString& direct, TVantikString& via) const
{
    // Prompting is allowed here, unlike in the index rebuild and the engine count.
    ForEachEngineTypeLists(true, [&](TController& engine, const TStrategyTypeLists& lists) {
        for (int type : ReportedUnitTypes) {
            const TTagList* units = lists.FindTypeList(type);
            for (std::size_t i = 0; units != nullptr && i < units->Count(); ++i) {
                const auto* unit = dynamic_cast<const TQuelan200Tag*>(units->At(i));
                if (unit == nullptr || unit->itemType > TStrategyTypeLists::PointerOffset)
                    continue;
                const bool skippedKind = unit->unitMaskHigh == 0
                    && (unit->unitMask == ListSkippedUnitKinds[0]
                        || unit->unitMask == ListSkippedUnitKinds[1]);
                // For list type 8 only a mask of 1 with a zero high part gets a line. The other
                // types lose just the masks 256 and 512 with a zero high part, so type 42 with
                // mask 256 is left out, but with mask 256 and high part 1 it is listed.
                const bool plainUnit = unit->unitMask == 1 && unit->unitMaskHigh == 0;
                if (skippedKind || (type == DigitalNonMultifunctionUnitType && !plainUnit))
                    continue;
                TVantikString& text = engine.IsViaEngineIoUnit(unit->objectId) ? via : direct;
                text.Append(engine.GetName());
                text.Append(" : ");
                text.Append(unit->GetName());
                text.Append("\r\n");
            }
        }
    });
}

void TControllerList::ReadIniAll(const char* iniFile, const char* section)
{
    DeleteAll();
    for (const std::string& key : IniKeys(iniFile, section)) {
        const int id = AllocateId();
        if (id == NoIndex)
            continue;
        auto engine = std::make_unique<TController>();
        engine->SetId(id);
        // A key too long for an engine name names no engine.
        if (!engine->SetName(key.c_str()) || !Add(engine.get())) {
            // The unique_ptr still owns the engine on this path and deletes it, so only the id has
            // to be given back by hand.
            ReleaseId(id);
            continue;
        }
        engine.release()->ReadIni(iniFile);
    }
}

void TControllerList::WriteIniAll(const char* iniFile, const char* section) const
{
    for (const auto& engine : Engines)
        if (engine)
            engine->WriteIni(iniFile, section);
}

void TControllerList::RemoveIniAll(const char* iniFile, const char* section) const
{
    // The keys are all read before the first removal, so changing the file cannot upset the walk.
    // Keys that name no engine of this list are left alone.
    for (const std::string& key : IniKeys(iniFile, section))
        if (const TController* engine = FindByName(key.c_str()))
            engine->RemoveFromIni(iniFile, section);
}

void TControllerList::Streamer::Write(owl::opstream& os) const
{
    const TControllerList& list = *Target();
    // Read takes as many objects as this count says, so it has to match the engines written. Gaps
    // are not stored: engines in slots 0 and 3 are written as two objects and come back in slots 0
    // and 1.
    os << list.EngineCount;
    int written = 0;
    for (const auto& engine : list.Engines) {
        if (written == list.EngineCount)
            break;
        if (engine) {
            os << static_cast<const TController*>(engine.get());
            ++written;
        }
    }
}

void TControllerList::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TControllerList& list = *Target();
    // Emptied before the count is checked, so a rejected count leaves an empty list behind.
    list.DeleteAll();
    int count = 0;
    is >> count;
    // More engines than slots is a corrupt file.
    if (count < 0 || count > SlotCount) {
        is.SetState(owl::pstream::failbit);
        return;
    }
    for (int i = 0; i < count && is.Good(); ++i) {
        std::unique_ptr<TController> engine = owl::ReadOwnedPointer<TController>(is);
        if (!engine)
            continue;
        // The id has to be taken before the move below, which leaves engine null.
        list.IdManager->Reserve(engine->GetId());
        list.Engines[static_cast<std::size_t>(i)] = std::move(engine);
        ++list.EngineCount;
    }
}

TControllerList* GetControllerList() { return CurrentControllerList; }

namespace {

std::vector<TControllerListWatcher*>& Watchers()
{
    // Built on first use, so a watcher can register even from a static constructor in another
    // source file.
    static std::vector<TControllerListWatcher*> watchers;
    return watchers;
}

} // namespace

// A watcher may stop watching as it is told: the walk is over a copy, and
// skips those gone meanwhile.
void SetControllerList(TControllerList* list)
{
    // Set before the walk, so a watcher that calls GetControllerList when told gets the new list.
    // If A unregisters B during its call, B is still in the copy but no longer found, and the walk
    // goes on to C. A watcher first registered during the walk is not told until the next set.
    CurrentControllerList = list;
    for (TControllerListWatcher* watcher : std::vector(Watchers()))
        if (std::ranges::find(Watchers(), watcher) != Watchers().end())
            watcher->ControllerListSet();
}

void WatchControllerList(TControllerListWatcher& watcher)
{
    // Registering twice has no further effect, so a watcher is told once per set and one
    // UnwatchControllerList is enough.
    if (std::ranges::find(Watchers(), &watcher) == Watchers().end())
        Watchers().push_back(&watcher);
}

void UnwatchControllerList(TControllerListWatcher& watcher) { std::erase(Watchers(), &watcher); }

bool GetEngineAddress(int engineId, char* buffer, int size, int* port)
{
    // No current list counts as no such engine; in both cases buffer and port are left untouched.
    TController* engine =
        CurrentControllerList != nullptr ? CurrentControllerList->FindById(engineId) : nullptr;
    return engine != nullptr && engine->ReadPrimaryAddress(buffer, size, port);
}
