#pragma once
// A control-engine tag: binds an attribute, point, pen or trigger to one item
// of a control engine's strategy, by engine and object id, by item type and
// name, and by field, element, bit or range of that item. Beside the binding
// it carries the scanner data of the item (its I/O unit's address, port,
// channel and kind), which the strategy loader fills in the objects of its
// type lists and a tag copies from the object of its own identity.

#include "dynattr/DOValue.h"
#include "resources/TypeIds.h"
#include "tags/Tag.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class THugeBufferW;
class TIndexBitSet;
class TStrategyTypeLists;
class TVantikString;

class TQuelan200Tag : public TTag {
  public:
    class Streamer : public owl::TStreamerFor<TQuelan200Tag> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int NoIndex = -1;
    static constexpr std::uint8_t NoBit = 255;
    static constexpr int HolderCount = 4;
    static constexpr int KindWordCount = 4;
    // A strategy's PID loop record: the loop name, NUL-terminated, at its
    // start, and the loop's number on its I/O unit at PidRecordNumberOffset.
    static constexpr int PidRecordSize = 389;
    static constexpr int PidRecordNumberOffset = 216;
    // The fields of the tag's CSV fragment.
    static constexpr int CsvFieldCount = 10;

    // Unbound: no engine, no object, item type 0, no field, element, bit or
    // range, empty names and item addresses, scanner data unset. Every
    // constructor binds the value holders to the tag.
    TQuelan200Tag();
    // The names and item addresses are left to the stream.
    explicit TQuelan200Tag(owl::streamable_init);
    ~TQuelan200Tag() override;

    // Copies every member of the other tag, the holders' last values
    // included; the holders stay bound to this tag. Null changes nothing.
    void Assign(const TQuelan200Tag* other);
    TTag* Clone() const override;

    // A name, an object, an item type and an engine.
    bool IsConfigured() const override;
    // Whether the item name is not blank.
    bool HasName() const;

    // The value type by item type and field (pointer variants 256..309 as
    // their base types).
    void GetValueType(TValueType& out) const override;
    // The value type the tag would deliver with the field in place of its
    // own, as the pickers ask of each field an item offers.
    TValueType ValueTypeWithField(int field) const;

    // What an operator may do with the item: each output 1 or 0, writable
    // set when any of the five that follow it is.
    virtual void GetAccess(int& readable, int& writable, int& acceptsValue, int& acceptsNumber,
                           int& acceptsOff, int& acceptsToggle, int& acceptsOn) const;
    virtual int IsReadable() const;
    virtual int IsWritable() const;
    virtual int AcceptsValue() const;
    virtual int AcceptsNumber() const;
    // Whether a discrete value can clear, toggle or set the item.
    virtual int AcceptsOff() const;
    virtual int AcceptsToggle() const;
    virtual int AcceptsOn() const;
    // Both tags read the same scanner item: equal identity, field, element,
    // range, item addresses and unit data. The bit, engine name, refresh
    // group, table length, unit kind and location may differ.
    virtual bool IsSameBinding(const TQuelan200Tag& other) const;

    // The fields the tag may select, over kinds 0..130, and the one proposed
    // for it; restricted leaves out counters, latches and current values.
    // An engine whose latch option is clear also offers its digital inputs
    // both latch fields.
    void GetAllowedFields(TIndexBitSet& fields, int& defaultField, bool restricted) const;
    // The kinds GetAllowedFields offers, in kind order, as the pickers try
    // and list them; defaultField, when given, takes the one proposed.
    std::vector<int> OfferedFields(bool restricted, int* defaultField = nullptr) const;
    // The first of them whose value type (ValueTypeWithField) is among
    // valueTypes; -1 when none is.
    int FirstFieldOfType(const TIndexBitSet& valueTypes, bool restricted) const;
    // 1 when the tag has any field to select, else 0.
    int HasSelectableFields() const;

    // -1 when stored; 0 and nothing changed for a code outside 0..309
    // (item types) or 0..130 (fields).
    int SetItemType(int code);
    int SetFieldKind(int code);

    // The PID number in the first of count records whose name equals the
    // tag's name, case-sensitively; 255 when none does. A name that fills
    // its whole record matches nothing.
    std::uint8_t PidNumberByName(const std::uint8_t* records, int count) const;

    // Copies the scanner data from the object of the tag's identity in the
    // type lists: the object of the same object id and unit, else of the
    // same object id and any unit. False, nothing copied, when there is none.
    bool RefreshScannerData(const TStrategyTypeLists& lists);
    // The same with the type lists of the tag's engine, from the project's
    // strategy manager without prompting.
    bool RefreshScannerData();
    // Takes the object's scanner data: unit id, channel, PID number, unit
    // port, address and kind, location, memory class, "_NX" mark, unit texts
    // and kind words.
    void CopyScannerData(const TQuelan200Tag& object);
    // The strategy object id that the tag names through the project's
    // strategy manager, or -1.
    int Resolve() const;

    // The tag's lines of a report: engine and tag name with field, element,
    // bit and range, then the tag type and the refresh group.
    void AppendReport(THugeBufferW& report) const;

    // The tag text, "engine:item" followed by range, element, field and bit
    // as present; with withType 1 the long item-type name and "." stand
    // before the item. Written into out cut to size - 1 characters; nothing
    // without out. An unbound tag (engine -1) writes an empty text. False,
    // with "<Undefined>" for the engine and a message in error (when
    // given), when the engine no longer exists.
    virtual bool FormatName(char* out, int size, int withType, TVantikString* error) const;
    // The tag text into a name buffer (NameBufferSize bytes), -1 or 0.
    int GetName(char* out, TVantikString* error) const override;
    int GetTypedName(char* out, TVantikString* error) const override;
    // The tag text widened into out (size characters); out is left alone
    // when the engine no longer exists.
    virtual int GetNameW(wchar_t* out, std::size_t size, TVantikString* error) const;
    // Appends the tag's CSV fragment: engine, name, field, element, bit,
    // range start and count, refresh group, object id and item type, each
    // followed by a comma. A bound tag takes its engine's current name
    // first; when that engine no longer exists a box says so and the
    // fragment is written with an empty engine name.
    void ExportCsv(THugeBufferW& out);
    // Reads a fragment as ExportCsv writes it into the tag, looking up the
    // engine by name and, when the fragment has no object id or item type,
    // the object by name in the engine's strategy. strict requires both
    // names; without it a fragment that names no tag leaves the tag unbound.
    // False when the fragment cannot be read or bound, after a box naming
    // what failed when report is set.
    bool ImportCsv(const wchar_t* text, bool strict, bool report = true);
    // Appends the item type's sigil and the tag name to text.
    void AppendSigilName(TVantikString& text) const;
    // The replace commands: a tag that holds from is changed to to, checked
    // against the engine's strategy and given new item addresses; a change
    // the strategy does not accept is undone and goes to the replace failure
    // report. The refresh group is changed without a check. Each change made
    // adds one to the program-wide count of replaced tags, and the tag takes
    // the object id the strategy gives the tag so changed. An index or name
    // the tag cannot hold (an element below 0, a bit outside 0..63, a name
    // longer than MaxItemName) is a failure too: it is never cut or wrapped
    // into one that may name another item.
    void ReplaceControlEngine(const class TController* from, const TController* to);
    void ReplaceName(const char* from, const char* to);
    void ReplaceElementIndex(int from, int to);
    void ReplaceBitIndex(int from, int to);
    void ReplaceRefreshGroup(int from, int to);
    // The refresh group the tag is scanned in (a SuperTrend gives its pens
    // its own).
    int GetRefreshGroup() const { return refreshGroup; }
    void SetRefreshGroup(int group) { refreshGroup = group; }
    static int ReplacedTagCount();
    static void ResetReplacedTagCount();
    // The longest item name a tag holds.
    static constexpr int MaxItemName = 50;
    // The replace commands' renaming: the tag takes the name when its
    // strategy has the item so named, as the commands above keep a change;
    // false, leaving the tag as it was and recording nothing, otherwise.
    bool RenameIfResolved(const char* newName);

    int IsA() const override { return TypeId::TQuelan200Tag; }
    const char* NameOf() const override { return "TQuelan200Tag"; }
    // Both tags name the same item the same way: identity, field, element,
    // bit, range, engine name, refresh group, table length, item addresses
    // and unit data equal.
    bool IsEqual(const Object& other) const override;

    // The item name; the caller keeps ownership of text.
    using TTag::GetName;
    void SetName(const char* text);
    const char* GetName() const;
    void SetEngineName(const char* text);
    const char* GetEngineName() const;
    // Copies in the name of the engine with engineId in the project's engine
    // list, or clears the engine name when there is none.
    void RefreshEngineName();
    // The scanner item addresses, empty until built.
    const char* GetItemAddress() const;
    const char* GetSecondItemAddress() const;
    // Builds the item address, its data type and the second item address
    // from the engine's definition and the strategy's scanner data; true
    // when an address was built or nothing needed building. Nothing is built
    // while the project suppresses builds or saves despite engine problems;
    // a failure to read the engine's address is reported (as a load warning
    // while the project loads) and suppresses every further build until the
    // next save starts.
    bool BuildItemAddress();
    // The item address with the secondary engine's address as its host.
    bool BuildSecondaryItemAddress();
    void SetItemAddress(const char* text);
    // The OLE variant type the run time asks the item in, by value type,
    // item type and field.
    void SetItemDataType();
    // Replaces the host of the item address by a text of at most 16
    // characters; a longer text or an address without a host is left alone.
    void ReplaceItemAddressHost(const char* host);
    // Exchanges the two item addresses when the second is not blank.
    void SwapItemAddresses();
    // The secondary address of an engine definition (at most size - 1
    // characters) and its port; true even when the definition has none.
    static bool GetEngineBackupAddress(const char* engineName, char* buffer, int size, int* port);
    // The I/O unit's host name or dotted address, and its second text.
    void SetUnitHost(const char* text);
    const char* GetUnitHost() const;
    void SetUnitHost2(const char* text);
    const char* GetUnitHost2() const;

    int engineId = NoIndex;
    int objectId = NoIndex;
    int itemType = 0;
    int fieldKind = 0;
    // A digital point's feature, as an item type: Counter .. Period
    // Measurement, or TPO.
    int pointFeature = 0;
    std::uint8_t bitIndex = NoBit;
    // A table element, or for item type 46 the module.
    int elementIndex = NoIndex;
    int refreshGroup = 0;
    std::uint8_t stringWidth = 0;
    int tableLength = NoIndex;
    int rangeCount = NoIndex;
    int rangeStart = NoIndex;
    std::uint8_t attributeByte = 255;
    // The OLE variant type asked for the item.
    std::uint16_t itemDataType = 0;
    // The run-time scanner item that serves the tag.
    int scanItem = 0;

    // Scanner data; of it only unitId is stored. unitId is the object id of
    // the point's I/O unit (or the unit's own), -1 for any.
    int unitId = NoIndex;
    int channel = 0xFFFF;
    std::uint8_t pidNumber = 255;
    // The I/O unit's port word; 22001 when the unit has no address of its
    // own.
    std::uint16_t unitPort = 0xFFFF;
    // IPv4, most significant byte first.
    std::uint32_t unitAddress = 0;
    // The I/O unit's 64-bit kind word, low and high half.
    std::uint32_t unitMask = 0;
    std::uint32_t unitMaskHigh = 0;
    // The strategy object's point feature, analog kind, I/O unit kind (low
    // half) and variable kind words.
    std::array<int, KindWordCount> kindWords{};
    // Module number in the high 16 bits, point number in the low 16.
    int unitLocation = NoIndex;
    // The addressing class of the point's module: 64, 512, 1024 or 4096.
    int unitMemorySize = 64;
    // The unit's items take "_NX" names.
    std::uint8_t isNxUnit = 0;

    // The value holders that receive the tag's values, in the order they
    // lie in the tag, bound to slots 3, 2, 1 and 0.
    TDO_Value& GetHolder(int index) { return holders.at(static_cast<std::size_t>(index)); }
    const TDO_Value& GetHolder(int index) const
    {
        return holders.at(static_cast<std::size_t>(index));
    }

  private:
    void BindHolders();
    // The address of an item in a directly scanned unit's memory map: the
    // unit's host, then a high-density, PID, NX or plain field item.
    bool BuildUnitMemoryAddress(const TController& engine, const char* engineAddress);

    std::unique_ptr<TVantikString> name;
    std::unique_ptr<TVantikString> engineName;
    std::unique_ptr<TVantikString> itemAddress;
    std::unique_ptr<TVantikString> secondItemAddress;
    std::array<TDO_Value, HolderCount> holders;
    // None until scanner data names a host (reads as empty), so that the
    // many tags a project reads allocate no texts they never use.
    std::unique_ptr<TVantikString> unitHost;
    std::unique_ptr<TVantikString> unitHost2;
};

// Whether the tag is a control-engine tag and configured; false for null.
bool IsConfiguredEngineTag(const TTag* tag);
