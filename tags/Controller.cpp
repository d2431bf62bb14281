/*
 * Keeps the settings of one control engine and moves them between memory, the project stream, INI
 * files and the engine-definition library. The raw Definition record is the centre: once its
 * primary address is filled, the timeout and retry getters read from it instead of from the
 * engine's own fields. The engine's name is the key for the library and the INI section, so it
 * must be set before either is used. Streamer::Write puts out one current layout, while Read also
 * accepts older ones by checking the file version field by field. The functions at the end can
 * keep definition records in memory for the current thread while a hold is active.
 */
#include "tags/Controller.h"

#include "foundation/StoredEqual.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/ShellPath.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "owl/OwnedPointer.h"
#include "platform/EngineDefs/EngineDefs.h"
#include "tags/PCPort.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TimerTag.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

const owl::TStreamRegistration<TController> ControllerRegistration;

// Versions that introduced fields of the stream record.
constexpr const char* EngineLayoutVersion = "A4.0d";
constexpr const char* GmlMarkVersion = "A4.0b";
constexpr const char* IoUnitsVersion = "A8.3n";
constexpr const char* RelativePathVersion = "A8.4c";
constexpr const char* LastAddressVersion = "A8.4e";
constexpr const char* DefinitionVersion = "A8.5o";

constexpr const char* SectionPrefix = "ControllerInfo - ";

// True when the file being read predates the given version, that is, when it lacks the fields that
// version introduced.
bool Older(const char* version) { return CompareFileVersion(version) == fvOlder; }

// Copies text into a field of size bytes, cutting it to the field.
void CopyCut(char* field, std::size_t size, const char* text)
{
    // One byte is kept for the terminator, so size must be at least 1; a 51-byte field keeps 50
    // characters. The bounded length also means that a long text is not scanned to its end.
    const std::size_t length = text != nullptr ? strnlen(text, size - 1) : 0;
    std::memcpy(field, text != nullptr ? text : "", length);
    field[length] = '\0';
}

template <std::size_t Size>
void CopyCut(char (&field)[Size], const char* text)
{
    CopyCut(field, Size, text);
}

// A stored text into a field, cut to the field.
template <std::size_t Size>
void ReadText(owl::ipstream& is, char (&field)[Size])
{
    CopyCut(field, is.ReadStdString().c_str());
}

bool SetLimitedName(char (&field)[TController::MaxName + 1], const char* text)
{
    // Checked before copying, because CopyCut would silently shorten the name and the engine would
    // then be looked up under a different one. 50 characters pass, 51 are refused.
    if (text != nullptr && std::strlen(text) > TController::MaxName)
        return false;
    CopyCut(field, text);
    return true;
}

std::wstring Wide(const char* text) { return TVantikStringW(text).GetText(); }

} // namespace

TController::TController()
    : DisplayText(std::make_unique<TVantikString>(16)),
      StrategyFile(std::make_unique<daskel::TFile>()), TimeUnitTag(std::make_unique<TTimerTag>(0))
{}

// Delegates so that the owned objects exist and the fields the record does not hold, such as the
// second timeout, have their defaults before the stream is read.
TController::TController(owl::streamable_init) : TController() {}

TController::~TController() = default;

TController* TController::Clone() const
{
    auto* copy = new TController;
    copy->CopyFrom(this);
    return copy;
}

void TController::CopyFrom(const TController* other)
{
    if (other == nullptr || other == this)
        return;
    CopyCut(Name, other->Name);
    CopyCut(SecondaryName, other->SecondaryName);
    LegacyWord1 = other->LegacyWord1;
    LegacyWord2 = other->LegacyWord2;
    Id = other->Id;
    AuxValue = other->AuxValue;
    StrategyFile->CopyFrom(other->StrategyFile.get());
    Gml = other->Gml;
    // Clone answers a more general type, hence the cast; the engine gets its own tag and never
    // shares the other's.
    TimeUnitTag.reset(static_cast<TTimerTag*>(other->TimeUnitTag->Clone()));
    TimeCount = other->TimeCount;
    EnableRetry = other->EnableRetry;
    EnableRetryOption = other->EnableRetryOption;
    ViaEngineIoUnits = other->ViaEngineIoUnits;
    Timeout = other->Timeout;
    Retries = other->Retries;
    CommStatus = other->CommStatus;
    HdModules = other->HdModules;
    UseRelativeStrategyPath = other->UseRelativeStrategyPath;
    CopyCut(RelativeStrategyPath, other->RelativeStrategyPath);
    CopyCut(LastAddress, other->LastAddress);
    std::memcpy(Definition, other->Definition, DefinitionSize);
}

// Fields that Write leaves out, such as the communication status, the time count and the
// high-density mark, do not make two engines differ.
bool TController::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

bool TController::SetName(const char* text) { return SetLimitedName(Name, text); }

bool TController::SetSecondaryName(const char* text)
{
    return SetLimitedName(SecondaryName, text);
}

const char* TController::GetDisplayName() const
{
    // The text is built anew in DisplayText at each call, so a pointer from an earlier call must
    // not be kept. Names "A" and "B" give "A  &  B".
    DisplayText->Assign(Name, 0);
    if (SecondaryName[0] != '\0') {
        DisplayText->Append("  &  ");
        DisplayText->Append(SecondaryName);
    }
    return DisplayText->GetText();
}

void TController::SetStrategyFile(const char* path)
{
    // The path comes first: the manager stamps the file by it, and the extension test below reads
    // it. Without a manager the file gets the stamp as TTimeDate constructs it.
    StrategyFile->SetPath(path);
    TTimeDate stamp;
    if (TStrategyMgr* manager = GetStrategyMgr())
        manager->StampStrategyFile(*StrategyFile, stamp, true);
    StrategyFile->SetTimeDate(stamp);
    Gml = lstrcmpiA(StrategyFile->GetExt(), "GML") == 0 ? 1 : 0;
}

void TController::SetRelativeStrategyPath(bool use, const char* path)
{
    UseRelativeStrategyPath = use ? 1 : 0;
    CopyCut(RelativeStrategyPath, path);
}

int TController::DefinitionWord(int offset) const
{
    int value = 0;
    // Copied bytewise because the record is a plain byte array with no alignment promised for an
    // int. The offset is not checked: offset plus 4 must stay within DefinitionSize.
    std::memcpy(&value, Definition + offset, sizeof value);
    return value;
}

void TController::SetDefinitionWord(int offset, int value)
{
    std::memcpy(Definition + offset, &value, sizeof value);
}

const char* TController::DefinitionText(int offset) const
{
    // Points into the record itself, so the text changes with the next read of the definition, and
    // it relies on a terminating zero inside the record.
    return reinterpret_cast<const char*>(Definition + offset);
}

bool TController::IsDefinitionLoaded() const
{
    // Looks at the first character of the address only. A zeroed record, as after construction,
    // therefore counts as not loaded.
    return Definition[EngineDefPrimaryAddress] != '\0';
}

float TController::GetEnableRetry() const
{
    return IsDefinitionLoaded() ? static_cast<float>(DefinitionWord(EngineDefRetry)) : EnableRetry;
}

void TController::SetEnableRetry(float seconds)
{
    EnableRetry = seconds;
    // The word holds whole seconds: 2.5 is stored as 2, and GetEnableRetry answers 2 with a
    // definition loaded but 2.5 without one. GetRetries reads the same word, so its answer follows
    // too when a definition is loaded.
    SetDefinitionWord(EngineDefRetry, static_cast<int>(seconds));
}

int TController::GetTimeout() const
{
    return IsDefinitionLoaded() ? DefinitionWord(EngineDefTimeout) : Timeout;
}

int TController::GetRetries() const
{
    return IsDefinitionLoaded() ? DefinitionWord(EngineDefRetry) : Retries;
}

int TController::GetDefaultTimeout() const
{
    return IsDefinitionLoaded() ? DefinitionWord(EngineDefTimeout) : DefaultTimeout;
}

void TController::SetTimeout(int value)
{
    Timeout = value;
    WriteCDefTimeout(Name, value);
}

void TController::SetRetries(int value)
{
    Retries = value;
    WriteCDefRetries(Name, value);
}

void TController::SetDefaultTimeout(int value) { DefaultTimeout = value; }

void TController::LoadDefinition()
{
    // The record must be read before the two setters run, since they take their values from it.
    // This read goes straight to the library, even while definitions are held.
    ReadCDef(Name, Definition);
    SetTimeout(DefinitionWord(EngineDefTimeout));
    SetRetries(DefinitionWord(EngineDefRetry));
}

bool TController::ReadPrimaryAddress(char* buffer, int size, int* port)
{
    // Replaces the whole record, so the answer at the end speaks of the fresh read. While
    // definitions are held, the record may come from memory.
    ReadEngineDefinition(Name, Definition);
    if (port != nullptr)
        *port = DefinitionWord(EngineDefPort);
    // The size is tested before the cast, because a size of 0 would make size - 1 wrap around in
    // CopyCut.
    if (buffer != nullptr && size > 0)
        CopyCut(buffer, static_cast<std::size_t>(size), DefinitionText(EngineDefPrimaryAddress));
    return IsDefinitionLoaded();
}

void TController::SetPrimaryAddress(const char* text)
{
    // The same text is cut differently for each place: 31 characters for the last address,
    // EngineDefAddressSize - 1 for the record, and uncut for the library. A null or empty text
    // clears the first character of the record's address, so the definition no longer counts as
    // loaded.
    SetLastAddress(text);
    CopyCut(reinterpret_cast<char*>(Definition + EngineDefPrimaryAddress), EngineDefAddressSize,
            text);
    WriteCDefEnet1Address(Name, text);
}

void TController::SetLastAddress(const char* text) { CopyCut(LastAddress, text); }

void TController::AddDependentGraphic(TGraphic* graphic)
{
    if (!DependentGraphics)
        DependentGraphics = std::make_unique<std::vector<TGraphic*>>();
    if (std::find(DependentGraphics->begin(), DependentGraphics->end(), graphic)
        == DependentGraphics->end())
        DependentGraphics->push_back(graphic);
}

void TController::RemoveDependentGraphic(TGraphic* graphic)
{
    if (DependentGraphics)
        std::erase(*DependentGraphics, graphic);
}

void TController::AppendReport(THugeBufferW& report) const
{
    // Shows the definition as it is in memory, without reading it again. The temporary wide
    // strings live until the end of each call, which keeps their c_str pointers valid.
    AppendReportLine(report, L"Primary", Wide(DefinitionText(EngineDefPrimaryAddress)).c_str());
    AppendReportLine(report, L"Backup", Wide(DefinitionText(EngineDefBackupAddress)).c_str());
    AppendReportLine(report, L"ID", std::to_wstring(Id).c_str());
    AppendReportLine(report, L"Strategy File", Wide(StrategyFile->GetPath()).c_str());
    report.Append(L"\r\n");
}

// Built from the current name, so an engine renamed after WriteIni no longer finds or removes its
// old section.
std::string TController::IniSection() const { return SectionPrefix + std::string(Name); }

void TController::WriteIni(const char* iniFile, const char* listSection) const
{
    const std::string section = IniSection();
    WritePrivateProfileStringA(listSection, Name, "Y", iniFile);
    WritePrivateProfileStringA(section.c_str(), "Name", Name, iniFile);
    WritePrivateProfileStringA(section.c_str(), "StrategyFile", StrategyFile->GetPath(), iniFile);
    // Takes the definition's word, not GetEnableRetry. A new engine has 0 there although its
    // re-enable time is 30; the 0 is written, and ReadIni turns it back into 30.
    const std::string retry = std::to_string(DefinitionWord(EngineDefRetry));
    WritePrivateProfileStringA(section.c_str(), "EnableRetry", retry.c_str(), iniFile);
}

void TController::ReadIni(const char* iniFile)
{
    const std::string section = IniSection();
    char name[MaxName + 1] = {};
    GetPrivateProfileStringA(section.c_str(), "Name", " ", name, sizeof name, iniFile);
    CopyCut(Name, name);
    char path[daskel::TFile::MaxPath + 1] = {};
    GetPrivateProfileStringA(section.c_str(), "StrategyFile", "", path, sizeof path, iniFile);
    StrategyFile->SetPath(path);
    char retry[32] = {};
    GetPrivateProfileStringA(section.c_str(), "EnableRetry", "", retry, sizeof retry, iniFile);
    float seconds = 0;
    // Text that is no number, an absent key and values below 1 all fall back to the default: "0"
    // gives 30, while "12.5" stays 12.5 and puts 12 into the definition.
    if (std::sscanf(retry, "%f", &seconds) != 1 || seconds < 1)
        seconds = DefaultEnableRetry;
    SetEnableRetry(seconds);
}

void TController::RemoveFromIni(const char* iniFile, const char* listSection) const
{
    // A null value deletes the key, and a null key in the next call deletes the whole section.
    WritePrivateProfileStringA(listSection, Name, nullptr, iniFile);
    WritePrivateProfileStringA(IniSection().c_str(), nullptr, nullptr, iniFile);
}

void TController::Streamer::Write(owl::opstream& os) const
{
    const TController& engine = *Target();
    // The order and width of the fields here are the file format. A new field needs its own
    // version constant and a matching step in Read, or existing files no longer load.
    os.WriteString(engine.Name);
    os.WriteString(engine.SecondaryName);
    os << engine.Id;
    os << engine.AuxValue;
    os << static_cast<const daskel::TFile*>(engine.StrategyFile.get());
    os << engine.Gml;
    os << engine.EnableRetry;
    os << engine.EnableRetryOption;
    // Written as a 4-byte int and read back as an unsigned 32-bit count. The set is walked in
    // ascending order, so equal sets give equal records whatever the order of insertion.
    os << static_cast<int>(engine.ViaEngineIoUnits.size());
    for (int unit : engine.ViaEngineIoUnits)
        os << unit;
    os << engine.Timeout;
    os << engine.Retries;
    os << engine.UseRelativeStrategyPath;
    os.WriteString(engine.RelativeStrategyPath);
    os.WriteString(engine.LastAddress);
    os.WriteBytes(engine.Definition, DefinitionSize);
}

void TController::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TController& engine = *Target();
    ReadText(is, engine.Name);
    const bool oldLayout = Older(EngineLayoutVersion);
    // Cleared first, so that reading into an engine already in use leaves no old words behind when
    // the file has none.
    engine.LegacyWord1 = engine.LegacyWord2 = 0;
    if (oldLayout) {
        engine.SecondaryName[0] = '\0';
        is >> engine.LegacyWord1 >> engine.LegacyWord2;
    } else {
        ReadText(is, engine.SecondaryName);
    }
    is >> engine.Id >> engine.AuxValue;
    engine.StrategyFile = owl::ReadOwnedPointer<daskel::TFile>(is);
    // Other methods use StrategyFile without a null test, so a null pointer in the record becomes
    // an empty file.
    if (!engine.StrategyFile)
        engine.StrategyFile = std::make_unique<daskel::TFile>();
    // Old files describe how the PC reached the engine; only its re-enable
    // time lives on.
    const std::unique_ptr<TPCPort> oldPort =
        oldLayout ? owl::ReadOwnedPointer<TPCPort>(is) : nullptr;
    // A file without the mark counts as GML. This check is separate from oldLayout because files
    // from A4.0b up to A4.0d hold the mark but still have the old layout.
    engine.Gml = 1;
    if (!Older(GmlMarkVersion))
        is >> engine.Gml;
    if (oldLayout) {
        // Without a port in the file, the engine keeps the re-enable time it already had, 30 for a
        // newly built one.
        if (oldPort)
            engine.EnableRetry = oldPort->GetEnableRetryTime();
        engine.EnableRetryOption = 0;
    } else {
        is >> engine.EnableRetry >> engine.EnableRetryOption;
    }
    engine.ViaEngineIoUnits.clear();
    engine.Timeout = engine.Retries = 0;
    if (!Older(IoUnitsVersion)) {
        owl::uint32 count = 0;
        is >> count;
        // The count comes from the file and is checked, at 4 bytes a unit, before the loop trusts
        // it. On refusal Read ends here with units, timeout and retries cleared and the later
        // fields unchanged.
        if (!is.Holds(count, 4))
            return;
        for (owl::uint32 i = 0; i < count && is.Good(); ++i) {
            int unit = 0;
            is >> unit;
            engine.ViaEngineIoUnits.insert(unit);
        }
        is >> engine.Timeout >> engine.Retries;
    }
    engine.UseRelativeStrategyPath = 0;
    engine.RelativeStrategyPath[0] = '\0';
    if (!Older(RelativePathVersion)) {
        is >> engine.UseRelativeStrategyPath;
        ReadText(is, engine.RelativeStrategyPath);
    }
    // The path stored with the strategy file gives way to the relative one, resolved against the
    // folder of the open project, so a project that was moved still finds its strategy. It needs
    // the flag, a text and a path that really is relative; otherwise the stored path stays.
    if (engine.UseRelativeStrategyPath != 0 && engine.RelativeStrategyPath[0] != '\0'
        && IsRelativePath(engine.RelativeStrategyPath)) {
        const TProjectContext* project = OpenProject();
        char path[MAX_PATH] = {};
        CombinePath(path, project != nullptr ? project->GetFolder() : "",
                    engine.RelativeStrategyPath);
        engine.StrategyFile->SetPath(path);
    }
    engine.LastAddress[0] = '\0';
    if (!Older(LastAddressVersion))
        ReadText(is, engine.LastAddress);
    // A file before A8.5o leaves the record zeroed and so not loaded, and the getters fall back to
    // the engine's own fields.
    std::memset(engine.Definition, 0, DefinitionSize);
    if (!Older(DefinitionVersion))
        is.ReadBytesCopy(engine.Definition, DefinitionSize);
}

EngineRefEntry::EngineRefEntry() : EngineName(std::make_unique<TVantikString>(16)) {}

EngineRefEntry::EngineRefEntry(const TQuelan200Tag& tag) : EngineRefEntry()
{
    EngineId = tag.engineId;
    auto name = std::make_unique<TVantikString>(tag.GetEngineName());
    // A blank name is dropped in favour of the empty string made by the default constructor, so
    // EngineName is not null either way.
    if (!name->IsBlank())
        EngineName = std::move(name);
}

// Copies the name deeply, since two entries cannot share one unique_ptr. Declaring the copy
// operations suppresses the implicit moves, so a moved entry is copied too and its source keeps a
// name to clone.
EngineRefEntry::EngineRefEntry(const EngineRefEntry& other)
    : EngineId(other.EngineId), EngineName(other.EngineName->Clone()),
      TargetValue(other.TargetValue)
{}

EngineRefEntry& EngineRefEntry::operator=(const EngineRefEntry& other)
{
    if (this != &other) {
        EngineId = other.EngineId;
        EngineName.reset(other.EngineName->Clone());
        TargetValue = other.TargetValue;
    }
    return *this;
}

EngineRefEntry::~EngineRefEntry() = default;

namespace {

// Each thread has its own count and its own records, so no lock is needed, and a hold on one
// thread does not affect reads on another.
thread_local int DefinitionHolds = 0;
thread_local std::map<std::string, std::array<unsigned char, EngineDefSize>> HeldDefinitions;

} // namespace

void ReadEngineDefinition(const char* engineName, unsigned char* record)
{
    // A null name also goes straight to the library, because it cannot become a std::string key.
    if (DefinitionHolds == 0 || engineName == nullptr) {
        ReadCDef(engineName, record);
        return;
    }
    auto held = HeldDefinitions.find(engineName);
    if (held == HeldDefinitions.end()) {
        held = HeldDefinitions.emplace(engineName, std::array<unsigned char, EngineDefSize>{})
                   .first;
        // Whatever the read leaves is kept, even a record without an address, so the name is not
        // asked for again until the last release. A change made in the library meanwhile is not
        // seen here.
        ReadCDef(engineName, held->second.data());
    }
    // The caller's buffer must have room for EngineDefSize bytes.
    std::memcpy(record, held->second.data(), EngineDefSize);
}

void HoldEngineDefinitions() { ++DefinitionHolds; }

void ReleaseEngineDefinitions()
{
    // After two holds, the first release brings the count to 1 and keeps the records; the second
    // brings it to 0 and drops them. A release without a hold is ignored, so the count cannot
    // become negative.
    if (DefinitionHolds > 0 && --DefinitionHolds == 0)
        HeldDefinitions.clear();
}
