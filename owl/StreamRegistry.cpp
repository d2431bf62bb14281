// The stream class registry: stream names of the registered classes mapped
// to their build operations. Entries register during static initialisation
// and leave at exit; lookups may come from several threads at once.

#include "owl/Except.h"
#include "owl/MRSWSection.h"
#include "owl/ObjStream.h"

#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace owl {

namespace {

// What the registry sorts and searches by. A name is compared in all its
// characters, so a name read from a stream with a NUL inside matches none.
struct EntryKey {
    std::string_view Name;
    int Module;
};

EntryKey KeyOf(const StreamClassEntry& entry) { return {entry.Name(), entry.ModuleId()}; }

// Sorted by name, then by module id when both are non-zero.
bool SortsBefore(const EntryKey& a, const EntryKey& b)
{
    const int order = a.Name.compare(b.Name);
    if (order != 0)
        return order < 0;
    return a.Module != 0 && b.Module != 0 && a.Module < b.Module;
}

// A module id of 0 matches any module.
bool Matches(const EntryKey& a, const EntryKey& b)
{
    return a.Name == b.Name && (a.Module == b.Module || a.Module == 0 || b.Module == 0);
}

class StreamClassRegistry {
  public:
    StreamClassRegistry() { Entries.reserve(30); }

    void Insert(StreamClassEntry* entry)
    {
        Entries.push_back(entry);
        std::size_t gap = Entries.size() - 1;
        while (gap > 0 && SortsBefore(KeyOf(*entry), KeyOf(*Entries[gap - 1]))) {
            Entries[gap] = Entries[gap - 1];
            --gap;
        }
        Entries[gap] = entry;
    }

    // Position of the entry matching the probe, or -1.
    int Find(const EntryKey& probe) const
    {
        int lo = 0;
        int hi = static_cast<int>(Entries.size()) - 1;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (Matches(KeyOf(*Entries[mid]), probe))
                return mid;
            if (SortsBefore(KeyOf(*Entries[mid]), probe))
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        if (lo == hi && Matches(KeyOf(*Entries[lo]), probe))
            return lo;
        return -1;
    }

    void Remove(const StreamClassEntry& entry)
    {
        const int at = Find(KeyOf(entry));
        if (at >= 0)
            Entries.erase(Entries.begin() + at);
    }

    bool Empty() const { return Entries.empty(); }
    int Count() const { return static_cast<int>(Entries.size()); }
    StreamClassEntry* At(int index) const { return Entries[index]; }

  private:
    std::vector<StreamClassEntry*> Entries;
};

// Created by the first registration, deleted when the last entry leaves.
// Both are plain pointers so that they are valid before any constructor of
// another translation unit runs.
StreamClassRegistry* Registry = nullptr;
TMRSWSection* RegistryLock = nullptr;
// Counts the registrations and removals, under the lock held alone, so that
// what was looked up before can tell it still holds.
std::atomic<unsigned> RegistryGeneration{0};

} // namespace

StreamClassEntry::StreamClassEntry(const char* name, TStreamerBuilder build, int moduleId)
    : ObjectName(new char[std::strlen(name) + 1]), Build(build), Module(moduleId)
{
    std::strcpy(ObjectName, name);
    if (Module == 0)
        return;
    if (RegistryLock == nullptr)
        RegistryLock = new TMRSWSection;
    TMRSWSection::TLock lock(*RegistryLock, false);
    if (Registry == nullptr)
        Registry = new StreamClassRegistry;
    Registry->Insert(this);
    RegistryGeneration.fetch_add(1, std::memory_order_release);
}

StreamClassEntry::~StreamClassEntry()
{
    if (Module != 0 && Registry != nullptr) {
        bool empty = false;
        {
            TMRSWSection::TLock lock(*RegistryLock, false);
            Registry->Remove(*this);
            RegistryGeneration.fetch_add(1, std::memory_order_release);
            empty = Registry->Empty();
            if (empty) {
                delete Registry;
                Registry = nullptr;
            }
        }
        if (empty) {
            delete RegistryLock;
            RegistryLock = nullptr;
        }
    }
    delete[] ObjectName;
}

// The probe's module id is 0: any module matches.
TStreamerBuilder LookupStreamClass(int, std::string_view name)
{
    if (Registry != nullptr) {
        TMRSWSection::TLock lock(*RegistryLock, true);
        if (const int at = Registry->Find({name, 0}); at >= 0)
            return Registry->At(at)->Builder();
    }
    throw TXBase("Attempt to stream unregistered type '" + std::string(name) + "'");
}

// The generation is taken before the registry is asked: a change while it
// is asked makes the next lookup ask again.
TStreamerBuilder TStreamClassMemo::Lookup(std::string_view name)
{
    const unsigned now = RegistryGeneration.load(std::memory_order_acquire);
    if (Knows(name))
        return Build;
    const TStreamerBuilder build = LookupStreamClass(GetStreamModuleId(), name);
    if (name.size() <= sizeof Name) {
        std::memcpy(Name, name.data(), name.size());
        Length = name.size();
        Build = build;
        Generation = now;
    }
    return build;
}

bool TStreamClassMemo::Knows(std::string_view name) const
{
    return Build != nullptr && RegistryGeneration.load(std::memory_order_acquire) == Generation
        && name == std::string_view(Name, Length);
}

TStreamerBuilder TRecentStreamClasses::Lookup(std::string_view name)
{
    for (TStreamClassMemo& memo : Memos)
        if (memo.Knows(name))
            return memo.Lookup(name);
    TStreamClassMemo& oldest = Memos[Next];
    Next = (Next + 1) % Kept;
    return oldest.Lookup(name);
}

std::vector<std::string> RegisteredStreamNames()
{
    std::vector<std::string> names;
    if (Registry != nullptr) {
        TMRSWSection::TLock lock(*RegistryLock, true);
        for (int i = 0; i < Registry->Count(); ++i)
            names.emplace_back(Registry->At(i)->Name());
    }
    return names;
}

// Demangled once per type; every record written asks for its class's name.
const char* StreamNameOf(const std::type_info& type)
{
    static TMRSWSection cacheLock;
    static std::map<std::type_index, std::string> cache;
    {
        TMRSWSection::TLock lock(cacheLock, true);
        if (const auto found = cache.find(type); found != cache.end())
            return found->second.c_str();
    }
    std::string name = TypeNameOf(type);
    TMRSWSection::TLock lock(cacheLock, false);
    return cache.emplace(type, std::move(name)).first->second.c_str();
}

const char* TStreamer::StreamableName() const { return StreamNameOf(typeid(*Object)); }

} // namespace owl
