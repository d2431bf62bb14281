#include "foundation/system/SaveErrorLog.h"

#include "foundation/system/ReplacingFile.h"

namespace {

TSaveErrorLog* Current = nullptr;

constexpr char LogFileName[] = "SaveErrorLog.txt";

} // namespace

TSaveErrorLog::TSaveErrorLog() : Outer(Current) { Current = this; }

TSaveErrorLog::~TSaveErrorLog() { Current = Outer; }

void TSaveErrorLog::Add(const std::string& text) { Lines.push_back(text); }

bool TSaveErrorLog::WriteTo(const std::string& folder)
{
    const bool written = AppendToSaveErrorLog(folder, Lines);
    Lines.clear();
    return written;
}

// The lines are appended by writing the log's old content and the new
// lines as a new file that replaces the old one only once it is complete.
bool AppendToSaveErrorLog(const std::string& folder, const std::vector<std::string>& lines)
{
    const std::string path = folder + "\\" + LogFileName;
    std::string text;
    ReadFileBytes(path.c_str(), text);
    for (const std::string& line : lines)
        text += line + "\r\n";
    return ReplaceFileContents(path.c_str(), {{text.data(), static_cast<DWORD>(text.size())}});
}

TSaveErrorLog* CurrentSaveErrorLog() { return Current; }
