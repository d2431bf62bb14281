// The runtime users' list files and per-user runtime files: the ".dklin"
// bytes, damaged and hostile files refused with the list kept, writes that
// fail leaving the old file, and deleting and renaming runtime files in the
// user-file folders with every failure told.

#include "project/LoginUserFiles.h"

#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "project/ConProject.h"
#include "project/RunTimeSetup.h"
#include "resources/foundation/StringIds.h"
#include "resources/project/UserFileStringIds.h"
#include "security/LoginUser.h"

#include "support/FailingFileOperations.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

std::wstring UserFileWide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::wstring UserFileString(int id) { return TStringResourceW(id).GetText(); }

// A user whose every field is plain to read in its record.
std::unique_ptr<TLoginUser> PlainLoginUser(const wchar_t* name, std::int32_t id)
{
    auto user = std::make_unique<TLoginUser>(owl::streamableInit);
    user->SetName(name);
    user->SetId(id);
    user->SetPasswordDueDate(2460000);
    for (TLoginScheduleRow& row : user->Schedule())
        row.From = row.To = 60;
    return user;
}

// PlainLoginUser's record data: name, hash and mask, four rows (in use, day,
// from, to), inactivity seconds, due date, both time-outs, id, extra value,
// no extra text.
Bytes PlainLoginUserData(const std::wstring& name, std::uint32_t id)
{
    return Concat({
        WidePointer(name),
        Words({0, 0}),
        Words({0, 9, 60, 60, 0, 9, 60, 60, 0, 9, 60, 60, 0, 9, 60, 60}),
        Words({0, 2460000, 1, 1, 1, 1, id, 0}),
        NullPointer,
    });
}

// The header as the program writes it: the current version and its build.
Bytes WrittenUserListHeader()
{
    Bytes header = FileHeaderBytes("MMI File", fkProject, CurrentFormatVersion);
    const char build[] = "R10.5c Build 0021";
    std::memcpy(header.data() + 53, build, std::strlen(build));
    return header;
}

Bytes UserListBytes(const Bytes& header, std::uint32_t count, const Bytes& users)
{
    return Concat({Prefix, header, Word32(count), users});
}

const Bytes UserListAnnAndBob = Concat({NewRecord("TLoginUser", PlainLoginUserData(L"Ann", 4)),
                                        NewRecord("TLoginUser", PlainLoginUserData(L"Bob", 7))});
const Bytes UserListGoodFile = UserListBytes(WrittenUserListHeader(), 2, UserListAnnAndBob);

void WriteUserListBytes(const std::string& path, const Bytes& bytes)
{
    WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));
}

std::wstring UserNamesOf(const TLoginUserList& users)
{
    std::wstring names;
    for (const auto& user : users)
        names += std::wstring(user->GetNameText()) + L";";
    return names;
}

// The configurator's project, reading files of the current version until a
// test says otherwise.
class UserListFile : public testing::Test {
  protected:
    UserListFile() { CurrentFileVersion->Assign(CurrentFormatVersion, 0); }

    // Reads the file into List, recording the boxes shown meanwhile.
    bool Read()
    {
        MessageBoxRecorder boxes;
        const bool read = ReadUserFile(Path.c_str(), List);
        Boxes = boxes.Calls();
        return read;
    }

    TConProject Project;
    TempFolder Folder{"dklin"};
    const std::string Path = Folder.In("users.dklin");
    TLoginUserList List;
    std::vector<TMessageBoxCall> Boxes;
};

TEST_F(UserListFile, HeaderCountAndUsersInListOrder)
{
    List.push_back(PlainLoginUser(L"Ann", 4));
    List.push_back(PlainLoginUser(L"Bob", 7));
    ASSERT_TRUE(WriteUserFile(Path.c_str(), List));
    EXPECT_EQ(Hex(BytesOf(ReadWholeFile(Path))), Hex(UserListGoodFile));

    TLoginUserList read;
    read.push_back(PlainLoginUser(L"Old", 1));
    ASSERT_TRUE(ReadUserFile(Path.c_str(), read));
    ASSERT_EQ(read.size(), 2U);
    EXPECT_TRUE(read[0]->IsEqual(*List[0]));
    EXPECT_TRUE(read[1]->IsEqual(*List[1]));

    // An empty list is a header and a count of 0; reading it empties the
    // list.
    ASSERT_TRUE(WriteUserFile(Path.c_str(), {}));
    EXPECT_EQ(Hex(BytesOf(ReadWholeFile(Path))),
              Hex(UserListBytes(WrittenUserListHeader(), 0, {})));
    ASSERT_TRUE(ReadUserFile(Path.c_str(), read));
    EXPECT_TRUE(read.empty());
}

// Every damaged or hostile file fails the read; the list keeps the very users
// it had, only the header check tells anything, and the version of the file
// being read is the project's again.
TEST_F(UserListFile, DamagedAndHostileFilesKeepTheList)
{
    const Bytes header = WrittenUserListHeader();
    const Bytes ann = NewRecord("TLoginUser", PlainLoginUserData(L"Ann", 4));
    struct Case {
        const char* What;
        std::function<void()> Make;
        int Box;
    };
    const Case cases[] = {
        {"missing", [] {}, 0},
        {"a folder of the name", [&] { Folder.AddFolder("users.dklin"); }, 0},
        {"empty", [&] { WriteUserListBytes(Path, {}); }, IDS_UNRECOGNIZED_FILE_FORMAT},
        {"a window file",
         [&] {
             WriteUserListBytes(Path,
                                UserListBytes(FileHeaderBytes("MMI File", fkWindow, "A8.10a"), 2,
                                              UserListAnnAndBob));
         },
         IDS_UNRECOGNIZED_FILE_FORMAT},
        {"a newer file",
         [&] {
             WriteUserListBytes(Path,
                                UserListBytes(FileHeaderBytes("MMI File", fkProject, "A9.0a"), 2,
                                              UserListAnnAndBob));
         },
         IDS_NEWER_FILE_VERSION},
        {"older than the user lists",
         [&] {
             WriteUserListBytes(
                 Path, UserListBytes(FileHeaderBytes("MMI File", fkProject, "A8.2z"), 0, {}));
         },
         0},
        {"a count of 2^31",
         [&] { WriteUserListBytes(Path, UserListBytes(header, 0x80000000U, ann)); }, 0},
        {"a count of -1",
         [&] { WriteUserListBytes(Path, UserListBytes(header, 0xFFFFFFFFU, ann)); }, 0},
        {"a count of 2^31 - 1 over one user",
         [&] { WriteUserListBytes(Path, UserListBytes(header, 0x7FFFFFFFU, ann)); }, 0},
        {"more users counted than held",
         [&] { WriteUserListBytes(Path, UserListBytes(header, 3, UserListAnnAndBob)); }, 0},
        {"a null user",
         [&] {
             WriteUserListBytes(Path, UserListBytes(header, 2, Concat({ann, NullPointer})));
         },
         0},
        {"an object of another class",
         [&] {
             WriteUserListBytes(Path, UserListBytes(header, 2, Concat({ann, WidePointer(L"Bob")})));
         },
         0},
        {"a pointer back at the first user",
         [&] {
             WriteUserListBytes(Path, UserListBytes(header, 2, Concat({ann, BackReference(1)})));
         },
         0},
        {"a pointer back at the first user's name",
         [&] {
             WriteUserListBytes(Path, UserListBytes(header, 2, Concat({ann, BackReference(2)})));
         },
         0},
        {"a class nobody registered",
         [&] {
             WriteUserListBytes(Path,
                                UserListBytes(header, 1, NewRecord("TNoSuchClass", Word32(0))));
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Folder.Empty();
        c.Make();
        List.clear();
        List.push_back(PlainLoginUser(L"Kept", 9));
        const TLoginUser* const kept = List[0].get();
        EXPECT_FALSE(Read());
        ASSERT_EQ(List.size(), 1U);
        EXPECT_EQ(List[0].get(), kept);
        ASSERT_EQ(Boxes.size(), c.Box != 0 ? 1U : 0U);
        if (c.Box != 0) {
            EXPECT_EQ(Boxes[0].Text, UserFileString(c.Box));
            EXPECT_EQ(Boxes[0].Caption, UserFileWide(Path));
        }
        EXPECT_STREQ(CurrentFileVersion->GetText(), CurrentFormatVersion);
    }
}

TEST_F(UserListFile, EveryCutIsRefused)
{
    List.push_back(PlainLoginUser(L"Kept", 9));
    const TLoginUser* const kept = List[0].get();
    for (std::size_t length = 0; length < UserListGoodFile.size(); ++length) {
        SCOPED_TRACE(length);
        WriteUserListBytes(Path,
                           Bytes(UserListGoodFile.begin(),
                                 UserListGoodFile.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_FALSE(Read());
        ASSERT_EQ(List.size(), 1U);
        EXPECT_EQ(List[0].get(), kept);
        // A header cut short is told as no header; the rest is the caller's
        // to tell.
        EXPECT_EQ(Boxes.size(), length < Prefix.size() + FileHeaderSize ? 1U : 0U);
    }
    WriteUserListBytes(Path, UserListGoodFile);
    EXPECT_TRUE(Read());
    EXPECT_EQ(UserNamesOf(List), L"Ann;Bob;");
}

// The first version with user lists is read, quietly; the version of the
// file being read is the project's again afterwards.
TEST_F(UserListFile, TheFirstVersionWithUserListsIsRead)
{
    WriteUserListBytes(Path, UserListBytes(FileHeaderBytes("MMI File", fkProject, "A8.3a"), 0, {}));
    List.push_back(PlainLoginUser(L"Old", 9));
    CurrentFileVersion->Assign("A8.5o", 0);
    EXPECT_TRUE(Read());
    EXPECT_TRUE(List.empty());
    EXPECT_TRUE(Boxes.empty());
    EXPECT_STREQ(CurrentFileVersion->GetText(), "A8.5o");
}

TEST(UserListFileProject, NoneOpenReadsNothing)
{
    TLoginUserList list;
    list.push_back(PlainLoginUser(L"Kept", 9));
    EXPECT_FALSE(ReadUserFile("C:\\users.dklin", list));
    EXPECT_EQ(list.size(), 1U);
}

// A write cut at any file step leaves the old file byte for byte, no file
// beside it, and tells the failure with the path and the system's reason.
TEST_F(UserListFile, AFailedWriteKeepsTheOldFileAndTellsWhy)
{
    const std::string old = "an older user file";
    WriteWholeFile(Path, old);
    List.push_back(PlainLoginUser(L"Ann", 4));
    List.push_back(PlainLoginUser(L"Bob", 7));
    bool written = false;
    std::vector<TMessageBoxCall> boxes;
    CutAtEveryStep(
        {.Error = ERROR_DISK_FULL},
        [&] {
            MessageBoxRecorder recorder;
            written = WriteUserFile(Path.c_str(), List);
            boxes = recorder.Calls();
        },
        [&](int, bool failed) {
            EXPECT_EQ(Folder.Entries(), std::set<std::string>{"users.dklin"});
            EXPECT_EQ(written, !failed);
            if (!failed) {
                EXPECT_EQ(Hex(BytesOf(ReadWholeFile(Path))), Hex(UserListGoodFile));
                EXPECT_TRUE(boxes.empty());
                return;
            }
            EXPECT_EQ(ReadWholeFile(Path), old);
            ASSERT_EQ(boxes.size(), 1U);
            EXPECT_EQ(boxes[0].Text,
                      UserFileWide("Unable to save names to file: " + Path + "\n\n"
                                   + SystemMessageText(ERROR_DISK_FULL)));
            EXPECT_EQ(boxes[0].Caption, L"Save Error");
            EXPECT_EQ(boxes[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        });
}

//
// Per-user runtime files
//

// A project whose runtime options keep the users in an external file in
// folder "ext" with its copy in "copy", or in the project's folder "proj".
class UserRuntimeFiles : public UserListFile {
  protected:
    UserRuntimeFiles()
    {
        for (const char* sub : {"ext", "copy", "proj"})
            Folder.AddFolder(sub);
        Project.ProjectFile->SetPath(Folder.In("proj\\Line1.UUI").c_str());
        SetPaths(Folder.In("ext\\u.dklin"), Folder.In("copy\\u.dklin"));
    }

    void SetPaths(const std::string& file, const std::string& copy)
    {
        Project.RunTimeSetup->UsersInExternalFile = 1;
        const TVantikString fileText(file.c_str());
        const TVantikString copyText(copy.c_str());
        Project.SetLoginUserFile(&fileText);
        Project.SetLoginUserBackupFile(&copyText);
    }

    // Gives each folder a runtime file of the id.
    void AddRuntimeFiles(std::int32_t id) const
    {
        for (const char* sub : {"ext", "copy", "proj"})
            WriteWholeFile(UserRuntimeFileName(Folder.In(sub).c_str(), id), sub);
    }

    // The runtime files' names in each folder, "ext:4 copy:4 proj:4 ".
    std::string RuntimeFiles() const
    {
        std::string names;
        for (const char* sub : {"ext", "copy", "proj"}) {
            std::vector<std::string> files = FilesMatching(Folder.In(sub), "*.dklinh");
            std::sort(files.begin(), files.end());
            for (const std::string& name : files)
                names += std::string(sub) + ":" + name.substr(0, name.find('.')) + " ";
        }
        return names;
    }
};

TEST_F(UserRuntimeFiles, TheFoldersFollowTheExternalFileOption)
{
    const std::string ext = Folder.In("ext");
    const std::string copy = Folder.In("copy");
    const std::string proj = Folder.In("proj");
    struct Case {
        const char* What;
        bool External;
        std::string File;
        std::string Copy;
        std::vector<std::string> Folders;
    };
    const Case cases[] = {
        {"both paths", true, ext + "\\u.dklin", copy + "\\u.dklin", {ext, copy}},
        {"no copy", true, ext + "\\u.dklin", "", {ext}},
        {"only a copy", true, "", copy + "\\u.dklin", {copy}},
        {"neither path", true, "", "", {}},
        {"the project's folder", false, ext + "\\u.dklin", copy + "\\u.dklin", {proj}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SetPaths(c.File, c.Copy);
        Project.RunTimeSetup->UsersInExternalFile = c.External ? 1 : 0;
        EXPECT_EQ(UserRuntimeFileFolders(), c.Folders);
    }
    Project.RunTimeSetup->UsersInExternalFile = 0;
    Project.ProjectFile->SetPath("");
    EXPECT_TRUE(UserRuntimeFileFolders().empty());
}

TEST_F(UserRuntimeFiles, DeleteTakesTheUsersFileFromEachFolder)
{
    AddRuntimeFiles(4);
    AddRuntimeFiles(5);
    MessageBoxRecorder boxes;
    DeleteUserRuntimeFiles(*PlainLoginUser(L"Ann", 4));
    EXPECT_EQ(RuntimeFiles(), "ext:5 copy:5 proj:4 proj:5 ");

    // Files already gone are deleted.
    DeleteUserRuntimeFiles(*PlainLoginUser(L"Ann", 4));
    Project.RunTimeSetup->UsersInExternalFile = 0;
    DeleteUserRuntimeFiles(*PlainLoginUser(L"Ann", 4));
    EXPECT_EQ(RuntimeFiles(), "ext:5 copy:5 proj:5 ");
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(UserRuntimeFiles, RenameMovesEachFolderFileToTheNewId)
{
    AddRuntimeFiles(4);
    DeleteFileA(UserRuntimeFileName(Folder.In("copy").c_str(), 4).c_str());
    MessageBoxRecorder boxes;
    RenameUserRuntimeFiles(4, 12);
    EXPECT_EQ(RuntimeFiles(), "ext:12 proj:4 ");
    EXPECT_EQ(ReadWholeFile(Folder.In("ext\\12.dklinh")), "ext");

    Project.RunTimeSetup->UsersInExternalFile = 0;
    RenameUserRuntimeFiles(4, 13);
    EXPECT_EQ(RuntimeFiles(), "ext:12 proj:13 ");
    EXPECT_TRUE(boxes.Calls().empty());
}

// A delete or a move that fails in the external file's folder is told with
// the file's names, and the copy's folder is still done.
TEST_F(UserRuntimeFiles, AFailedStepIsToldAndTheNextFolderTried)
{
    const std::string ext4 = Folder.In("ext\\4.dklinh");
    struct Case {
        const char* What;
        FileStep Step;
        std::function<void()> Act;
        const char* Left;
        std::string Text;
        const wchar_t* Caption;
    };
    const Case cases[] = {
        {"delete", DeleteStep, [] { DeleteUserRuntimeFiles(*PlainLoginUser(L"Ann", 4)); },
         "ext:4 proj:4 ",
         "Unable to delete " + ext4 + ".\n\n" + SystemMessageText(ERROR_ACCESS_DENIED),
         L"File Delete Failed"},
        {"rename", ReplaceStep, [] { RenameUserRuntimeFiles(4, 12); }, "ext:4 copy:12 proj:4 ",
         "Unable to rename " + ext4 + " to " + Folder.In("ext\\12.dklinh")
             + ".\nPlease rename the file yourself.",
         L"File Rename Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        for (const char* sub : {"ext", "copy", "proj"})
            for (const std::string& name : FilesMatching(Folder.In(sub), "*.dklinh"))
                DeleteFileA((Folder.In(sub) + "\\" + name).c_str());
        AddRuntimeFiles(4);
        FailingFileOperations operations(
            {.At = 1, .Error = ERROR_ACCESS_DENIED, .Kinds = unsigned(c.Step)});
        MessageBoxRecorder boxes;
        {
            const InstalledFileOperations installed(operations);
            c.Act();
        }
        EXPECT_EQ(RuntimeFiles(), c.Left);
        ASSERT_EQ(boxes.Calls().size(), 1U);
        EXPECT_EQ(boxes.Calls()[0].Text, UserFileWide(c.Text));
        EXPECT_EQ(boxes.Calls()[0].Caption, c.Caption);
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    }
}

} // namespace
