#pragma once
// Strategy-file stamps: which version of a control engine's strategy file a
// project was built against, recorded in an INI file through the Windows
// profile calls. Per engine a section "ControllerInfo - <engine>" holds the
// engine name and the strategy file's time, milliseconds of the day, date and
// Julian day; "About This File:" holds the file's title.
//
// The same unit holds the process-wide control-engine address table, which
// the tag side asks for an engine's address when it builds item addresses.

#include "foundation/Object.h"
#include "resources/TypeIds.h"

#include <memory>
#include <string>

class TTimeDate;
class TVantikString;

namespace daskel {
class TFile;
}

class TINIFileManager : public Object {
  public:
    // A null key prefix is the empty text; the strategy file is cloned (a
    // null one gives an empty path with a stamp of now).
    TINIFileManager(const char* keyPrefix, const daskel::TFile* strategyFile, const char* iniPath,
                    short titleId);
    TINIFileManager(const TINIFileManager&) = delete;
    TINIFileManager& operator=(const TINIFileManager&) = delete;
    ~TINIFileManager() override;

    // Writes the title and the engine's section with the strategy file's
    // stamp. The results of the profile calls are ignored.
    virtual void WriteStamp(const char* engineName);
    // The recorded stamp into out; false, with out unchanged, when the
    // milliseconds or the Julian day are missing.
    virtual bool ReadStamp(const char* engineName, TTimeDate* out);
    // Deletes the engine's whole section.
    virtual void RemoveEngine(const char* engineName);

    int IsA() const override { return TypeId::TINIFileManager; }
    const char* NameOf() const override { return "TINIFileManager"; }
    bool IsEqual(const Object&) const override { return false; }

  private:
    // "[prefix:]<strategy file name without extension>."
    std::string KeyStem() const;
    void Write(const char* section, const std::string& key, const char* value) const;
    // False when nothing is read.
    bool Read(const char* section, const std::string& key, char* value, int size) const;

    std::unique_ptr<daskel::TFile> StrategyFile;
    std::unique_ptr<TVantikString> IniPath;
    short TitleId;
    std::unique_ptr<TVantikString> KeyPrefix;
};

// Control-engine address table, ordered by engine id. Nothing adds to it in
// this system, so every lookup finds nothing.
void AddEngineAddress(const char* engineName, int engineId, unsigned firstWord, unsigned secondWord,
                      int further, const char* address, const char* secondAddress);
// The address of the engine's record; null when there is none.
const char* GetEngineAddress(const char* engineName);
// The second address (null) and the first word (0) when there is no record.
const char* GetEngineSecondAddress(const char* engineName);
unsigned GetEngineFirstWord(const char* engineName);
unsigned GetEngineSecondWordById(int engineId);
