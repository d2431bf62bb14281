/*
 * Gathers problem texts in memory and appends them to a file on request. Logs form a chain through
 * Outer, so they must be destroyed in the reverse order of their making.
 */
#include "foundation/system/SaveErrorLog.h"

#include "foundation/system/ReplacingFile.h"

namespace {

TSaveErrorLog* Current = nullptr;

constexpr char LogFileName[] = "SaveErrorLog.txt";

} // namespace

TSaveErrorLog::TSaveErrorLog() : Outer(Current) { Current = this; }

// Destroying a log drops lines that were never written.
TSaveErrorLog::~TSaveErrorLog() { Current = Outer; }

void TSaveErrorLog::Add(const std::string& text) { Lines.push_back(text); }

bool TSaveErrorLog::WriteTo(const std::string& folder)
{
    const bool written = AppendToSaveErrorLog(folder, Lines);
    Lines.clear();
    return written;
}

bool AppendToSaveErrorLog(const std::string& folder, const std::vector<std::string>& lines)
{
    return AppendLinesToFile(folder + "\\" + LogFileName, lines);
}

TSaveErrorLog* CurrentSaveErrorLog() { return Current; }
