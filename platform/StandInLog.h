#pragma once
// What the stand-in programs share: the settings their environment holds,
// and their logs, one line per event, each appended by opening and closing
// the file so that a stand-in that is ended has written everything it
// received.

#include <windows.h>

#include <string>

namespace stand_in {

// The variable's value; empty when it is not set or too long for a path.
inline std::string Environment(const char* name)
{
    char value[MAX_PATH] = "";
    const DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(value, length) : std::string();
}

// Appends the line to the file the variable names; nothing without one.
inline void Log(const char* variable, const std::string& line)
{
    const std::string path = Environment(variable);
    if (path.empty())
        return;
    const HANDLE file =
        CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

} // namespace stand_in
