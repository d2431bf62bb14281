#pragma once
// Reads a control engine's database strategy (extension "IDB", or a "C"
// extension for the older database library) through the strategy-database
// gateway: the file's date stamp, and its objects as control-engine tags in
// per-item-type lists, one tag per strategy object. Eleven object
// categories are loaded in a fixed order; each has its selector words, its
// record size per library and the message shown when it cannot be loaded.

#include "platform/StrategyDb/StrategyDb.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class TController;
class TQuelan200Tag;
class TStrategyTypeLists;
class TTimeDate;

namespace daskel {
class TFile;
}

class TIdbStrategyReader {
  public:
    static constexpr int ItemTypeCount = 54;
    static constexpr int CategoryCount = 11;

    // One object category: the library's selector words and record sizes
    // for it (the older library takes the first four words), and the string
    // id of its failure message.
    struct TCategory {
        const TCdbCategory* Library;
        int MessageId;
    };
    // The categories in load order.
    static const std::array<TCategory, CategoryCount>& Categories();

    // The kind words of an object record: point feature, analog kind, I/O
    // unit kind (low and high half) and variable kind.
    struct TObjectKind {
        std::int32_t PointFeature = 0;
        std::int32_t AnalogKind = 0;
        std::uint32_t UnitKindLow = 0;
        std::uint32_t UnitKindHigh = 0;
        std::int32_t VariableKind = 0;
    };

    TIdbStrategyReader() = default;

    // directory = the file's directory followed by "\"; baseName = the file
    // name without its extension (everything from its last '.').
    static void SplitStrategyPath(const daskel::TFile& file, std::string& directory,
                                  std::string& baseName);
    // The strategy's date stamp into stamp. When the file cannot be opened
    // where it is, the project folder is tried; when that fails too, and
    // errors are to be reported, the failure is shown unless the project
    // saves despite engine problems. False when no stamp was read.
    bool StampIdb(const daskel::TFile& file, TTimeDate& stamp, bool reportErrors);
    // The strategy objects of the engine into lists. False when the engine
    // has no strategy that opens (no message), or when a category fails (its
    // message shows; the earlier categories' objects stay in the lists).
    bool LoadIdb(int engineId, TStrategyTypeLists& lists, HWND parent);
    // The version text of the open database; false, text unchanged, when the
    // library fails.
    static bool ReadIdbVersion(std::string& text);
    // A database strategy keeps no engine name: true, nothing changed.
    bool ApplyIdbEngineName(TController& engine, HWND parent);
    // Only splits the path, as SplitStrategyPath.
    static void LoadStrategyObjects(const daskel::TFile& file, std::string& directory,
                                    std::string& baseName);

    // The item type of an object's kind words, 256 added for a pointer
    // object; 0 when none applies. unitType is the item type of the point's
    // I/O unit (asked only for the point features that depend on it).
    static int MapObjectKind(const TObjectKind& kind, int unitType, bool typeC);

    // The copies a digital point feature gives (both strategy kinds): a
    // counter, totalizer, pulse or period object also as a digital input
    // (16), a TPO also as a digital output (29), each with the object's
    // item type as its point feature. False when a copy cannot be added.
    static bool AddPointFeatureCopies(TStrategyTypeLists& lists, const TQuelan200Tag& object);

  private:
    // The objects of the category (its place in load order) into the lists;
    // false when the library fails or an object cannot be loaded.
    bool LoadCategory(TStrategyTypeLists& lists, int engineId, std::size_t category);
    // One record of a category into a new tag and the lists, in the steps
    // below; false fails the category.
    bool LoadRecord(TStrategyTypeLists& lists, int engineId, std::size_t category,
                    const std::uint8_t* record);
    // Whether the record is no object: a PID loop of only the ignored kind,
    // a unit of only skipped kinds (remembered), or a point or event of
    // such a unit.
    bool LeavesOut(std::size_t category, const TObjectKind& kind, const std::uint8_t* record);
    // Keeps the highest object id of each item type; a pointer at or below
    // it takes the next id.
    void NumberObject(TQuelan200Tag& tag, bool pointer);
    // What the category adds to a tag in the lists: a point's place and
    // unit, a PID loop's number and unit, a unit's address; false when an
    // object it adds cannot be added.
    bool LoadCategoryFields(TStrategyTypeLists& lists, int engineId, std::size_t category,
                            const TObjectKind& kind, const std::uint8_t* record,
                            TQuelan200Tag& tag);
    // An I/O unit's own address and host, its high-density modules object,
    // and its entry in the unit table.
    bool LoadIoUnit(TStrategyTypeLists& lists, int engineId, const TObjectKind& kind,
                    const std::uint8_t* record, TQuelan200Tag& tag);
    // The unit data of the tag's I/O unit (unitId) from its record.
    void LoadUnitInfo(TQuelan200Tag& tag);
    // Adds the high-density modules object of a unit.
    bool AddHdModulesObject(TStrategyTypeLists& lists, int engineId, const TQuelan200Tag& unit);

    std::array<int, ItemTypeCount> maxIdByType{};
    std::set<int> skippedUnits;
    // The I/O unit records of the database being loaded, fetched once for
    // every LoadUnitInfo of the load; empty until fetched.
    std::vector<std::uint8_t> unitRecords;
    bool unitRecordsFetched = false;
};
