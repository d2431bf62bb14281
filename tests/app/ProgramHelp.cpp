/*
 * Points the help control's in-process server registration at the tests' own control for as long
 * as a recorder lives. The constructor keeps the key's default value, replaces it and names the
 * record file in the environment; the destructor undoes both. The program must be started in
 * between, since it inherits the environment at its start.
 */
#include "ProgramHelp.h"

namespace {

const char* const HelpControlServerKey =
    "Software\\Classes\\CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";

} // namespace

ProgramHelpRecorder::ProgramHelpRecorder(const testing_support::TempFolder& folder)
    : Record(folder.In("help.txt"))
{
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, HelpControlServerKey, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                    nullptr, &Key, nullptr);
    char saved[MAX_PATH] = "";
    DWORD size = sizeof saved;
    // Tells a missing value from an empty one, so that the destructor deletes what was not there
    // before.
    HadValue =
        RegQueryValueExA(Key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(saved), &size)
        == ERROR_SUCCESS;
    Saved = saved;
    SetValue(DASKEL_HELP_RECORDER);
    SetEnvironmentVariableA("DASKEL_HELP_RECORD", Record.c_str());
}

ProgramHelpRecorder::~ProgramHelpRecorder()
{
    SetEnvironmentVariableA("DASKEL_HELP_RECORD", nullptr);
    if (HadValue)
        SetValue(Saved);
    else
        RegDeleteValueA(Key, nullptr);
    RegCloseKey(Key);
}

void ProgramHelpRecorder::SetValue(const std::string& value)
{
    // The size counts the terminating null, which REG_SZ data includes.
    RegSetValueExA(Key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   DWORD(value.size() + 1));
}
