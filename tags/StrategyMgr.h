#pragma once
// The strategy manager: the project-wide cache of the control engines'
// strategies. For an engine it gives the objects of its strategy file as
// per-item-type lists of control-engine tags, through which tags are
// resolved and refreshed. The project creates one and publishes it.
//
// Strategies are cached per strategy file: engines naming equal files share
// one set of lists, and a list set is reloaded when its file's date stamp
// changes. At most MaxNodes strategies are kept; beyond that the least
// recently used one is recycled.

#include <windows.h>

#include <memory>
#include <set>
#include <vector>

class TController;
class TGmlStrategyReader;
class TIdbStrategyReader;
class TQuelan200Tag;
class TTagList;
class TTimeDate;

namespace daskel {
class TFile;
}

// The objects of one strategy: one owning tag list per item type 0..53, in
// ascending order, and a cursor over them.
class TStrategyTypeLists {
  public:
    struct TEntry {
        std::unique_ptr<TTagList> Objects;
        int ItemType;
    };

    // A pointer object's item type is its item type plus this.
    static constexpr int PointerOffset = 256;

    TStrategyTypeLists();
    TStrategyTypeLists(const TStrategyTypeLists&) = delete;
    TStrategyTypeLists& operator=(const TStrategyTypeLists&) = delete;
    ~TStrategyTypeLists();

    // The list of an item type; a code above 256 (a pointer object) finds
    // the list of its item type, code 256 none. Null when none matches.
    TTagList* FindTypeList(int code) const;
    // Appends the tag to the list of its item type, which then owns it;
    // false, leaving it the caller's, when there is none.
    bool AddObject(TQuelan200Tag* tag);
    // The item type of the first object with the id in the unit lists
    // (item types 9, 38, 8, 43 and 42, in that order); 0 when none.
    int FindUnitType(int unitObjectId) const;

    int Count() const { return static_cast<int>(Entries.size()); }
    // The cursor: Rewind puts it on the first entry; Next gives the entry at
    // the cursor and advances, null at the end.
    void Rewind() { Cursor = 0; }
    const TEntry* Next();

  private:
    std::vector<TEntry> Entries;
    std::size_t Cursor = 0;
};

// One cached strategy: its type lists and the strategy file (path and date
// stamp) they were loaded from, with the time of its last use.
struct TStrategyNode {
    std::unique_ptr<TStrategyTypeLists> TypeLists;
    std::unique_ptr<daskel::TFile> File;
    // Hour, minute and second of the local time of the last use, and 0.
    unsigned char LastUse[4] = {};
};

class TStrategyMgr {
  public:
    // The cache grows to this many strategies before it recycles one.
    static constexpr int MaxNodes = 1001;

    // Kinds of strategy file, by extension.
    enum TKind : int { NoStrategy = 0, GmlStrategy = 1, IdbStrategy = 2 };

    // Flags of RefreshTag.
    enum TRefresh : int {
        RefreshedName = 1,
        RefreshedTableLength = 2,
        OutsideTable = 4,
        NotFound = 8,
        RefreshedObjectId = 16,
    };

    TStrategyMgr();
    TStrategyMgr(const TStrategyMgr&) = delete;
    TStrategyMgr& operator=(const TStrategyMgr&) = delete;
    virtual ~TStrategyMgr();

    // "GML" is a GML strategy, "IDB" an IDB one, any case; else none.
    static int StrategyKind(const daskel::TFile& file);
    // The kind of the engine's strategy file; none without the engine.
    int StrategyKindById(int engineId) const;
    // The strategy file's date stamp into stamp; false when it cannot be
    // had, stamp unchanged. With prompt, a database strategy that cannot be
    // opened is reported.
    virtual bool StampStrategyFile(const daskel::TFile& file, TTimeDate& stamp, bool prompt);
    bool StampById(int engineId, TTimeDate& stamp, bool prompt);
    bool StrategyFileExists(const char* path) const;
    bool StrategyFileExistsById(int engineId) const;

    // The engine's strategy objects, loaded when they are not cached or
    // their file's stamp changed; a forced reload loads into a new node.
    // Null when the engine does not exist, its cached strategy's file is
    // gone (the user is told, when prompting is allowed, until they decline
    // further messages) or its strategy cannot be loaded.
    virtual TStrategyTypeLists* GetTypeLists(int engineId, HWND parent, bool prompt,
                                             bool forceReload);
    // While the manager is held, an engine's strategy file is checked once:
    // later look-ups of that engine take its cached lists as they are. A
    // run that resolves many tags in a row holds the manager, so that each
    // tag does not cost a check of the strategy file. Holds nest; they hold
    // the look-ups of the thread that holds, and no other thread's.
    void Hold();
    void Release();
    // The first cached strategy of the engine's strategy file; null when
    // none.
    TStrategyNode* FindTypeListNode(int engineId) const;
    // A new node for the engine's strategy file with empty lists, appended
    // while the cache has room, else the least recently used node emptied
    // and taken over. Null when the engine does not exist.
    TStrategyNode* CreateTypeListNode(int engineId);
    // The lists' control-engine object (item type 37) takes the engine's id
    // and name; the lists get one when they have none.
    void RefreshEngineObject(const TController& engine, TStrategyTypeLists& lists) const;

    // Brings the tag's object id, name, item type and table length up to
    // the object of its strategy; flags of TRefresh.
    int RefreshTag(TQuelan200Tag& tag, HWND parent);
    // The strategy object id the tag names, -1 when the tag names no object
    // of its strategy or an element or bit the object does not have.
    int ResolveTag(const TQuelan200Tag& tag);
    // The last element index of a table tag (item types 5, 6, 7 and 45) as
    // the engine's strategy kind counts it; -1 for any other tag.
    int LastTableIndex(const TQuelan200Tag& tag) const;
    // The first object of that name, item type 0 first; null when none.
    TQuelan200Tag* FindObjectByName(int engineId, const char* name);
    // Renames the engine to the name its strategy keeps, where the strategy
    // kind keeps one; false when the strategy cannot be read or its kind is
    // unknown.
    bool ApplyStrategyEngineName(TController& engine, HWND parent);

  private:
    // GetTypeLists without the hold.
    TStrategyTypeLists* CheckTypeLists(int engineId, HWND parent, bool prompt, bool forceReload);
    // The object of the tag's item type and name; null when none.
    TQuelan200Tag* FindObjectOf(const TQuelan200Tag& tag);
    // Tells the user the cached strategy's file is gone, unless they asked
    // not to be told again.
    void ReportMissingStrategy(const char* path, HWND parent);
    // Loads the engine's strategy into the lists by its kind.
    bool LoadStrategy(int engineId, TStrategyTypeLists& lists, HWND parent);
    // Gives the node new empty lists, dropping the old ones and everything
    // that points into them.
    void RenewLists(TStrategyNode& node);
    // Deletes the node and its lists, which are let go of as by RenewLists.
    void RemoveNode(const TStrategyNode* node);

    std::vector<std::unique_ptr<TStrategyNode>> SystemTagList;
    std::unique_ptr<TGmlStrategyReader> GmlReader;
    std::unique_ptr<TIdbStrategyReader> IdbReader;
    // Set when the user declined further missing-strategy messages.
    bool IgnoreMissingPrompts = false;
    int Holds = 0;
    DWORD HoldingThread = 0;
    // The engines whose strategy files were checked while held.
    std::set<int> CheckedWhileHeld;
};

// Holds the open project's manager, when there is one, and the engine
// definitions while it lives.
class TStrategyHold {
  public:
    TStrategyHold();
    ~TStrategyHold();
    TStrategyHold(const TStrategyHold&) = delete;
    TStrategyHold& operator=(const TStrategyHold&) = delete;

  private:
    TStrategyMgr* Manager;
};

// The manager of the open project, null while there is none. The project
// sets it; the manager stays the setter's.
TStrategyMgr* GetStrategyMgr();
void SetStrategyMgr(TStrategyMgr* manager);
