#pragma once
// The control engines of a project: 1000 fixed slots that own their engines
// and an allocator of the engine ids 0..999. Every look-up of an engine by id
// or by name goes through the project's list; the engine dialogs edit a
// clone and install it. Slot and id searches answer NoIndex for none.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TController;
class THugeBufferW;
class TIdMgr;
class TStrategyTypeLists;
class TTag;
class TVantikString;

namespace daskel {
class TFile;
}

class TControllerList : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TControllerList> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int SlotCount = 1000;
    static constexpr int NoIndex = -32767;

    // Strategy files ordered by path, without regard to letter case; files
    // of equal paths count once.
    struct TFileOrder {
        bool operator()(const daskel::TFile* a, const daskel::TFile* b) const;
    };
    using TStrategyFileSet = std::set<daskel::TFile*, TFileOrder>;

    TControllerList();
    explicit TControllerList(owl::streamable_init);
    TControllerList(const TControllerList&) = delete;
    TControllerList& operator=(const TControllerList&) = delete;
    // Deletes every engine.
    ~TControllerList() override;

    virtual TControllerList* Clone() const;
    int IsA() const override { return TypeId::TControllerList; }
    const char* NameOf() const override { return "TControllerList"; }
    // Each slot empty in both lists or holding equal engines in both: slot
    // order is the order the file keeps.
    bool IsEqual(const Object& other) const override;
    // Takes a copy of the other's ids and engines, slot for slot.
    void CopyFrom(const TControllerList& other);

    // Look-ups, slot 0 first; names compared without regard to case.
    TController* FindByName(const char* name) const;
    bool Exists(const char* name) const;
    TController* FindById(int id) const;
    int IndexOfName(const char* name) const;
    int IndexOfId(int id) const;
    // The engine in a slot; null for an empty slot or an index outside.
    TController* At(int index) const;
    int Count() const { return EngineCount; }
    void ForEach(void (*fn)(TController* engine, void* user), void* user) const;

    bool HasFreeSlot() const;
    // Takes the engine into the lowest empty slot; false, leaving it the
    // caller's, when every slot is taken. Its id is not reserved.
    bool Add(TController* engine);
    // Releases the engine's id and deletes it; an empty slot stays empty.
    void RemoveAt(int index);
    bool DeleteById(int id);
    // Deletes the engine with the id and adds a clone of engine (which stays
    // the caller's) with its id reserved; false when no engine has the id.
    bool ReplaceById(int id, const TController& engine);
    void DeleteAll();

    // The lowest free id, then in use; NoIndex when none is free.
    int AllocateId();
    // The lowest free id that is not among the avoided ids, then in use;
    // when every free id is among them, the lowest free id all the same.
    int AllocateIdAvoiding(const std::set<int>& avoided);
    // Marks the id used, also when it was; false, changing nothing, for an
    // id outside 0..999.
    bool ReserveId(int id);
    void ReleaseId(int id);
    // A new engine of that name with a new id, in the list; null when an
    // engine has the name already, when the name is longer than an engine
    // name may be, or when no id or slot is free.
    TController* AddNew(const char* name);

    // The strategy files of all engines; they stay the engines'.
    std::unique_ptr<TStrategyFileSet> CollectStrategyFiles() const;
    // Every strategy object of every engine, as the strategy manager gives
    // them without prompting, item type by item type.
    void RebuildTagIndex();
    const std::vector<TTag*>& GetTagIndex() const { return TagIndex; }
    // Empties the index: the strategy manager calls it when it deletes lists
    // the index may point into; an empty index is rebuilt before use.
    void ClearTagIndex();
    // The engines whose strategy the strategy manager can give.
    int CountEnginesWithStrategy() const;
    // Appends to problems the name of every engine without a primary address
    // or strategy file, and the secondary name of every sound engine whose
    // secondary has no address. 1 when nothing was appended, else 0.
    int VerifyEngines(std::vector<std::string>& problems) const;
    // Takes every engine's primary address as its last address; 1 when none
    // changed, else 0.
    int RefreshLastAddresses() const;
    // The first engine whose primary address is the text; null when none.
    TController* FindByAddress(const char* address) const;
    // Told of every change of an engine's communication status; the
    // configurator has nothing to do with it.
    void OnEngineStatus(int engineId, int status, int, int) const;
    // A heading with the number of engines, then every engine's report.
    void AppendReport(THugeBufferW& report) const;
    // "engine : unit" lines of every I/O unit of every engine, to via when
    // the engine reads the unit itself, else to direct.
    void ListIoUnits(TVantikString& direct, TVantikString& via) const;

    // The list in an INI file: one key per engine in the section, and one
    // section per engine (see TController). Reading skips keys too long for
    // an engine name and keys beyond the free ids.
    void ReadIniAll(const char* iniFile, const char* section);
    void WriteIniAll(const char* iniFile, const char* section) const;
    void RemoveIniAll(const char* iniFile, const char* section) const;

  private:
    // Calls fn for every engine whose strategy's type lists the strategy
    // manager gives.
    void ForEachEngineTypeLists(
        bool promptAllowed,
        const std::function<void(TController&, const TStrategyTypeLists&)>& fn) const;

    std::array<std::unique_ptr<TController>, SlotCount> Engines;
    std::unique_ptr<TIdMgr> IdManager;
    int EngineCount = 0;
    // Owned by the engines' strategy data.
    std::vector<TTag*> TagIndex;
    // Counts the clearings of the index, so a rebuild sees a strategy
    // reloaded while it collects.
    unsigned TagIndexClearings = 0;
};

// The list of the open project, null while there is none. The project sets
// it; the list stays the setter's.
TControllerList* GetControllerList();
// Tells every watcher once the list is set.
void SetControllerList(TControllerList* list);

// What shows the engines and keeps up with them: told each time the
// program's list is set (a project opened or closed, its engines configured,
// the configuration undone or redone). It watches while registered.
class TControllerListWatcher {
  public:
    virtual ~TControllerListWatcher() = default;
    virtual void ControllerListSet() = 0;
};
void WatchControllerList(TControllerListWatcher& watcher);
void UnwatchControllerList(TControllerListWatcher& watcher);

// The primary address (at most size - 1 characters) and port of the engine
// with the id, read from the engine-definition library; false when there is
// no such engine or its address is empty.
bool GetEngineAddress(int engineId, char* buffer, int size, int* port);
