#pragma once
// The project's event log settings: the event log file ("EVENTLOG") and a
// setting word that is stored, copied and compared.

#include "dynattr/DynamicObject.h"

#include <cstdint>
#include <memory>

class TFileAccess;

class TEventMessageLog : public TDynamicObject {
  public:
    // The dynamic-object part, the log file as an object pointer, then the
    // setting word.
    class Streamer : public owl::TStreamerFor<TEventMessageLog> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // A log file named "EVENTLOG" and the setting word 1.
    TEventMessageLog();
    // No log file, for the stream to fill.
    explicit TEventMessageLog(owl::streamable_init);
    ~TEventMessageLog() override;

    TEventMessageLog* Clone() const override;
    int IsA() const override { return TypeId::TEventMessageLog; }
    const char* NameOf() const override { return "TEventMessageLog"; }
    // Equal dynamic-object parts, log-file settings and setting words.
    bool IsEqual(const Object& other) const override;
    // Takes the dynamic-object part, the log-file settings and the setting
    // word; null changes nothing.
    void CopyFrom(const TEventMessageLog* source);

    // Never null.
    TFileAccess& GetLogFile() const { return *LogFile; }
    std::int32_t GetSettingWord() const { return SettingWord; }
    void SetSettingWord(std::int32_t value) { SettingWord = value; }

  private:
    std::int32_t SettingWord = 1;
    std::unique_ptr<TFileAccess> LogFile;
};
