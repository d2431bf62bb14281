// The archive of the running configurator: Archive Project zips the saved
// project's files into its "PROJECT_ARCHIVE" folder, byte for byte, and Yes
// opens the folder browser, here the tests' launch target registered as the
// shell's folder command, on that folder; Archive and Email hands the zip
// to the mail library, here the tests' recorder loaded in the system's
// place, and tells its answer. The window pictures: a chosen bitmap placed
// with the Bitmap tool, the window saved as a bitmap, and the project saved
// with the picture and opened again; an imported metafile saved through its
// context menu.

#include "ProgramOutside.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "resources/app/MenuCommandIds.h"
#include "shapes/MMIBitmap.h"
#include "shapes/Picture.h"
#include "support/BmpBytes.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"
#include "support/ZipEntries.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

using testing_support::Narrow;
using testing_support::ReadWholeFile;
using testing_support::ZipEntries;

namespace {

// The files of the folder, its sub-folders left out, with their bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            files[found.cFileName] = ReadWholeFile(folder + "\\" + found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
}

// The zip's path the archive's answer names: "...archived as:\n<path>\n\n...".
std::string ZipNamedIn(const std::wstring& text)
{
    const std::string narrow = Narrow(text);
    const std::size_t start = narrow.find(":\n");
    const std::size_t end = narrow.find("\n\n", start);
    return start == std::string::npos || end == std::string::npos
               ? std::string()
               : narrow.substr(start + 2, end - start - 2);
}

// The tests' mail library beside the program loaded in the system's place,
// recording into the file and answering as told, while the object lives.
// (Wine loads a native mapi32.dll from the program's folder only with a DLL
// override of the program's own, which its started process reads.)
class MailLibraryOfRecorder {
  public:
    MailLibraryOfRecorder(const std::string& record, const char* answer)
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, OverridesKey, 0, nullptr, 0, KEY_WRITE, nullptr, &Key,
                        nullptr);
        const char value[] = "native,builtin";
        RegSetValueExA(Key, "mapi32", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       sizeof value);
        SetEnvironmentVariableA("DASKEL_MAPI_RECORD", record.c_str());
        SetEnvironmentVariableA("DASKEL_MAPI_ANSWER", answer);
    }
    ~MailLibraryOfRecorder()
    {
        SetEnvironmentVariableA("DASKEL_MAPI_RECORD", nullptr);
        SetEnvironmentVariableA("DASKEL_MAPI_ANSWER", nullptr);
        RegDeleteValueA(Key, "mapi32");
        RegCloseKey(Key);
    }
    MailLibraryOfRecorder(const MailLibraryOfRecorder&) = delete;
    MailLibraryOfRecorder& operator=(const MailLibraryOfRecorder&) = delete;

  private:
    static constexpr const char* OverridesKey =
        "Software\\Wine\\AppDefaults\\DaskelConf.basic.exe\\DllOverrides";
    HKEY Key = nullptr;
};

class ProgramRunArchive : public ProgramRunFixture {
  protected:
    void SetUp() override
    {
        ProgramRunFixture::SetUp();
        Folder.AddFolder("Plant Dir");
        WriteProject(Project);
    }

    const std::string ProjectFolder = Folder.In("Plant Dir");
    const std::string Project = Folder.In("Plant Dir\\Plant.UUI");
};

} // namespace

TEST_F(ProgramRunArchive, ArchiveZipsTheProjectsFilesByteForByte)
{
    ProgramUser user(Project);
    ASSERT_TRUE(user.OpenedProjectInFront());
    user.Choose(CM_ARCHIVE_PROJECT);
    const std::string zip = ZipNamedIn(user.AnswerBox("Project Archived", IDNO));
    ASSERT_FALSE(zip.empty());
    EXPECT_EQ(zip.rfind(ProjectFolder + "\\PROJECT_ARCHIVE\\Plant.UUI_Archive_", 0), 0u) << zip;
    const std::map<std::string, std::string> files = FolderFiles(ProjectFolder);
    EXPECT_EQ(files.count("Plant.UUI"), 1u);
    EXPECT_EQ(ZipEntries(zip), files);
    EXPECT_FALSE(user.CloseAsksToSave());
}

TEST_F(ProgramRunArchive, YesOpensTheFolderBrowserOnTheArchiveFolder)
{
    const FolderBrowserOfLaunchTarget browser(Folder.In("browser.txt"));
    ProgramUser user(Project);
    ASSERT_TRUE(user.OpenedProjectInFront());
    user.Choose(CM_ARCHIVE_PROJECT);
    ASSERT_FALSE(user.AnswerBox("Project Archived", IDYES).empty());
    // The browser's last argument: the folder, unquoted.
    const std::vector<std::string> arguments = browser.Record().NextArguments();
    ASSERT_FALSE(arguments.empty());
    EXPECT_EQ(arguments.back(), ProjectFolder + "\\PROJECT_ARCHIVE");
    EXPECT_FALSE(user.CloseAsksToSave());
}

TEST_F(ProgramRunArchive, ArchiveAndEmailHandsTheZipToTheMailLibrary)
{
    const std::string record = Folder.In("mail.txt");
    const MailLibraryOfRecorder mail(record, "1");
    ProgramUser user(Project);
    ASSERT_TRUE(user.OpenedProjectInFront());
    user.Choose(CM_ARCHIVE_AND_EMAIL);
    EXPECT_FALSE(user.AnswerBox("Project Archive Message", IDOK).empty());
    EXPECT_EQ(Narrow(user.AnswerBox("Email Results", IDOK)),
              "The user canceled one of the dialog boxes. No message was sent.");
    const std::string sent = ReadWholeFile(record);
    EXPECT_NE(sent.find("flags 9\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("subject Daskel Project Archive\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("text Name:\r\n\r\nCompany:"), std::string::npos) << sent;
    EXPECT_NE(sent.find("recipient 1 "), std::string::npos) << sent;
    EXPECT_NE(sent.find("attachment " + ProjectFolder + "\\PROJECT_ARCHIVE\\Plant.UUI_Archive_"),
              std::string::npos)
        << sent;
    EXPECT_FALSE(user.CloseAsksToSave());
}

// A chosen 7 x 3 picture placed with the Bitmap tool; Save as Bitmap writes
// the window's picture; the saved project holds the placed picture.
TEST_F(ProgramRunArchive, TheBitmapToolPlacesTheChosenBitmap)
{
    const testing_support::TempFolder pictures("ProgramRunPictures");
    testing_support::WriteWholeFile(pictures.In("chosen.bmp"),
                                    testing_support::BmpFileBytes(7, 3, '\x20'));
    const std::string saved = pictures.In("window.bmp");

    const testing_support::TempFolder folder("ProgramRunBitmapTool");
    const std::string path = folder.In("Plant.UUI");
    SaveNewProjectDrawnWith(folder, path, [&](ProgramUser& user, HWND window) {
        user.Choose(CM_CHOOSE_BITMAP);
        ASSERT_TRUE(user.AnswerFileDialog("Choose A Bitmap", pictures.In("chosen.bmp")));
        user.DrawWithTool(window, CM_TOOL_BITMAP, {100, 80}, {100, 80});
        user.Choose(CM_SAVE_AS_BITMAP);
        ASSERT_TRUE(user.AnswerFileDialog("Save As Bitmap", saved));
        for (int wait = 0; wait < 100 && ReadWholeFile(saved).empty(); ++wait)
            Sleep(100);
        EXPECT_EQ(ReadWholeFile(saved).substr(0, 2), "BM");
    });
    bool found = false;
    EXPECT_TRUE(ReadSavedWindow(path, 0, [&](TPicture& contents) {
        for (int i = 0; i < contents.GetCount(); ++i)
            if (const auto* bitmap = dynamic_cast<const TMMIBitmap*>(contents.At(i)))
                found = found
                        || (bitmap->GetDibHeader() != nullptr
                            && bitmap->GetDibHeader()->bmiHeader.biWidth == 7);
    }));
    EXPECT_TRUE(found) << "the chosen picture is in the saved window";
    ExpectReopensInTheProgram(path);
}

// An enhanced metafile imported into a new project's window, where it stands
// chosen in the middle; its context menu's Save Metafile As... writes it to
// the ".emf" path the file dialog takes, as an enhanced metafile.
TEST_F(ProgramRunArchive, TheMetafilesContextMenuSavesItAsAnEnhancedMetafile)
{
    const testing_support::TempFolder pictures("ProgramRunMetafiles");
    const std::string drawn = pictures.In("drawn.emf");
    const HDC dc = CreateEnhMetaFileA(nullptr, drawn.c_str(), nullptr, nullptr);
    Rectangle(dc, 0, 0, 120, 90);
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    const std::string saved = pictures.In("saved.emf");

    const testing_support::TempFolder folder("ProgramRunMetafileMenu");
    ProgramUser user;
    const HWND window = user.NewProjectInFront(folder.In("Plant.UUI"));
    ASSERT_NE(window, nullptr);
    user.Choose(CM_IMPORT_METAFILE);
    ASSERT_TRUE(user.AnswerFileDialog("Import Metafile", drawn));
    ASSERT_TRUE(Handled(window));
    RECT client;
    GetClientRect(window, &client);
    const POINT middle = {client.right / 2, client.bottom / 2};
    ASSERT_TRUE(user.ChooseFromContextMenu(window, middle, {"Sa&ve Metafile As..."}));
    ASSERT_TRUE(user.AnswerFileDialog("Save Metafile As", saved));
    ComesTrue([&] { return ReadWholeFile(saved).size() > 44; }, 10000);
    EXPECT_EQ(ReadWholeFile(saved).substr(40, 4), " EMF");
    EXPECT_TRUE(user.CloseAsksToSave()) << "the imported metafile is not saved yet";
}
