#pragma once
// The pieces of the project archive that stand apart from the frame: the
// clock and temporary-files folder it takes (tests put their own), the
// zip's dated name, and the emptying of its temporary folder.

#include <windows.h>

#include <string>

class TArchiveEnvironment {
  public:
    virtual ~TArchiveEnvironment() = default;
    // The local date and time now.
    virtual SYSTEMTIME LocalTime() const;
    // The system's temporary-files folder with its closing backslash;
    // empty when the system reports none.
    virtual std::string TempPath() const;
};

// The installed environment; null puts the system's back.
TArchiveEnvironment& ArchiveEnvironment();
void SetArchiveEnvironment(TArchiveEnvironment* environment);

// "<folder>\<project file name>_Archive_YYYY-MM-DD_hh-mm-ss.zip", whole
// whatever its length.
std::string ArchiveZipPath(const std::string& folder, const std::string& projectFileName,
                           const SYSTEMTIME& time);

// The temporary folder of one archive: the first "~DaskelArchiveTemp%03d\"
// of base (which ends with a backslash) that no other running configurator
// holds. It is held while this object lives by a lock file beside it, the
// folder's name with ".lock", open without sharing and deleted by the
// system once closed, also when the program ends without closing it. A
// lock that cannot be made for another reason than another's hold (a base
// that does not exist) leaves that folder taken unheld: the copy there then
// fails as it would.
class TArchiveFolderHold {
  public:
    explicit TArchiveFolderHold(const std::string& base);
    ~TArchiveFolderHold();
    TArchiveFolderHold(const TArchiveFolderHold&) = delete;
    TArchiveFolderHold& operator=(const TArchiveFolderHold&) = delete;

    // Ends with a backslash.
    const std::string& Folder() const { return Path; }

  private:
    std::string Path;
    HANDLE Lock = INVALID_HANDLE_VALUE;
};

// Deletes every entry of the folder whose name does not begin with ".",
// then removes the folder. True when the folder was removed, or lists no
// entries (a missing folder); false when the removal fails.
bool DeleteFolderFiles(const std::string& folder);
