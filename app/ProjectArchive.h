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

// "<folder>\<project file name>_Archive_YYYY-MM-DD_hh-mm-ss.zip", at most
// 255 characters.
std::string ArchiveZipPath(const std::string& folder, const std::string& projectFileName,
                           const SYSTEMTIME& time);

// Deletes every entry of the folder whose name does not begin with ".",
// then removes the folder. True when the folder was removed, or lists no
// entries (a missing folder); false when the removal fails.
bool DeleteFolderFiles(const std::string& folder);
