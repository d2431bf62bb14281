/*
 * Saves several files as one step: new contents gather in temporary files, and Commit writes a
 * list of the moves and deletions before it makes the first of them. Until that list stands, a
 * failure means none of these changes was made. From then on the save can only go forward, in
 * Commit itself or later through CompleteInterruptedSave, which reads the same list. Write, Copy,
 * Stage and Delete merely record one TChange for each target. The destructor removes the temporary
 * files, except those a standing list still needs.
 */
#include "foundation/system/SaveTransaction.h"

#include "foundation/system/File.h"
#include "foundation/system/FileOperations.h"
#include "foundation/system/KeptError.h"
#include "foundation/system/WideFilePath.h"

#include <cstring>
#include <utility>

namespace {

// WriteList and ReadList share these marks. Between head and end, a line "Data.txt~1a4-3.dsktmp ->
// Data.txt" is a move and a line "Old.txt" alone is a deletion.
constexpr char ListHead[] = "<daskel save list>";
constexpr char ListEnd[] = "<end>";
constexpr char Arrow[] = " -> ";
constexpr char LineEnd[] = "\r\n";

// Tells a file that is not there, often an expected state here, from one that could not be
// reached.
bool IsMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The folder of path, without the final separator.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The name the list gives path: relative to the list's folder when inside it.
std::string ListedName(const std::string& path, const std::string& folder)
{
    // With the folder "C:\P", "C:\P\Sub\A.txt" becomes "Sub\A.txt", while "C:\P2\A.txt" stays
    // whole because the character at 4 is no separator. Relative names keep the list valid when
    // the folder is moved.
    const std::size_t length = folder.size();
    if (path.size() > length + 1 && _strnicmp(path.c_str(), folder.c_str(), length) == 0
        && (path[length] == '\\' || path[length] == '/'))
        return path.substr(length + 1);
    return path;
}

// The path a listed name stands for.
std::string ListedPath(const std::string& name, const std::string& folder)
{
    // The name must not be empty; ReadList refuses empty names before it calls this.
    const bool absolute = name[0] == '\\' || name[0] == '/' || (name.size() > 1 && name[1] == ':');
    return absolute ? name : folder + "\\" + name;
}

struct TListedChange {
    std::string Target;
    // Empty for a deletion.
    std::string Temporary;
};

// The changes of a whole list; false when any part of it is not as the list
// is written, so that half a list is never acted on.
bool ReadList(const std::string& text, const std::string& folder,
              std::vector<TListedChange>& changes)
{
    // Every line needs its line end, so a text broken off within a line is refused.
    std::vector<std::string> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = text.find(LineEnd, begin);
        if (end == std::string::npos)
            return false;
        lines.push_back(text.substr(begin, end - begin));
        begin = end + std::strlen(LineEnd);
    }
    // The end mark shows that the list was written to its last line. Two lines, head and end
    // alone, are a valid list without changes.
    if (lines.size() < 2 || lines.front() != ListHead || lines.back() != ListEnd)
        return false;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty())
            return false;
        const std::size_t arrow = line.find(Arrow);
        TListedChange change;
        if (arrow == std::string::npos) {
            change.Target = ListedPath(line, folder);
        } else {
            const std::string target = line.substr(arrow + std::strlen(Arrow));
            if (arrow == 0 || target.empty())
                return false;
            change.Target = ListedPath(target, folder);
            change.Temporary = ListedPath(line.substr(0, arrow), folder);
            // A move is accepted only from a temporary name that fits its target, so a damaged
            // line cannot move some other file over it.
            if (!IsTemporaryFor(change.Temporary, change.Target))
                return false;
        }
        // Windows file names cannot hold these characters. The test also catches a second arrow in
        // a line, whose '>' ends up in the target.
        if (change.Target.find_first_of("<>|") != std::string::npos)
            return false;
        changes.push_back(std::move(change));
    }
    return true;
}

// Performs what the list at listPath names and removes it; true at once when
// there is no list.
bool CompleteList(const std::string& listPath)
{
    // A failing step returns at once with the list still in place, so a later call starts again
    // from the first change.
    std::string text;
    if (!ReadFileBytes(listPath.c_str(), text))
        return IsMissing(GetLastError());
    std::vector<TListedChange> changes;
    if (!ReadList(text, FolderOf(listPath), changes)) {
        SetLastError(ERROR_FILE_CORRUPT);
        return false;
    }
    for (const TListedChange& change : changes) {
        if (change.Temporary.empty()) {
            // A missing temporary means its move was made in an earlier run, and the change is
            // skipped. If the attributes cannot be read for another reason, the move is tried and
            // reports the failure itself.
            if (!FileOperations().Delete(change.Target.c_str()))
                return false;
        } else if (GetFileAttributesW(WideFilePath(change.Temporary.c_str()).c_str())
                       != INVALID_FILE_ATTRIBUTES
                   || !IsMissing(GetLastError())) {
            if (!FileOperations().Replace(change.Temporary.c_str(), change.Target.c_str()))
                return false;
        }
    }
    // The list goes last: a stop at any earlier point leaves it to be worked through again.
    return FileOperations().Delete(listPath.c_str());
}

// Removes every temporary file of a save in the folder.
bool RemoveTemporaries(const std::string& folder)
{
    // One file that cannot be deleted does not stop the others; the first error is the one
    // reported.
    DWORD error = ERROR_SUCCESS;
    for (const std::string& name : FilesMatching(folder, "*"))
        if (IsTemporaryName(name) && !FileOperations().Delete((folder + "\\" + name).c_str())
            && error == ERROR_SUCCESS)
            error = GetLastError();
    SetLastError(error);
    return error == ERROR_SUCCESS;
}

} // namespace

TSaveTransaction::TSaveTransaction(std::string listPath) : ListPath(std::move(listPath)) {}

// Temporary files the standing list names are left for it to complete.
TSaveTransaction::~TSaveTransaction()
{
    // A temporary whose target was later marked for deletion is not in the list, so it goes even
    // while the list stands. Scratch files are never listed and always go.
    const TKeptError kept;
    for (const TChange& change : Changes) {
        if (!change.Temporary.empty() && (change.Deletion || !ListStands))
            FileOperations().Delete(change.Temporary.c_str());
        if (!change.Scratch.empty())
            FileOperations().Delete(change.Scratch.c_str());
    }
}

// Gives the number of changes when the target has none; callers compare with that before they use
// the index.
std::size_t TSaveTransaction::Find(const std::string& target) const
{
    std::size_t i = 0;
    while (i < Changes.size() && _stricmp(Changes[i].Target.c_str(), target.c_str()) != 0)
        ++i;
    return i;
}

TSaveTransaction::TChange& TSaveTransaction::ChangeOf(const std::string& target)
{
    const std::size_t i = Find(target);
    if (i < Changes.size())
        return Changes[i];
    TChange change;
    change.Target = target;
    Changes.push_back(change);
    return Changes.back();
}

void TSaveTransaction::Drop(const std::string& target)
{
    const std::size_t i = Find(target);
    if (i == Changes.size())
        return;
    // Write calls this after a failure, and its caller must still see that error and not one from
    // these deletions.
    const TKeptError kept;
    for (const std::string* file : {&Changes[i].Temporary, &Changes[i].Scratch})
        if (!file->empty())
            FileOperations().Delete(file->c_str());
    Changes.erase(Changes.begin() + static_cast<std::ptrdiff_t>(i));
}

bool TSaveTransaction::Write(const std::string& target, std::initializer_list<TFilePart> parts)
{
    // Writing cancels an earlier deletion of the same target. A file made for the target before is
    // written anew under its old name, so a name that Stage gave out stays good.
    TChange& change = ChangeOf(target);
    change.Deletion = false;
    const std::string& handed = change.Scratch.empty() ? change.Temporary : change.Scratch;
    const HANDLE file = handed.empty() ? CreateTemporaryFor(target, change.Temporary)
                                       : FileOperations().Create(handed.c_str(), CREATE_ALWAYS);
    if (file != INVALID_HANDLE_VALUE && WriteAndClose(file, parts))
        return true;
    // The whole change is dropped, bytes from an earlier successful Write included, so that a
    // half-written file cannot be committed.
    Drop(target);
    return false;
}

bool TSaveTransaction::Write(const std::string& target, const std::string& bytes)
{
    return Write(target, {{bytes.data(), static_cast<DWORD>(bytes.size())}});
}

// The copy keeps the time its source was last written, as the system's own
// copy does; a time that cannot be kept leaves the copy's bytes good.
bool TSaveTransaction::Copy(const std::string& source, const std::string& target,
                            std::string* failed)
{
    // The source is read completely before the target's change is touched, so an unreadable source
    // leaves an earlier change as it was.
    std::string bytes;
    WIN32_FILE_ATTRIBUTE_DATA facts{};
    if (!ReadFileBytes(source.c_str(), bytes)
        || !GetFileAttributesExW(WideFilePath(source.c_str()).c_str(), GetFileExInfoStandard,
                                 &facts)) {
        if (failed != nullptr)
            *failed = source;
        return false;
    }
    if (!Write(target, bytes)) {
        if (failed != nullptr)
            *failed = target;
        return false;
    }
    // Write has just succeeded, so Find is sure to give a valid index.
    const TChange& change = Changes[Find(target)];
    const std::string& written = change.Scratch.empty() ? change.Temporary : change.Scratch;
    const HANDLE file = CreateFileW(WideFilePath(written.c_str()).c_str(), FILE_WRITE_ATTRIBUTES,
                                    0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        SetFileTime(file, nullptr, nullptr, &facts.ftLastWriteTime);
        CloseHandle(file);
    }
    return true;
}

std::string TSaveTransaction::Stage(const std::string& target)
{
    // The first call fills the staged file with the target's present bytes, so that a writer can
    // update it in place; later calls keep what was staged. A missing target starts as an empty
    // file, but one that cannot be read is a failure, since its content would be lost.
    if (!Stages(target)) {
        std::string bytes;
        if (!ReadFileBytes(target.c_str(), bytes) && !IsMissing(GetLastError()))
            return {};
        if (!Write(target, bytes))
            return {};
    }
    TChange& change = Changes[Find(target)];
    // A path of MAX_PATH characters leaves no room for its NUL in a buffer of that size, so a
    // writer bound to that limit gets a shorter name instead.
    if (change.Temporary.size() >= MAX_PATH && change.Scratch.empty() && !MakeScratch(change))
        return {};
    // Tells Commit that someone else may have written to the file since, so its bytes still have
    // to be brought to the disk.
    change.Handed = true;
    return change.Scratch.empty() ? change.Temporary : change.Scratch;
}

bool TSaveTransaction::MakeScratch(TChange& change)
{
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof folder, folder);
    // A result as large as the buffer or larger is the size needed, not a path that was stored.
    if (length == 0 || length >= sizeof folder)
        return false;
    std::string bytes;
    std::string scratch;
    if (!ReadFileBytes(change.Temporary.c_str(), bytes))
        return false;
    // The path from GetTempPathA ends in a backslash, so the name is joined on directly.
    const HANDLE file = CreateTemporaryFor(std::string(folder) + "staged", scratch);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    change.Scratch = scratch;
    return WriteAndClose(file, {{bytes.data(), static_cast<DWORD>(bytes.size())}});
}

bool TSaveTransaction::TakeHanded(const TChange& change)
{
    // Without a scratch file the writer worked on the temporary itself, which only needs flushing.
    // Otherwise the scratch bytes are copied back, because the list and the final move use the
    // temporary beside the target.
    if (change.Scratch.empty())
        return FlushFileAt(change.Temporary);
    std::string bytes;
    if (!ReadFileBytes(change.Scratch.c_str(), bytes))
        return false;
    const HANDLE file = FileOperations().Create(change.Temporary.c_str(), CREATE_ALWAYS);
    return file != INVALID_HANDLE_VALUE
        && WriteAndClose(file, {{bytes.data(), static_cast<DWORD>(bytes.size())}});
}

void TSaveTransaction::Delete(const std::string& target)
{
    // Nothing on disk changes yet. A temporary already made for the target stays until the
    // destructor removes it.
    TChange& change = ChangeOf(target);
    change.Deletion = true;
    change.Handed = false;
}

bool TSaveTransaction::Stages(const std::string& target) const
{
    const std::size_t i = Find(target);
    return i < Changes.size() && !Changes[i].Deletion;
}

bool TSaveTransaction::WriteList() const
{
    // The list goes through a replacing file, so it appears under its name complete or not at all.
    const std::string folder = FolderOf(ListPath);
    std::string text = std::string(ListHead) + LineEnd;
    for (const TChange& change : Changes) {
        if (!change.Deletion)
            text += ListedName(change.Temporary, folder) + Arrow;
        text += ListedName(change.Target, folder) + LineEnd;
    }
    text += std::string(ListEnd) + LineEnd;
    return ReplaceFileContents(ListPath.c_str(), {{text.data(), static_cast<DWORD>(text.size())}});
}

TCommitResult TSaveTransaction::Commit()
{
    // A second call would work on changes already partly made, so it is refused whatever the first
    // one returned.
    if (Attempted) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return TCommitResult::Failed;
    }
    Attempted = true;
    // An older unfinished list is completed first, since WriteList would replace it and its
    // remaining steps would be lost.
    if (!CompleteList(ListPath))
        return TCommitResult::Failed;
    // Handed files must be whole on the disk before a list promises to move them.
    for (const TChange& change : Changes)
        if (change.Handed && !change.Deletion && !TakeHanded(change))
            return TCommitResult::Failed;
    if (!WriteList())
        return TCommitResult::Failed;
    // From here on a failure is Unfinished, not Failed: some targets may have changed, and the
    // list says what remains.
    ListStands = true;
    DWORD error = ERROR_SUCCESS;
    // Each step gets a second try before it counts as failed. Only the first error is kept, and
    // the loop goes on with the other changes.
    const auto made = [&error](const auto& step) {
        if (step() || step())
            return true;
        if (error == ERROR_SUCCESS)
            error = GetLastError();
        return false;
    };
    for (TChange& change : Changes) {
        if (change.Deletion) {
            made([&change] { return FileOperations().Delete(change.Target.c_str()); });
        } else if (made([&change] {
                       return FileOperations().Replace(change.Temporary.c_str(),
                                                       change.Target.c_str());
                   })) {
            change.Temporary.clear();
        }
    }
    // After any failed step the list is left in place, and the deletion is not even tried. A
    // failed deletion sets error too, so the result has its reason.
    if (error != ERROR_SUCCESS
        || !made([this] { return FileOperations().Delete(ListPath.c_str()); })) {
        SetLastError(error);
        return TCommitResult::Unfinished;
    }
    ListStands = false;
    return TCommitResult::Completed;
}

bool CompleteInterruptedSave(const std::string& listPath)
{
    // The list needs its temporaries, so they are cleared away only after it has been completed;
    // when that fails they stay for the next attempt.
    return CompleteList(listPath) && RemoveTemporaries(FolderOf(listPath));
}
