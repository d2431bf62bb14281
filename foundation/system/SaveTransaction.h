#pragma once
// A set of file changes that take effect together, so that a save cut short
// at any point leaves either every old file or every new one.
//
// Each new content is written beside its target under a temporary name and
// flushed. Commit then writes a commit list naming every replacement and
// deletion, flushes it, replaces and deletes the targets, and removes the
// list. When the program stops during a commit, the list stays; the next
// open of the project finds it and completes the commit
// (CompleteInterruptedSave). A transaction destroyed without a commit
// removes its temporary files. Every step goes through the file-operation
// layer.

#include "foundation/system/ReplacingFile.h"

#include <initializer_list>
#include <string>
#include <vector>

class TSaveTransaction {
  public:
    // listPath names the commit list, beside the files it lists.
    explicit TSaveTransaction(std::string listPath);
    ~TSaveTransaction();
    TSaveTransaction(const TSaveTransaction&) = delete;
    TSaveTransaction& operator=(const TSaveTransaction&) = delete;

    // The parts, in order, as target's new content; a target written twice
    // takes the last content. False, GetLastError telling why, on failure.
    bool Write(const std::string& target, std::initializer_list<TFilePart> parts);
    bool Write(const std::string& target, const std::string& bytes);
    // The source file's bytes as target's new content.
    bool Copy(const std::string& source, const std::string& target);
    // A temporary file for target that the caller changes by other means
    // (the profile functions), starting with the target's new content when
    // one is staged, else a copy of the file at target, else empty. The
    // same temporary for every call with that target. Empty on failure.
    std::string Stage(const std::string& target);
    // target removed at the commit (a missing file is no failure).
    void Delete(const std::string& target);
    // Whether target has a new content staged.
    bool Stages(const std::string& target) const;

    // The list, the replacements and deletions, then the list removed.
    // False, GetLastError telling why, on failure: before the list is on
    // the disk nothing changed; after that the list stays for the next
    // open to complete.
    bool Commit();

  private:
    struct TChange {
        std::string Target;
        // Empty for a deletion.
        std::string Temporary;
    };
    TChange* Find(const std::string& target);
    std::string ListPath;
    std::vector<TChange> Changes;
    bool Committed = false;
};

// Completes a commit that the list at listPath names, or, without a list,
// removes the temporary files a save cut short left in the list's folder.
// False, GetLastError telling why, when a listed change cannot be made yet
// (the list then stays).
bool CompleteInterruptedSave(const std::string& listPath);
