#pragma once
// Full crash dumps of the configurator through the system's error-reporting
// settings.

// Under HKEY_LOCAL_MACHINE's local-dump settings for the configurator's
// executable: keep 2 full dumps in the program-data folder of the
// configurator. Silent when the process may not write there.
void SetUpCrashDumps();

// The key that SetUpCrashDumps writes.
inline constexpr const char* CrashDumpKey =
    "SOFTWARE\\Microsoft\\Windows\\Windows Error Reporting\\LocalDumps\\DaskelConf.basic.exe";
