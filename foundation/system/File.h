#pragma once
// Path names. A TFile holds no open file: it keeps one full path split into
// its parts (drive, directory, file name, extension) and a time stamp that
// travels with the name, and offers the few file-system queries and changes
// the system needs. Projects, window files, strategy files, log files and
// sounds name their files with one; it streams inside project and window
// files.
//
// All texts are 8-bit in the ANSI code page. File names are compared as
// Windows compares them: ordinally, without regard to letter case.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <memory>
#include <string>
#include <vector>

class TTimeDate;

namespace daskel {

class TFile : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TFile> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Capacities of the texts, in characters without the NUL.
    static constexpr int MaxPath = 260;
    static constexpr int MaxFileName = 256;
    static constexpr int MaxDrive = 2;
    static constexpr int MaxExt = 6;
    // Room GetParentDir needs: the directory, a backslash and the NUL.
    static constexpr int ParentDirSize = MaxPath + 2;

    // Empty texts and a new time stamp (the current local date and time).
    TFile();
    explicit TFile(const char* path);
    // No time stamp: the stream supplies it.
    explicit TFile(owl::streamable_init);
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;
    ~TFile() override;

    // Stores the path (cut to 260 characters; null is empty) and splits it.
    virtual void SetPath(const char* path);
    // The stored texts; later setters overwrite them.
    virtual const char* GetPath() const { return Path; }
    virtual const char* GetFileName() const { return FileName; }
    virtual const char* GetDrive() const { return Drive; }
    virtual const char* GetDir() const { return Dir; }
    virtual const char* GetExt() const { return Ext; }
    // Replaces or adds the extension: -1 done, 0 refused (extension of 7 or
    // more characters, empty path, or a result longer than 260 characters).
    virtual int SetExt(const char* ext);
    // Extension of letter and n in two base-36 digits (0-9, a-z); from 1296
    // on (and for a negative n) the "%04d" form of SetNumberedExt.
    virtual void SetNumberedExt36(char letter, int n);
    // Extension of letter and n printed by "%04d". Both numbered setters
    // leave an empty path, and a result longer than 260 characters, alone.
    virtual void SetNumberedExt(char letter, int n);
    // The texts the setters above build: the path with its extension
    // replaced or added (of any length), and the two numbered extensions.
    static std::string PathWithExt(const std::string& path, const std::string& ext);
    static std::string NumberedExt(char letter, int n);
    static std::string NumberedExt36(char letter, int n);
    // The path becomes the directory, a backslash and name: -1 done, 0
    // refused (name of 257 or more characters, or directory and name
    // together 260 or more).
    virtual int SetFileNameInDir(const char* name);
    // Replaces the directory part only: the full path and the other parts
    // keep their texts, so a name built in the directory goes there. -1
    // done, 0 refused (a directory of more than 260 characters).
    int SetDir(const char* dir);
    virtual int Exists() const;
    virtual int DirExists() const;
    // 0 deleted, -1 failed, 2 empty path (the disk is not touched).
    virtual int Delete() const;
    // Takes the path as a search pattern and deletes every entry it
    // matches, except those whose extension equals keepExt (when given),
    // compared as Windows compares file names. -1 when every attempted
    // delete succeeded; 0 for an empty path, no match or any failure.
    virtual int DeleteMatching(const char* keepExt) const;
    // Same full path, without regard to letter case.
    bool IsEqual(const Object& other) const override;
    // name against the full path (fullPath) or the file name, without
    // regard to letter case; 1 when equal and the time stamps are equal.
    virtual int Matches(const char* name, const TTimeDate* stamp, bool fullPath) const;
    virtual TFile* Clone() const;
    int IsA() const override { return TypeId::TFile; }
    const char* NameOf() const override { return "TFile"; }

    // The owned time stamp.
    TTimeDate* GetTimeDate() const { return Stamp.get(); }
    void SetTimeDate(const TTimeDate& from);
    // Copies the five texts as they are and the date and time; null changes
    // nothing.
    void CopyFrom(const TFile* from);
    // The parent of the directory, into out (ParentDirSize characters): the
    // directory cut at its last backslash, with a backslash added when none
    // is left, so "C:\Plant" and "C:" give the drive root "C:\".
    void GetParentDir(char* out) const;
    // The time stamp is never taken from the file system; it keeps its
    // value. Callers call this after SetPath, before reading the stamp.
    void RefreshTimeDate() {}

  private:
    // Puts ext after the extension's dot (appending a dot when the file name
    // has none); false, with nothing changed, when the path is empty or the
    // result would exceed 260 characters.
    bool ReplaceExtension(const std::string& ext);
    void CopyTexts(const TFile& from);

    char Path[MaxPath + 1] = {};
    char FileName[MaxFileName + 1] = {};
    char Drive[MaxDrive + 1] = {};
    char Dir[MaxPath + 1] = {};
    char Ext[MaxExt + 1] = {};
    std::unique_ptr<TTimeDate> Stamp;
};

} // namespace daskel

// 1 when the attribute query of path succeeds (file or folder), else 0.
int FileExists(const char* path);
// 1 when path is not null, not empty and names a folder, else 0.
int DirectoryExists(const char* path);
// The names of the files (not folders) of folder that match pattern.
std::vector<std::string> FilesMatching(const std::string& folder, const std::string& pattern);
// Cuts text at its last '.' (the walk back does not stop at a backslash)
// and returns that position; without a '.', text stays whole and the result
// is 0. An empty text stays unchanged.
int StripExtension(char* text);

// Checks of names typed by the user. Control characters (1 to 31) and
// " * / : < > ? \ | are refused; characters with the high bit set pass.
int IsValidFileNameChars(const char* name);
// Whether Windows takes the name as a device rather than a file: CON, PRN,
// AUX, NUL, COM1 to COM9 or LPT1 to LPT9, in any case, alone or before a
// '.' or trailing blanks ("nul.csv" and "COM1 .hle" are devices too).
bool IsDeviceFileName(const char* name);
// At most 5 characters, and no '.' either.
int IsValidExtension(const char* ext);
// As a file name, but '/', ':' and '\' pass.
int IsValidPathChars(const char* path);
// Empty, or a letter and ':'.
int IsDriveSpec(const char* text);
// The part before the first '.' as a file name, the part after it as an
// extension.
int IsValidFileName(const char* name);
