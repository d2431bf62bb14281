#pragma once
// A control engine of the project: a controller that runs a strategy, known
// by a name of at most 50 characters and a project-wide id 0..999. It names
// its strategy file, optionally a secondary (redundant) engine, and keeps the
// engine definition that the engine-definition library holds for its name,
// with a few scanning settings. The project's engine list owns the engines.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class TGraphic;
class THugeBufferW;
class TQuelan200Tag;
class TTimerTag;
class TVantikString;

namespace daskel {
class TFile;
}

class TController : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TController> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int MaxName = 50;
    static constexpr int MaxRelativePath = 259;
    static constexpr int MaxLastAddress = 31;
    static constexpr int NoId = -1;
    // The engine definition record of the engine-definition library.
    static constexpr int DefinitionSize = 1048;
    static constexpr float DefaultEnableRetry = 30.0f;
    static constexpr int DefaultSecondTimeout = 30000;
    // Communication statuses the scanner reports.
    static constexpr int StatusGood = 0;
    static constexpr int StatusLastKnownValue = 5;
    static constexpr int StatusCommFailure = 6;

    // No name, no id, an empty strategy file, a re-enable time of 30 s and
    // an empty (not loaded) definition.
    TController();
    // The same defaults; the stream fills the rest in.
    explicit TController(owl::streamable_init);
    TController(const TController&) = delete;
    TController& operator=(const TController&) = delete;
    ~TController() override;

    virtual TController* Clone() const;
    int IsA() const override { return TypeId::TController; }
    const char* NameOf() const override { return "TController"; }
    // Every stored field equal: the two write the same record.
    bool IsEqual(const Object& other) const override;
    // Copies every stored field (the I/O units read through the engine, its
    // timeout and retries among them), the legacy words, the timer tag and
    // count, the status and the high-density mark; the second timeout, the
    // second marker and the dependent graphics stay. Null changes nothing.
    void CopyFrom(const TController* other);

    const char* GetName() const { return Name; }
    const char* GetSecondaryName() const { return SecondaryName; }
    // Refuse, changing nothing, a text of more than 50 characters; null is
    // the empty text.
    bool SetName(const char* text);
    bool SetSecondaryName(const char* text);
    // The name, or "name  &  secondary" when there is a secondary engine.
    const char* GetDisplayName() const;

    int GetId() const { return Id; }
    void SetId(int id) { Id = id; }
    int GetAuxValue() const { return AuxValue; }
    void SetAuxValue(int value) { AuxValue = value; }
    const char* GetLastAddress() const { return LastAddress; }
    unsigned char GetMarkerByte2() const { return MarkerByte2; }
    void SetMarkerByte2(unsigned char value) { MarkerByte2 = value; }

    daskel::TFile* GetStrategyFile() const { return StrategyFile.get(); }
    // Names the strategy file and stamps it with the strategy file's date as
    // the strategy manager gives it (the current time when there is none);
    // a "GML" extension (any case) marks a GML strategy.
    void SetStrategyFile(const char* path);
    bool IsGml() const { return Gml != 0; }
    // The strategy path kept relative to the project folder.
    bool UsesRelativeStrategyPath() const { return UseRelativeStrategyPath != 0; }
    const char* GetRelativeStrategyPath() const { return RelativeStrategyPath; }
    // Cut to 259 characters; null is the empty text.
    void SetRelativeStrategyPath(bool use, const char* path);
    // Whether the kept relative path is used; the text stays.
    void SetRelativeStrategyFlag(bool use) { UseRelativeStrategyPath = use ? 1 : 0; }

    // Set by the strategy loader when the engine has a high-density unit.
    bool HasHdModules() const { return HdModules != 0; }
    void SetHasHdModules(bool value) { HdModules = value ? 1 : 0; }

    // The I/O units (strategy object ids) read through the engine.
    void AddViaEngineIoUnit(int objectId) { ViaEngineIoUnits.insert(objectId); }
    bool IsViaEngineIoUnit(int objectId) const { return ViaEngineIoUnits.count(objectId) != 0; }
    void ClearViaEngineIoUnits() { ViaEngineIoUnits.clear(); }

    // The definition's values win once a definition is loaded.
    float GetEnableRetry() const;
    // Also into the definition's retry word, truncated.
    void SetEnableRetry(float seconds);
    int GetTimeout() const;
    int GetRetries() const;
    int GetDefaultTimeout() const;
    // Store the value and hand it with the name to the definition library.
    void SetTimeout(int value);
    void SetRetries(int value);
    // Stores the second timeout only: the definition's timeout is the
    // first one's.
    void SetDefaultTimeout(int value);

    // Reads the definition of the engine's name, then takes its timeout and
    // retry word as the engine's own.
    void LoadDefinition();
    // A definition counts as loaded when its primary address is not empty.
    bool IsDefinitionLoaded() const;
    const unsigned char* GetDefinition() const { return Definition; }
    // Reads the definition of the engine's name into the engine's record and
    // copies the primary address into buffer (at most size - 1 characters)
    // and the port into port when given. True when the address is not empty.
    bool ReadPrimaryAddress(char* buffer, int size, int* port);
    // Keeps up to 31 characters as the last address, puts the text into the
    // definition and hands it with the name to the definition library.
    void SetPrimaryAddress(const char* text);
    // Keeps up to 31 characters as the last known address.
    void SetLastAddress(const char* text);

    // The communication status at run time; the scanner writes it.
    int GetStatus() const { return CommStatus; }
    void SetStatus(int status) { CommStatus = status; }

    // The graphics that show the engine's status at run time. Appends a
    // graphic, creating the list on first use; a graphic already listed is
    // not listed again, so walks over the list reach each graphic once.
    void AddDependentGraphic(TGraphic* graphic);
    // Takes the graphic out of the list.
    void RemoveDependentGraphic(TGraphic* graphic);
    // Null until the first graphic is added.
    const std::vector<TGraphic*>* GetDependentGraphics() const { return DependentGraphics.get(); }

    // Primary and backup address, id and strategy file, as report lines.
    void AppendReport(THugeBufferW& report) const;

    // The engine's section "ControllerInfo - <name>" of an INI file, and its
    // key (value "Y") in the list section the caller names.
    void WriteIni(const char* iniFile, const char* listSection) const;
    void ReadIni(const char* iniFile);
    void RemoveFromIni(const char* iniFile, const char* listSection) const;

  private:
    void ResetDefaults();
    int DefinitionWord(int offset) const;
    void SetDefinitionWord(int offset, int value);
    const char* DefinitionText(int offset) const;
    std::string IniSection() const;

    std::unique_ptr<std::vector<TGraphic*>> DependentGraphics;
    char Name[MaxName + 1] = {};
    char SecondaryName[MaxName + 1] = {};
    std::unique_ptr<TVantikString> DisplayText;
    int Id = NoId;
    std::unique_ptr<daskel::TFile> StrategyFile;
    float EnableRetry = DefaultEnableRetry;
    int EnableRetryOption = 0;
    // Only files before the engine layout of "A4.0d" hold them.
    int LegacyWord1 = 0;
    int LegacyWord2 = 0;
    int AuxValue = 0;
    int Gml = 0;
    unsigned char HdModules = 0;
    unsigned char MarkerByte2 = 0;
    std::set<int> ViaEngineIoUnits;
    int Timeout = 0;
    int Retries = 0;
    int DefaultTimeout = DefaultSecondTimeout;
    std::unique_ptr<TTimerTag> TimeUnitTag;
    int TimeCount = 1;
    int CommStatus = StatusGood;
    int UseRelativeStrategyPath = 0;
    unsigned char Definition[DefinitionSize] = {};
    char RelativeStrategyPath[MaxRelativePath + 1] = {};
    char LastAddress[MaxLastAddress + 1] = {};
};

// An engine that the tags of an imported window refer to: its id, its name
// and the value the import maps it to.
struct EngineRefEntry {
    EngineRefEntry();
    // The tag's engine id and, when not blank, its engine name.
    explicit EngineRefEntry(const TQuelan200Tag& tag);
    EngineRefEntry(const EngineRefEntry& other);
    EngineRefEntry& operator=(const EngineRefEntry& other);
    ~EngineRefEntry();

    int EngineId = TController::NoId;
    std::unique_ptr<TVantikString> EngineName;
    int TargetValue = TController::NoId;
};

// Reads the definition record (EngineDefSize bytes) of the engine name from
// the definition library. While definitions are held, each name's record is
// read once and handed out again from memory: a run that builds many item
// addresses in a row holds them, so that each address does not cost a
// read. Holds nest, and hold the reads of the holding thread only.
void ReadEngineDefinition(const char* engineName, unsigned char* record);
void HoldEngineDefinitions();
void ReleaseEngineDefinitions();
