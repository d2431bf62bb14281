// The stream class registry: stream names of the registered classes mapped
// to their build operations. Entries register during static initialisation
// and leave at exit; lookups may come from several threads at once.

#include "owl/Except.h"
#include "owl/MRSWSection.h"
#include "owl/ObjStream.h"

#include <cstring>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace owl {

namespace {

// Entries sorted by name, then by module id when both are non-zero.
bool SortsBefore(const StreamClassEntry& a, const StreamClassEntry& b)
{
    const int order = std::strcmp(a.Name(), b.Name());
    if (order != 0)
        return order < 0;
    return a.ModuleId() != 0 && b.ModuleId() != 0 && a.ModuleId() < b.ModuleId();
}

// A module id of 0 matches any module.
bool Matches(const StreamClassEntry& a, const StreamClassEntry& b)
{
    return std::strcmp(a.Name(), b.Name()) == 0
        && (a.ModuleId() == b.ModuleId() || a.ModuleId() == 0 || b.ModuleId() == 0);
}

class StreamClassRegistry {
  public:
    StreamClassRegistry() { Entries.reserve(30); }

    void Insert(StreamClassEntry* entry)
    {
        Entries.push_back(entry);
        std::size_t gap = Entries.size() - 1;
        while (gap > 0 && SortsBefore(*entry, *Entries[gap - 1])) {
            Entries[gap] = Entries[gap - 1];
            --gap;
        }
        Entries[gap] = entry;
    }

    // Position of the entry matching the probe, or -1.
    int Find(const StreamClassEntry& probe) const
    {
        int lo = 0;
        int hi = static_cast<int>(Entries.size()) - 1;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (Matches(*Entries[mid], probe))
                return mid;
            if (SortsBefore(*Entries[mid], probe))
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        if (lo == hi && Matches(*Entries[lo], probe))
            return lo;
        return -1;
    }

    void Remove(const StreamClassEntry& entry)
    {
        const int at = Find(entry);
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
}

StreamClassEntry::~StreamClassEntry()
{
    if (Module != 0 && Registry != nullptr) {
        bool empty = false;
        {
            TMRSWSection::TLock lock(*RegistryLock, false);
            Registry->Remove(*this);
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

TStreamerBuilder LookupStreamClass(int, const char* name)
{
    if (Registry != nullptr) {
        const StreamClassEntry probe(name, nullptr, 0);
        TMRSWSection::TLock lock(*RegistryLock, true);
        if (const int at = Registry->Find(probe); at >= 0)
            return Registry->At(at)->Builder();
    }
    throw TXBase(std::string("Attempt to stream unregistered type '") + name + "'");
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
