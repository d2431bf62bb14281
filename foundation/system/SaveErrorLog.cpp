#include "foundation/system/SaveErrorLog.h"

#include "foundation/system/FileOperations.h"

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
    const HANDLE file = FileOperations().Create(path.c_str(), OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool complete = SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER
        && FileOperations().Write(file, text.data(), static_cast<DWORD>(text.size()));
    return FileOperations().Close(file) && complete;
}

TSaveErrorLog* CurrentSaveErrorLog() { return Current; }
