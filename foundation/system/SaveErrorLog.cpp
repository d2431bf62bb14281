#include "foundation/system/SaveErrorLog.h"

#include <windows.h>

namespace {

TSaveErrorLog* Current = nullptr;

constexpr char LogFileName[] = "SaveErrorLog.txt";

} // namespace

TSaveErrorLog::TSaveErrorLog() : Outer(Current) { Current = this; }

TSaveErrorLog::~TSaveErrorLog() { Current = Outer; }

void TSaveErrorLog::Add(const std::string& text) { Lines.push_back(text); }

bool TSaveErrorLog::WriteTo(const std::string& folder)
{
    std::string text;
    for (const std::string& line : Lines)
        text += line + "\r\n";
    Lines.clear();
    const std::string path = folder + "\\" + LogFileName;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool complete = SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER
        && WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0
        && written == text.size();
    CloseHandle(file);
    return complete;
}

TSaveErrorLog* CurrentSaveErrorLog() { return Current; }
