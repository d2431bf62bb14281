#pragma once
// A set of file changes that take effect together, so that a save cut short
// at any point leaves either every old file or every new one.
//
// Each new content is written beside its target under a temporary name and
// flushed. Commit then writes a commit list naming every replacement and
// deletion, flushes it, replaces and deletes the targets, and removes the
// list. Once the list is on the disk the changes count as made: a step that
// fails then does not undo the others, and the list stays; so it does when
// the program stops during a commit. The next open of the project finds it
// and completes the commit (CompleteInterruptedSave). A transaction
// destroyed without a commit removes its temporary files. Every step goes
// through the file-operation layer.
//
// The list is text, one line per change ending "\r\n", between a first line
// "<daskel save list>" and a last line "<end>" (the angle brackets cannot
// occur in a file name): a replacement is "TEMPORARY -> TARGET", a deletion
// "TARGET". A file in the list's folder or below is named relative to it,
// so a project folder moved after a cut still completes its own files.

#include "foundation/system/ReplacingFile.h"

#include <initializer_list>
#include <string>
#include <vector>

// What a commit did.
enum class TCommitResult {
    // Nothing of the transaction changed (the list never reached the disk).
    Failed,
    // Every change made and the list removed.
    Completed,
    // The list is on the disk, so the changes count as made, but a step
    // failed when tried a second time: the list stays for the next open to
    // complete.
    Unfinished,
};

class TSaveTransaction {
  public:
    // listPath names the commit list, beside the files it lists.
    explicit TSaveTransaction(std::string listPath);
    ~TSaveTransaction();
    TSaveTransaction(const TSaveTransaction&) = delete;
    TSaveTransaction& operator=(const TSaveTransaction&) = delete;

    // The parts, in order, as target's new content; a target written twice
    // takes the last content. False, GetLastError telling why, on failure;
    // the commit then leaves target as it is.
    bool Write(const std::string& target, std::initializer_list<TFilePart> parts);
    bool Write(const std::string& target, const std::string& bytes);
    // The source file's bytes as target's new content, with the source's
    // last-write time. On failure, failed (when given) names the file the
    // failing step was about: source or target.
    bool Copy(const std::string& source, const std::string& target,
              std::string* failed = nullptr);
    // A temporary file for target that the caller changes by other means
    // (the profile functions), starting with the target's new content when
    // one is staged, else a copy of the file at target, else empty. The
    // same temporary for every call with that target. Empty on failure.
    // The profile functions take no path of MAX_PATH characters or more:
    // when the temporary beside target is that long, the file handed out
    // lies in the system's temporary-files folder, and the commit takes
    // its content.
    std::string Stage(const std::string& target);
    // target removed at the commit (a missing file is no failure).
    void Delete(const std::string& target);
    // Whether target has a new content staged.
    bool Stages(const std::string& target) const;

    // A list a cut commit left at listPath completed first; then the list,
    // the replacements and deletions, and the list removed. A step after the
    // list that fails is tried once more, and the steps after it are made
    // all the same. GetLastError tells why a commit failed or what the
    // first step that failed twice met. Runs once.
    TCommitResult Commit();

  private:
    struct TChange {
        std::string Target;
        // The new content's file; empty when none was written.
        std::string Temporary;
        bool Deletion = false;
        // The temporary file was handed out to be changed by other means.
        bool Handed = false;
        // The file handed out in place of a temporary too long for the
        // profile functions; empty when none.
        std::string Scratch;
    };
    // The index of target's change; Changes.size() when there is none.
    std::size_t Find(const std::string& target) const;
    // The change of target, made when there is none.
    TChange& ChangeOf(const std::string& target);
    // Takes the change of target out, its temporary files removed.
    void Drop(const std::string& target);
    // The change's new content in a scratch file of the temporary-files
    // folder; false, GetLastError telling why, on failure.
    static bool MakeScratch(TChange& change);
    // What was handed out put on the disk in the change's temporary file.
    static bool TakeHanded(const TChange& change);
    bool WriteList() const;

    std::string ListPath;
    std::vector<TChange> Changes;
    bool Attempted = false;
    // The list is on the disk and names temporary files not yet moved.
    bool ListStands = false;
};

// Completes a commit that the list at listPath names and removes the list,
// then removes the temporary files a save cut short left in the list's
// folder. A change made already is skipped (a replacement whose temporary
// file is gone, a deletion of a missing file), so running it again, or after
// it was cut short itself, is safe. False, GetLastError telling why, when a
// listed change cannot be made yet (the list then stays), when the list is
// malformed (ERROR_FILE_CORRUPT; it is left alone, nothing done), or when a
// temporary file cannot be removed.
bool CompleteInterruptedSave(const std::string& listPath);
