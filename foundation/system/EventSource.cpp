/*
 * Registers a source in the Windows event log, after recording its message file in the registry,
 * and reports warnings through it.
 */
#include "foundation/system/EventSource.h"

#include "foundation/system/ModulePath.h"
#include "foundation/system/RegistryKey.h"

#include <string>

namespace {

// The message file beside the program, whatever the current folder is.
void RecordMessageFile()
{
    const std::string folder = FolderOfPath(ModuleFileNameA(nullptr));
    // Without a known folder nothing is recorded, rather than a path from the root.
    if (folder.empty())
        return;
    const std::string file = folder + "\\" + TEventSource::MessageFileName;
    TRegistryKey::Create(HKEY_LOCAL_MACHINE, TEventSource::RegistryKey)
        .SetString(TEventSource::MessageFileValue, file.c_str());
}

} // namespace

TEventSource::TEventSource()
{
    RecordMessageFile();
    Handle = RegisterEventSourceA(nullptr, SourceName);
}

TEventSource::~TEventSource()
{
    if (Handle != nullptr)
        DeregisterEventSource(Handle);
}

void TEventSource::Report(const char* text) const
{
    if (Handle == nullptr)
        return;
    const char* strings[] = {text};
    // The counts 1 and 0 stand for one insertion string and no raw data, matching the array above.
    ReportEventA(Handle, EVENTLOG_WARNING_TYPE, 0, WarningEventId, nullptr, 1, 0, strings, nullptr);
}
