// The archive commands of the main frame: the dated zip of the project's
// files in "PROJECT_ARCHIVE" (or the project folder), the temporary folder
// emptied on every path, each failure told once, and the mail to support
// through the system's mail client with every answer told.

#include "FrameTesting.h"

#include "app/ProjectArchive.h"
#include "foundation/system/SimpleMapi.h"
#include "project/ConProject.h"
#include "project/MMIProject.h"
#include "foundation/system/File.h"
#include "foundation/system/SystemMessage.h"
#include "resources/app/MenuCommandIds.h"
#include "support/FileTimes.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"
#include "support/ZipEntries.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using testing_support::Narrow;
using testing_support::ReadWholeFile;
using testing_support::SetLocalWriteTime;
using testing_support::ZipDosTimes;
using testing_support::ZipEntries;
using testing_support::TempFolder;
using testing_support::Widen;
using testing_support::WriteWholeFile;

namespace {

// Archive and Email shows this before it turns to the mail library, so in the mail tests it is box
// 0 and the outcome of the mail is box 1. After a failed zip it comes second, behind the error.
const char* const StrategyNotice =
    "Please archive all Corvane strategies associated with this project\nand attach them to the "
    "EMail that will be created prior to sending to Vantik.";
// The fixed head of the message only. The command adds a blank line, the file it could not write
// and the system's reason, which the test builds up in the same way.
const char* const SaveFailedText =
    "Archive failed while saving project.\n\nPossible Reasons:\nUnable to create temporary "
    "folder\nControl Engines not properly configured\nInsufficient Disk Space";

// 2025-03-05 09:07:03.
SYSTEMTIME ArchiveTime()
{
    // Zeroing leaves the weekday and milliseconds at 0; the zip's name uses neither. The one-digit
    // month, day and time parts show the padding: 3 must come out as "03" and 9 as "09".
    SYSTEMTIME time = {};
    time.wYear = 2025;
    time.wMonth = 3;
    time.wDay = 5;
    time.wHour = 9;
    time.wMinute = 7;
    time.wSecond = 3;
    return time;
}

// The clock at the archive time and a temporary-files folder of the test's
// own.
class FixedArchiveEnvironment : public TArchiveEnvironment {
  public:
    // The path has to end in a backslash, because the archive's folder name is joined straight
    // onto it: "absent\deeper\" becomes "absent\deeper\~DaskelArchiveTemp000".
    explicit FixedArchiveEnvironment(std::string tempPath) : Temp(std::move(tempPath))
    {
        // There is one installed environment at a time. A second instance replaces the first, and
        // its destructor installs nullptr rather than the one before, so an inner instance should
        // serve the last archive of its test.
        SetArchiveEnvironment(this);
    }
    ~FixedArchiveEnvironment() override { SetArchiveEnvironment(nullptr); }
    FixedArchiveEnvironment(const FixedArchiveEnvironment&) = delete;
    FixedArchiveEnvironment& operator=(const FixedArchiveEnvironment&) = delete;

    // The clock stands still, so repeated archives within one test all aim at the same zip path.
    SYSTEMTIME LocalTime() const override { return ArchiveTime(); }
    std::string TempPath() const override { return Temp; }

  private:
    std::string Temp;
};

// The file's last-write time as a local DOS date and time, as a zip entry
// holds it.
unsigned long DosTimeOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA facts{};
    FILETIME local;
    WORD date = 0;
    WORD time = 0;
    // Each call feeds the next, so the chain stops at the first failure. The failure is recorded
    // with the path and the function still returns; if the file's time cannot be read the result
    // is 0.
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &facts)
        || !FileTimeToLocalFileTime(&facts.ftLastWriteTime, &local)
        || !FileTimeToDosDateTime(&local, &date, &time))
        ADD_FAILURE() << path;
    // The date fills the high 16 bits and the time the low 16. The cast comes before the shift
    // because a WORD is promoted to signed int, and a date from 2044 on has its top bit set and
    // would overflow it.
    return static_cast<unsigned long>(date) << 16 | time;
}

class ArchiveCommandsTest : public FrameTest {
  protected:
    void SetUp() override
    {
        // Each test starts with a one-window project that is already saved in Folder. The path is
        // set first and the project marked modified, then the real save command writes the files
        // that the archive will copy.
        StartWithoutProject();
        GiveProject({1});
        Frame->Project()->ProjectFile->SetPath(Plant.c_str());
        Frame->Project()->SetModified();
        // Records message boxes in place of showing them, so a failed save ends the test here and
        // does not wait for a click. A fatal failure in SetUp also keeps the test body from
        // running.
        MessageBoxRecorder boxes;
        Send(CM_SAVE_PROJECT);
        ASSERT_TRUE(boxes.Calls().empty());
    }

    // The project's own files, by name, with their bytes.
    std::map<std::string, std::string> ProjectFiles() const
    {
        // Taken before the command is sent, this is what the zip must hold. Subfolders are passed
        // over, so PROJECT_ARCHIVE and the zips in it do not count as project files. The map sorts
        // by name, so the order of the zip's entries does not matter.
        std::map<std::string, std::string> files;
        for (const std::string& name : Folder.Entries())
            if (GetFileAttributesA(Folder.In(name).c_str()) != FILE_ATTRIBUTE_DIRECTORY)
                files[name] = ReadWholeFile(Folder.In(name));
        return files;
    }
    // The first temporary folder an archive tries; it moves on to another only when this one's
    // lock file is held.
    std::string ArchiveTemp() const { return Temp.In("~DaskelArchiveTemp000"); }
    static bool Exists(const std::string& path)
    {
        // True for a folder as well as a file.
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // The order of these members matters: Environment, Plant and Zip are initialised from Folder
    // and Temp, and members are built in the order of declaration. Destruction runs backwards, so
    // the environment is uninstalled before its folder object goes.
    TempFolder Folder{"Archive Plant"};
    TempFolder Temp{"ArchiveTemp"};
    FixedArchiveEnvironment Environment{Temp.Path() + "\\"};
    const std::string Plant = Folder.In("Plant.UUI");
    const std::string Zip = Folder.In("PROJECT_ARCHIVE\\Plant.UUI_Archive_2025-03-05_09-07-03.zip");
};

TEST(ProjectArchive, TheZipIsNamedByTheProjectFileAndTheLocalTime)
{
    const SYSTEMTIME time = ArchiveTime();
    EXPECT_EQ(ArchiveZipPath("C:\\Plant Dir\\PROJECT_ARCHIVE", "Plant.UUI", time),
              "C:\\Plant Dir\\PROJECT_ARCHIVE\\Plant.UUI_Archive_2025-03-05_09-07-03.zip");
    // With 300 characters of folder, a backslash and a 41-character name the result is 342 long,
    // well past MAX_PATH (260), so a fixed buffer of that size would cut it.
    const std::string folder(300, 'x');
    EXPECT_EQ(ArchiveZipPath(folder, "Plant.UUI", time),
              folder + "\\Plant.UUI_Archive_2025-03-05_09-07-03.zip")
        << "whole, however long";
}

TEST(ProjectArchive, DeleteFolderFilesKeepsDotNamesAndRemovesOnlyAnEmptyFolder)
{
    const TempFolder folder("DeleteFolderFiles");
    folder.AddFolder("emptied");
    WriteWholeFile(folder.In("emptied\\a.MMI"), "a");
    WriteWholeFile(folder.In("emptied\\b.UUI"), "b");
    // The folder is given with a trailing backslash here and without one below; both forms must
    // work.
    EXPECT_TRUE(DeleteFolderFiles(folder.In("emptied\\")));
    EXPECT_EQ(GetFileAttributesA(folder.In("emptied").c_str()), INVALID_FILE_ATTRIBUTES);

    folder.AddFolder("kept");
    WriteWholeFile(folder.In("kept\\.hidden"), "h");
    WriteWholeFile(folder.In("kept\\c.MMI"), "c");
    // False means that the folder is still there, not that nothing was deleted: c.MMI is gone, but
    // the dot file stays and Windows does not remove a folder that is not empty.
    EXPECT_FALSE(DeleteFolderFiles(folder.In("kept")));
    EXPECT_EQ(ReadWholeFile(folder.In("kept\\.hidden")), "h");
    EXPECT_EQ(GetFileAttributesA(folder.In("kept\\c.MMI").c_str()), INVALID_FILE_ATTRIBUTES);

    EXPECT_TRUE(DeleteFolderFiles(folder.In("absent"))) << "nothing listed";
}

// No: the zip holds the project's files byte for byte, and nothing a former
// archive left in the temporary folder; the folder is gone afterwards.
TEST_F(ArchiveCommandsTest, ArchiveZipsTheProjectsFilesAndAsksAboutTheBrowser)
{
    // A leftover folder without a lock file beside it counts as free, so the archive takes it over
    // and must empty it before copying.
    Temp.AddFolder("~DaskelArchiveTemp000");
    WriteWholeFile(ArchiveTemp() + "\\Other.UUI", "another project's file");
    const std::map<std::string, std::string> files = ProjectFiles();
    // Guards the comparison below: an empty map would equal an empty zip.
    ASSERT_EQ(files.count("Plant.UUI"), 1u);
    MessageBoxRecorder boxes({IDNO});
    LaunchRecorder launches;

    Send(CM_ARCHIVE_PROJECT);

    // A fatal check, because the lines below index the first call.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Project has been archived as:\n" + Zip
                                                 + "\n\nDo you want to open your file browser to "
                                                   "this location?");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Project Archived");
    // The masks keep only the button set and the icon, so other style bits may change without
    // failing the test.
    EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(ZipEntries(Zip), files);
    EXPECT_TRUE(launches.Calls().empty());
    EXPECT_FALSE(Exists(ArchiveTemp())) << "the temporary folder emptied and removed";
}

// A project whose path is 250 characters: the zip's path, longer than the
// 8-bit file calls take, is named whole, ".zip" at its end, and the zip
// reads back with the project's files.
TEST_F(ArchiveCommandsTest, AProjectOfALongPathIsArchivedUnderItsWholeName)
{
    // The 10 is the length of "\Plant.UUI", so the folder must come to 240 characters. If
    // Folder.In("") is 60 long, the name gets 250 - 60 - 10 = 180 letters. The zip's path is then
    // 240 + 16 for "\PROJECT_ARCHIVE" + 42 for "\" and the name = 298.
    const std::string folder = Folder.In(std::string(250 - Folder.In("").size() - 10, 'f'));
    // AddFolder takes a name relative to Folder, so the leading part is cut off again.
    Folder.AddFolder(folder.substr(Folder.In("").size()));
    const std::string plant = folder + "\\Plant.UUI";
    ASSERT_EQ(plant.size(), 250u);
    Frame->Project()->ProjectFile->SetPath(plant.c_str());
    Frame->Project()->SetModified();
    // SetUp has already saved the window to the old folder. It is marked modified again so that
    // this save also writes Plant.W0001 to the new one.
    Send(CM_MARK_ALL_WINDOWS_MODIFIED);
    std::map<std::string, std::string> files;
    {
        // The inner block ends this recorder before the one with the scripted answer is made.
        MessageBoxRecorder boxes;
        Send(CM_SAVE_PROJECT);
        // The streamed text is evaluated only when the assertion fails, so an empty list is not
        // indexed.
        ASSERT_TRUE(boxes.Calls().empty()) << Narrow(boxes.Calls()[0].Text);
        // ProjectFiles lists only the top level of Folder, and this project lies one folder
        // deeper, so its files are read by name.
        for (const char* name : {"Plant.UUI", "Plant.INI", "Plant.W0001"})
            files[name] = ReadWholeFile(folder + "\\" + name);
    }
    MessageBoxRecorder boxes({IDNO});

    Send(CM_ARCHIVE_PROJECT);

    const std::string zip = folder + "\\PROJECT_ARCHIVE\\Plant.UUI_Archive_2025-03-05_09-07-03.zip";
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Project has been archived as:\n" + zip
                                                 + "\n\nDo you want to open your file browser to "
                                                   "this location?");
    EXPECT_EQ(ZipEntries(zip), files);
}

TEST_F(ArchiveCommandsTest, YesOpensTheFileBrowserOnTheArchiveFolder)
{
    MessageBoxRecorder boxes({IDYES});
    LaunchRecorder launches;
    Send(CM_ARCHIVE_PROJECT);
    ASSERT_EQ(launches.Calls().size(), 1u);
    const std::wstring command = launches.Calls()[0].CommandLine;
    // The quotes keep a path with spaces together as one argument.
    const std::wstring folder = L"\"" + Widen(Folder.In("PROJECT_ARCHIVE")) + L"\"";
    // Only the end of the command line is compared, which leaves the choice of the browser program
    // open.
    EXPECT_EQ(command.substr(command.size() - folder.size()), folder) << Narrow(command);
}

TEST_F(ArchiveCommandsTest, AnUncreatableArchiveFolderPutsTheZipInTheProjectFolder)
{
    // Windows cannot create a folder where a file already has the name, so the archive has to fall
    // back to the project folder.
    WriteWholeFile(Folder.In("PROJECT_ARCHIVE"), "a file in the folder's place");
    MessageBoxRecorder boxes({IDNO});
    Send(CM_ARCHIVE_PROJECT);
    EXPECT_TRUE(Exists(Folder.In("Plant.UUI_Archive_2025-03-05_09-07-03.zip")));
}

// The copy cannot be made when the temporary folder cannot: told once, in
// the archive's message with the file and the system's reason under it;
// nothing zipped.
TEST_F(ArchiveCommandsTest, AFailedCopyIsToldOnceAndZipsNothing)
{
    // Neither "absent" nor "deeper" exists, and creating a folder makes only its last level, so
    // the system answers ERROR_PATH_NOT_FOUND. This environment replaces the fixture's for the
    // rest of the test.
    const FixedArchiveEnvironment unmakeable(Temp.In("absent\\deeper\\"));
    MessageBoxRecorder boxes;
    Send(CM_ARCHIVE_PROJECT);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
              std::string(SaveFailedText) + "\n\n"
                  + Temp.In("absent\\deeper\\~DaskelArchiveTemp000\\Plant.UUI") + "\n"
                  + SystemMessageText(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Archive Failed");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
    EXPECT_FALSE(Exists(Zip));
}

// Another configurator archiving at the same time holds the first
// temporary folder (its lock file beside it is open): this archive takes
// the next one, leaves the other's files alone, and zips only its own.
TEST_F(ArchiveCommandsTest, AnArchiveRunningBesideTakesTheNextTemporaryFolder)
{
    Temp.AddFolder("~DaskelArchiveTemp000");
    WriteWholeFile(ArchiveTemp() + "\\Other.UUI", "another project's file");
    // Share mode 0 makes every other attempt to open the lock file fail while this handle is open,
    // even from the same process, so the test can play the second program itself.
    const HANDLE held = CreateFileA(Temp.In("~DaskelArchiveTemp000.lock").c_str(), GENERIC_WRITE,
                                    0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::map<std::string, std::string> files = ProjectFiles();
    MessageBoxRecorder boxes({IDNO});

    Send(CM_ARCHIVE_PROJECT);

    // Closing the handle does not delete the file, which is why the lock is still expected in the
    // listing below.
    CloseHandle(held);
    EXPECT_EQ(boxes.Calls().size(), 1u) << "the question only";
    EXPECT_EQ(ZipEntries(Zip), files);
    EXPECT_EQ(ReadWholeFile(ArchiveTemp() + "\\Other.UUI"), "another project's file");
    EXPECT_EQ(Temp.Entries(),
              (std::set<std::string>{"~DaskelArchiveTemp000", "~DaskelArchiveTemp000.lock"}))
        << "the next folder and its lock gone";
}

// The zip holds the project files' own times, not the times of the copy
// made for it: a sound file of the project, which the archive's save leaves
// alone, keeps its time of 2020.
TEST_F(ArchiveCommandsTest, TheZipKeepsTheProjectFilesTimes)
{
    WriteWholeFile(Folder.In("Alarm.WAV"), "sound");
    // The seconds are even because DOS times count in steps of two; an odd second could not be
    // compared exactly.
    for (const auto& [name, bytes] : ProjectFiles())
        SetLocalWriteTime(Folder.In(name), 2020, 1, 2, 3, 4, 6);
    MessageBoxRecorder boxes({IDNO});
    Send(CM_ARCHIVE_PROJECT);
    const std::map<std::string, unsigned long> times = ZipDosTimes(Zip);
    // Without this check an empty zip would pass the loop below without comparing anything.
    ASSERT_EQ(times.size(), ProjectFiles().size());
    // The archive's own save may give some project files a newer time, so each entry is compared
    // with its file as it is now, not with 2020.
    for (const auto& [name, time] : times)
        EXPECT_EQ(time, DosTimeOf(Folder.In(name))) << name;
    // Worked out by hand, so that the test also fails if the sound file itself was touched: year
    // 2020 - 1980 = 40, month 1, day 2 in the high word; hour 3, minute 4 and 6 / 2 = 3 in the low
    // word.
    EXPECT_EQ(times.at("Alarm.WAV"),
              ((2020ul - 1980) << 9 | 1 << 5 | 2) << 16 | (3 << 11 | 4 << 5 | 3));
}

// A zip that cannot be written (a folder holds its name) is told with the
// system's reason and leaves no partial zip; Archive and Email then shows
// its notice and sends nothing.
TEST_F(ArchiveCommandsTest, AFailedZipIsToldAndMailsNothing)
{
    Folder.AddFolder("PROJECT_ARCHIVE");
    // A folder at the zip's exact path makes creating the file fail, while PROJECT_ARCHIVE itself
    // remains usable.
    Folder.AddFolder("PROJECT_ARCHIVE\\Plant.UUI_Archive_2025-03-05_09-07-03.zip");
    for (const UINT command : {CM_ARCHIVE_PROJECT, CM_ARCHIVE_AND_EMAIL}) {
        SCOPED_TRACE(command);
        MessageBoxRecorder boxes;
        Send(command);
        // The mail command adds one box to the same archive failure, its notice.
        ASSERT_EQ(boxes.Calls().size(), command == CM_ARCHIVE_PROJECT ? 1u : 2u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Archive Failed");
        const std::string text = Narrow(boxes.Calls()[0].Text);
        // The system's reason depends on the language of Windows, so only the path before it is
        // compared and the rest must merely not be empty.
        EXPECT_EQ(text.substr(0, Zip.size() + 1), Zip + "\n") << "the zip named";
        EXPECT_GT(text.size(), Zip.size() + 1) << "the system's reason under it";
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
        if (command == CM_ARCHIVE_AND_EMAIL) {
            EXPECT_EQ(Narrow(boxes.Calls()[1].Text), StrategyNotice);
            EXPECT_EQ(Narrow(boxes.Calls()[1].Caption), "Project Archive Message");
            EXPECT_EQ(boxes.Calls()[1].Flags & MB_ICONMASK, UINT(MB_ICONINFORMATION));
        }
        EXPECT_EQ(Folder.Entries().count("PROJECT_ARCHIVE"), 1u);
        // The temporary folder is cleared away after a failed zip too.
        EXPECT_FALSE(Exists(ArchiveTemp()));
    }
}

// What MAPISendMail was handed.
struct MailSeen {
    FLAGS Flags = 0;
    std::string Subject, Body;
    ULONG Recipients = 0;
    ULONG RecipientClass = 0;
    std::string RecipientName, RecipientAddress;
    ULONG Files = 0;
    std::string AttachmentPath;
    // These flags, and EncodingSize, start at the opposite of what the test expects, so a value
    // that SendMail did not fill in fails the check.
    bool AttachmentHasName = true;
    ULONG Position = 0;
    std::string FileTag;
    ULONG EncodingSize = 1;
    bool HasOriginator = true, HasMessageType = true, HasDate = true, HasConversation = true;
    bool FrameEnabled = true;
};

// The system's mail library in the test's hands.
class MapiLibraryStandIn : public TSimpleMapiLibrary {
  public:
    explicit MapiLibraryStandIn(HWND frame) : Frame(frame)
    {
        // The MAPI entry points are plain functions without an object argument, so they reach the
        // test's object through this static pointer. It is set before the library is installed and
        // cleared after it is removed, and only one instance may live at a time.
        Current = this;
        SetSimpleMapiLibrary(this);
    }
    ~MapiLibraryStandIn() override
    {
        SetSimpleMapiLibrary(nullptr);
        Current = nullptr;
    }
    MapiLibraryStandIn(const MapiLibraryStandIn&) = delete;
    MapiLibraryStandIn& operator=(const MapiLibraryStandIn&) = delete;

    // Reports the library as not yet loaded, so the code under test has to load it, and therefore
    // also to free it.
    HMODULE FindLoaded(const char*) override { return nullptr; }
    HMODULE Load(const char*) override { return Loadable ? Library : nullptr; }
    LPMAPISENDMAIL FindSendMail(HMODULE) override { return HasSendMail ? &SendMail : nullptr; }
    LPMAPIRESOLVENAME FindResolveName(HMODULE) override
    {
        return HasResolveName ? &ResolveName : nullptr;
    }
    void Free(HMODULE) override { ++Frees; }

    // Never called: its presence is what counts.
    static ULONG WINAPI ResolveName(LHANDLE, ULONG_PTR, LPSTR, FLAGS, ULONG, lpMapiRecipDesc*)
    {
        // The program looks this entry up and refuses to mail without it, but must not call it.
        ADD_FAILURE() << "MAPIResolveName called";
        return MAPI_E_FAILURE;
    }
    static ULONG WINAPI SendMail(LHANDLE, ULONG_PTR, lpMapiMessage message, FLAGS flags, ULONG)
    {
        // Everything is copied during the call, since the message belongs to the caller and may be
        // gone once it returns.
        MailSeen seen;
        seen.Flags = flags;
        seen.Subject = message->lpszSubject;
        seen.Body = message->lpszNoteText;
        seen.Recipients = message->nRecipCount;
        seen.RecipientClass = message->lpRecips[0].ulRecipClass;
        seen.RecipientName = message->lpRecips[0].lpszName;
        seen.RecipientAddress = message->lpRecips[0].lpszAddress;
        seen.Files = message->nFileCount;
        const MapiFileDesc& file = message->lpFiles[0];
        seen.AttachmentPath = file.lpszPathName;
        seen.AttachmentHasName = file.lpszFileName != nullptr;
        seen.Position = file.nPosition;
        const auto* type = static_cast<const MapiFileTagExt*>(file.lpFileType);
        // The tag is counted bytes, not a terminated string, so its length comes from cbTag.
        seen.FileTag.assign(reinterpret_cast<const char*>(type->lpTag), type->cbTag);
        seen.EncodingSize = type->cbEncoding;
        seen.HasOriginator = message->lpOriginator != nullptr;
        seen.HasMessageType = message->lpszMessageType != nullptr;
        seen.HasDate = message->lpszDateReceived != nullptr;
        seen.HasConversation = message->lpszConversationID != nullptr;
        // Asked during the send, because the frame is enabled again by the time the command
        // returns.
        seen.FrameEnabled = IsWindowEnabled(Current->Frame) != 0;
        Current->Mails.push_back(seen);
        return Current->Answer;
    }

    // Any value other than null counts as a loaded library. The handle only travels between the
    // overrides here, so it never reaches Windows.
    const HMODULE Library = reinterpret_cast<HMODULE>(0x30000);
    HWND Frame;
    bool Loadable = true;
    bool HasSendMail = true;
    bool HasResolveName = true;
    ULONG Answer = SUCCESS_SUCCESS;
    int Frees = 0;
    std::vector<MailSeen> Mails;

  private:
    static inline MapiLibraryStandIn* Current = nullptr;
};

TEST_F(ArchiveCommandsTest, ArchiveAndEmailHandsTheZipToTheMailClient)
{
    MapiLibraryStandIn mapi(Frame->GetHandle());
    MessageBoxRecorder boxes;
    Send(CM_ARCHIVE_AND_EMAIL);

    // A successful send adds no box of its own.
    ASSERT_EQ(boxes.Calls().size(), 1u) << "the notice only";
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), StrategyNotice);
    ASSERT_EQ(mapi.Mails.size(), 1u);
    const MailSeen& mail = mapi.Mails[0];
    EXPECT_EQ(mail.Flags, FLAGS{MAPI_LOGON_UI | MAPI_DIALOG});
    EXPECT_EQ(mail.Subject, "Daskel Project Archive");
    EXPECT_EQ(mail.Body, "Name:\r\n\r\nCompany:\r\n\r\nDetailed Description of Problem:\r\n");
    EXPECT_EQ(mail.Recipients, 1u);
    EXPECT_EQ(mail.RecipientClass, ULONG{MAPI_TO});
    EXPECT_EQ(mail.RecipientAddress, "SMTP:" + mail.RecipientName);
    // The address is checked by its form, so it can change without changing the test.
    EXPECT_NE(mail.RecipientName.find('@'), std::string::npos);
    EXPECT_EQ(mail.Files, 1u);
    EXPECT_EQ(mail.AttachmentPath, Zip);
    EXPECT_FALSE(mail.AttachmentHasName);
    // In MAPI a position of -1 means that the attachment is not placed at a point in the message
    // text.
    EXPECT_EQ(mail.Position, ULONG(-1));
    // The text has 11 characters; the length of 12 takes in its terminating null, which is part of
    // the tag.
    EXPECT_EQ(mail.FileTag, std::string("WinZip File", 12));
    EXPECT_EQ(mail.EncodingSize, 0u);
    EXPECT_FALSE(mail.HasOriginator || mail.HasMessageType || mail.HasDate || mail.HasConversation);
    EXPECT_FALSE(mail.FrameEnabled) << "the frame disabled during the send";
    EXPECT_EQ(mapi.Frees, 1) << "the library it loaded freed";
    // After the send the frame must be usable again: enabled, active and with the focus, and no
    // window may still hold the mouse.
    EXPECT_TRUE(IsWindowEnabled(Frame->GetHandle()));
    EXPECT_EQ(GetActiveWindow(), Frame->GetHandle());
    EXPECT_EQ(GetFocus(), Frame->GetHandle());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Exists(Zip)) << "the archive stays";
}

TEST_F(ArchiveCommandsTest, EveryAnswerOfTheMailClientIsTold)
{
    struct Case {
        ULONG Answer;
        const char* Text;
    };
    // The codes are Simple MAPI's error values. 99 is not among them and shows the text for an
    // unknown answer.
    const Case cases[] = {
        {1, "The user canceled one of the dialog boxes. No message was sent."},
        {2, "One or more unspecified errors occurred. No message was sent."},
        {3, "There was no default logon, and the user failed to log on successfully when the "
            "logon dialog box was displayed. No message was sent."},
        {5, "There was insufficient memory to proceed. No message was sent."},
        {9, "There were too many file attachments. No message was sent."},
        {10, "There were too many recipients. No message was sent."},
        {11, "The specified attachment was not found. No message was sent."},
        {12, "The specified attachment could not be opened. No message was sent."},
        {14, "A recipient did not appear in the address list. No message was sent."},
        {15, "The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC. No message was "
             "sent."},
        {18, "The text in the message was too large. No message was sent."},
        {21, "A recipient matched more than one of the recipient descriptor structures\nand "
             "MAPI_DIALOG was not set.\nNo message was sent."},
        {25, "One or more recipients were invalid or did not resolve to any address."},
        {99, "Unknown Email Error"},
    };
    // One library serves all rounds and only its answer changes. Each round archives again under
    // the same zip name, so an existing zip must not stop the command.
    MapiLibraryStandIn mapi(Frame->GetHandle());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Answer);
        mapi.Answer = c.Answer;
        MessageBoxRecorder boxes;
        Send(CM_ARCHIVE_AND_EMAIL);
        ASSERT_EQ(boxes.Calls().size(), 2u);
        EXPECT_EQ(Narrow(boxes.Calls()[1].Text), c.Text);
        EXPECT_EQ(Narrow(boxes.Calls()[1].Caption), "Email Results");
        // Zero means a plain OK box without an icon, unlike the stop icon used when the mail could
        // not be attempted.
        EXPECT_EQ(boxes.Calls()[1].Flags & (MB_TYPEMASK | MB_ICONMASK), 0u);
        EXPECT_TRUE(IsWindowEnabled(Frame->GetHandle()));
    }
}

TEST_F(ArchiveCommandsTest, AMailLibraryThatCannotServeIsTold)
{
    struct Case {
        const char* Name;
        bool Loadable, HasSendMail, HasResolveName;
        const char* Text;
    };
    // Each case takes away one thing, in the order in which the program needs them. Without a
    // library the two entry flags play no part.
    const Case cases[] = {
        {"no library", false, true, true, "Unable to load Mapi32.dll"},
        {"no send entry", true, false, true,
         "Error: Function entry point 'MapiSendMail' could not be found in mapi32.dll"},
        {"no resolve entry", true, true, false,
         "Error: Function entry point 'MAPIResolveName' could not be found in mapi32.dll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Made anew for each case, so that the count of frees starts at 0.
        MapiLibraryStandIn mapi(Frame->GetHandle());
        mapi.Loadable = c.Loadable;
        mapi.HasSendMail = c.HasSendMail;
        mapi.HasResolveName = c.HasResolveName;
        MessageBoxRecorder boxes;
        Send(CM_ARCHIVE_AND_EMAIL);
        EXPECT_TRUE(mapi.Mails.empty());
        ASSERT_EQ(boxes.Calls().size(), 2u);
        EXPECT_EQ(Narrow(boxes.Calls()[1].Text), c.Text);
        EXPECT_EQ(Narrow(boxes.Calls()[1].Caption), "Email failed");
        EXPECT_EQ(boxes.Calls()[1].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
        // A library that was loaded is freed once even though an entry is missing; one that did
        // not load leaves nothing to free.
        EXPECT_EQ(mapi.Frees, c.Loadable ? 1 : 0);
        EXPECT_TRUE(IsWindowEnabled(Frame->GetHandle()));
    }
}

} // namespace
