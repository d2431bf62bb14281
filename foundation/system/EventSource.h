#pragma once
// The configurator's source in the Windows event log. The project creates it
// and deletes it with itself.

#include <windows.h>

class TEventSource {
  public:
    static constexpr const char* SourceName = "PelRurezavOonfigurator";
    static constexpr const char* RegistryKey =
        "SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\PelRurezavOonfigurator";
    static constexpr const char* MessageFileValue = "EventMessageFile";
    // The message file, in the program's own folder.
    static constexpr const char* MessageFileName = "PelDisC.exe";
    static constexpr DWORD WarningEventId = 0x80020001;

    // Records the message file in the source's registry key, where the
    // process may write under HKEY_LOCAL_MACHINE, and registers the source
    // either way.
    TEventSource();
    // Deregisters the source.
    ~TEventSource();
    TEventSource(const TEventSource&) = delete;
    TEventSource& operator=(const TEventSource&) = delete;

    bool IsRegistered() const { return Handle != nullptr; }
    // Reports the text as a warning event; nothing when registration failed.
    void Report(const char* text) const;

  private:
    HANDLE Handle = nullptr;
};
