/*
 * Records a strategy file's time and date in an INI file and reads them back, and answers lookups
 * in a table of engine addresses. WriteStamp and ReadStamp find the same entries because both take
 * the section from EngineSection and the key from KeyStem and KeyName; a change to one of these
 * helpers makes entries already written unreachable. Write and Read wrap the Windows profile calls
 * on the one INI path. The address lookups are separate from the class and share a static table,
 * searched by name through FindEngine or by id.
 */
#include "foundation/text/StrategyStamp.h"

#include "foundation/system/File.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikString.h"
#include "resources/foundation/StringIds.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Room for a value read back from the INI file.
constexpr int ValueSize = 80;

// A null engine name counts as an empty one here, so the section name is then the bare prefix from
// the string table.
std::string EngineSection(const char* engineName)
{
    return std::string(TStringResource(IDS_INI_CONTROLLER_SECTION).GetText())
        + (engineName != nullptr ? engineName : "");
}

std::string KeyName(const std::string& stem, int keyId)
{
    return stem + TStringResource(keyId).GetText();
}

} // namespace

TINIFileManager::TINIFileManager(const char* keyPrefix, const daskel::TFile* strategyFile,
                                 const char* iniPath, short titleId)
    : StrategyFile(strategyFile != nullptr ? strategyFile->Clone() : new daskel::TFile()),
      IniPath(std::make_unique<TVantikString>(iniPath)), TitleId(titleId),
      KeyPrefix(std::make_unique<TVantikString>(keyPrefix))
{}

// Defined here because the header only declares TFile and TVantikString, and unique_ptr needs the
// complete types to delete them.
TINIFileManager::~TINIFileManager() = default;

std::string TINIFileManager::KeyStem() const
{
    std::string stem;
    if (!KeyPrefix->IsBlank())
        stem.append(KeyPrefix->GetText()).append(":");
    // StripExtension gets only a pointer into this copy and cannot change the string's length, so
    // the append below takes c_str() and stops at the first NUL. With prefix "A" and file
    // "plant.xyz" the stem is "A:plant."; a blank prefix leaves out the colon as well.
    std::string name = StrategyFile->GetFileName();
    StripExtension(name.data());
    return stem.append(name.c_str()).append(".");
}

void TINIFileManager::Write(const char* section, const std::string& key, const char* value) const
{
    WritePrivateProfileStringA(section, key.c_str(), value, IniPath->GetText());
}

bool TINIFileManager::Read(const char* section, const std::string& key, char* value, int size) const
{
    // The call returns the number of characters copied without the NUL, so a key that is present
    // with no value counts as missing too.
    return GetPrivateProfileStringA(section, key.c_str(), "", value, static_cast<DWORD>(size),
                                    IniPath->GetText())
        > 0;
}

void TINIFileManager::WriteStamp(const char* engineName)
{
    TTimeDate& stamp = *StrategyFile->GetTimeDate();
    // The title's section is the same for every engine, so each call writes it again. The
    // temporary strings live until the end of the statement, which keeps their text valid during
    // the call.
    Write(TStringResource(IDS_INI_ABOUT_SECTION).GetText(),
          TStringResource(IDS_INI_TITLE_KEY).GetText(), TStringResource(TitleId).GetText());

    const std::string section = EngineSection(engineName);
    Write(section.c_str(), TStringResource(IDS_INI_NAME_KEY).GetText(),
          engineName != nullptr ? engineName : "");

    const std::string stem = KeyStem();
    TVantikString time("");
    stamp.FormatTime(1, 1, 1, 0, &time, 1);
    Write(section.c_str(), KeyName(stem, IDS_INI_FILE_TIME_KEY), time.GetText());

    TVantikString milliseconds("");
    milliseconds.SetULong(static_cast<unsigned long>(stamp.GetMillisecondsOfDay()));
    Write(section.c_str(), KeyName(stem, IDS_INI_FILE_TIME_MS_KEY), milliseconds.GetText());

    TVantikString date("");
    stamp.FormatDate(1, 1, 1, &date, 1);
    Write(section.c_str(), KeyName(stem, IDS_INI_FILE_DATE_KEY), date.GetText());

    TVantikString julian("");
    julian.SetInt(stamp.GetJulianDay());
    Write(section.c_str(), KeyName(stem, IDS_INI_FILE_DATE_JULIAN_KEY), julian.GetText());
}

// Only the milliseconds and the Julian day are read back; the time and date
// texts are there for people reading the file.
bool TINIFileManager::ReadStamp(const char* engineName, TTimeDate* out)
{
    const std::string section = EngineSection(engineName);
    const std::string stem = KeyStem();
    char value[ValueSize];
    if (!Read(section.c_str(), KeyName(stem, IDS_INI_FILE_TIME_MS_KEY), value, ValueSize))
        return false;
    // Both values are gathered in a local stamp, and out is touched only after the second read has
    // succeeded. The milliseconds are converted before that read because it reuses the value
    // buffer.
    TTimeDate stamp;
    stamp.SetMillisecondsOfDay(static_cast<unsigned>(std::strtoul(value, nullptr, 10)));
    if (!Read(section.c_str(), KeyName(stem, IDS_INI_FILE_DATE_JULIAN_KEY), value, ValueSize))
        return false;
    stamp.SetJulianDay(static_cast<int>(std::strtol(value, nullptr, 10)));
    // A null out turns the call into a mere test for a recorded stamp.
    if (out != nullptr)
        out->CopyFrom(&stamp);
    return true;
}

void TINIFileManager::RemoveEngine(const char* engineName)
{
    // A null key makes the profile call delete the section with all its keys, those of other
    // strategy files included.
    WritePrivateProfileStringA(EngineSection(engineName).c_str(), nullptr, nullptr,
                               IniPath->GetText());
}

//
// Control-engine address table
//

namespace {

struct TEngineAddress {
    std::string EngineName;
    unsigned FirstWord = 0;
    unsigned SecondWord = 0;
    int EngineId = 0;
    std::string Address;
    std::string SecondAddress;
};

// Ordered by engine id, ascending. Nothing adds to it, so it stays empty.
const std::vector<TEngineAddress>& EngineAddresses()
{
    static const std::vector<TEngineAddress> table;
    return table;
}

// Compares names exactly, case included, and one by one, since the table is ordered by id and not
// by name. Null is turned away first because a std::string must not be compared with a null
// pointer.
const TEngineAddress* FindEngine(const char* engineName)
{
    if (engineName == nullptr)
        return nullptr;
    const auto& table = EngineAddresses();
    const auto found = std::find_if(table.begin(), table.end(), [&](const TEngineAddress& record) {
        return record.EngineName == engineName;
    });
    return found != table.end() ? &*found : nullptr;
}

} // namespace

void AddEngineAddress(const char*, int, unsigned, unsigned, int, const char*, const char*) {}

// The text belongs to the record in the static table; the caller must not free it.
const char* GetEngineAddress(const char* engineName)
{
    const TEngineAddress* record = FindEngine(engineName);
    return record != nullptr ? record->Address.c_str() : nullptr;
}

const char* GetEngineSecondAddress(const char* engineName)
{
    const TEngineAddress* record = FindEngine(engineName);
    return record != nullptr ? record->SecondAddress.c_str() : nullptr;
}

unsigned GetEngineFirstWord(const char* engineName)
{
    const TEngineAddress* record = FindEngine(engineName);
    return record != nullptr ? record->FirstWord : 0;
}

unsigned GetEngineSecondWordById(int engineId)
{
    const auto& table = EngineAddresses();
    // The search stops at the first id that is not below engineId, which may be a larger one: with
    // ids 3 and 7, asking for 5 lands on 7. Hence the test for equality before the word is
    // returned.
    const auto found =
        std::lower_bound(table.begin(), table.end(), engineId,
                         [](const TEngineAddress& record, int id) { return record.EngineId < id; });
    return found != table.end() && found->EngineId == engineId ? found->SecondWord : 0;
}
