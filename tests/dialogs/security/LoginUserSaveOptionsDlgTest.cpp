// The runtime users' save options: the check boxes and controls as the
// runtime options and the project's paths open them, the External File rule,
// both Browse... buttons with their save-file dialogs, and OK refusing an
// option without its path or storing the choices.

#include "dialogs/security/LoginUserSaveOptionsDlg.h"

#include "foundation/system/File.h"
#include "foundation/text/VantikString.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/security/LoginUserSaveOptionsDlgIds.h"
#include "ui/FileDialogs.h"

#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/NarrowText.h"
#include "support/PathRefusal.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

using testing_support::Click;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::Widen;

namespace {

constexpr const char* SaveOptionsFolder = "C:\\Plant";
constexpr const char* SaveOptionsFile = "C:\\Plant\\Users\\line.dklin";
constexpr const char* SaveOptionsCopy = "D:\\Spare\\line.dklin";

// What the dialog opens on: the runtime options' two flags and the
// project's user file paths.
struct TSaveOptionsStart {
    bool External;
    bool Copy;
    const char* File;
    const char* CopyPath;
};

// The project with its folder and the start's paths and flags, and the
// dialog open, modeless, on its runtime options.
struct TOpenSaveOptions {
    explicit TOpenSaveOptions(const TSaveOptionsStart& start)
    {
        const auto [external, copy, file, copyFile] = start;
        Project.ProjectFile->SetPath((std::string(SaveOptionsFolder) + "\\Line.UUI").c_str());
        const TVantikString fileText(file);
        const TVantikString copyText(copyFile);
        Project.SetLoginUserFile(&fileText);
        Project.SetLoginUserBackupFile(&copyText);
        Setup().UsersInExternalFile = external ? 1 : 0;
        Setup().ExternalFileCopied = copy ? 1 : 0;
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    TRunTimeSetup& Setup() const { return *Project.RunTimeSetup; }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    bool Checked(int id) const { return IsDlgButtonChecked(Dialog.GetHandle(), id) == BST_CHECKED; }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    // "X" for a checked box, "-" for a clear one, then "e" or "d" for the
    // Browse... button and the controls of the copy: "X e | - ddd".
    std::string State() const
    {
        std::string text = Checked(IDX_USER_SAVE_EXTERNAL) ? "X " : "- ";
        text += Enabled(IDB_USER_SAVE_EXTERNAL_BROWSE) ? "e | " : "d | ";
        text += Checked(IDX_USER_SAVE_COPY) ? "X " : "- ";
        for (const int id :
             {IDX_USER_SAVE_COPY, IDB_USER_SAVE_COPY_BROWSE, IDE_USER_SAVE_COPY_PATH})
            text += Enabled(id) ? "e" : "d";
        return text;
    }

    TMMIProject Project;
    TLoginUserSaveOptionsDlg Dialog{nullptr, *Project.RunTimeSetup};
};

// The save-file dialog's run as the dialog made it.
struct TSaveRun {
    std::string Title;
    std::string Filter;
    std::string Extension;
    std::string Folder;
};

// Answers every save-file dialog with the answer (empty: cancelled) and
// records each run.
class SaveFileAnswers {
  public:
    explicit SaveFileAnswers(std::string answer)
        : Files([this, answer](TFileNameDataW& data) {
              const OPENFILENAMEW& ofn = data.Ofn;
              // The filter's four texts, each ended by a NUL.
              std::string filter;
              for (const wchar_t* part = ofn.lpstrFilter; *part != L'\0';
                   part += std::wcslen(part) + 1)
                  filter += Narrow(part) + "|";
              Runs.push_back({Narrow(ofn.lpstrTitle), filter, Narrow(ofn.lpstrDefExt),
                              Narrow(ofn.lpstrInitialDir)});
              lstrcpynW(ofn.lpstrFile, Widen(answer).c_str(), int(ofn.nMaxFile));
              return answer.empty() ? IDCANCEL : IDOK;
          })
    {}

    std::vector<TSaveRun> Runs;

  private:
    CommonDialogRecorder<TFileNameDialogW> Files;
};

// The runtime options' flags and the project's paths open the dialog; the
// External File rule then sets "Copy To" for an external file with a path,
// clears it without one, and the copy's controls follow the external path.
TEST(LoginUserSaveOptionsDlg, OpensAsTheOptionsAndPathsSay)
{
    const struct {
        const char* Name;
        TSaveOptionsStart Start;
        const char* State;
    } cases[] = {
        {"external with a path sets Copy To", {true, false, SaveOptionsFile, ""}, "X e | X eee"},
        {"both with paths", {true, true, SaveOptionsFile, SaveOptionsCopy}, "X e | X eee"},
        {"a copy without external is cleared", false, true, SaveOptionsFile, SaveOptionsCopy,
         "- d | - eee"},
        {"external without a path", {true, true, "", ""}, "X e | X ddd"},
        {"neither", {false, false, "", ""}, "- d | - ddd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TOpenSaveOptions open(c.Start);
        EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Save Options");
        EXPECT_EQ(TextOf(open.Item(IDE_USER_SAVE_EXTERNAL_PATH)), c.Start.File);
        EXPECT_EQ(TextOf(open.Item(IDE_USER_SAVE_COPY_PATH)), c.Start.CopyPath);
        EXPECT_EQ(open.State(), c.State);
    }
}

TEST(LoginUserSaveOptionsDlg, ExternalFileRuleOnEveryClick)
{
    TOpenSaveOptions open({false, false, SaveOptionsFile, ""});
    EXPECT_EQ(open.State(), "- d | - eee");
    Click(open.Item(IDX_USER_SAVE_EXTERNAL));
    EXPECT_EQ(open.State(), "X e | X eee");
    Click(open.Item(IDX_USER_SAVE_EXTERNAL));
    EXPECT_EQ(open.State(), "- d | - ddd");

    // Without an external path, External File only enables its Browse....
    TOpenSaveOptions bare({false, false, "", ""});
    Click(bare.Item(IDX_USER_SAVE_EXTERNAL));
    EXPECT_EQ(bare.State(), "X e | - ddd");
}

// Each Browse... runs the save-file dialog for ".dklin" files in the
// project's folder; a chosen file becomes the path and is shown. A dialog
// cancelled keeps the path there was; without any path the option is
// cleared and its Browse... disabled.
TEST(LoginUserSaveOptionsDlg, BrowseChoosesEachPath)
{
    TOpenSaveOptions open({true, false, "", ""});
    {
        SaveFileAnswers answers(SaveOptionsFile);
        Press(open.Dialog, IDB_USER_SAVE_EXTERNAL_BROWSE);
        ASSERT_EQ(answers.Runs.size(), 1U);
        EXPECT_EQ(answers.Runs[0].Title, "Save User File");
        EXPECT_EQ(answers.Runs[0].Filter, ".dklin Files (*.dklin)|*.dklin|All Files (*.*)|*.*|");
        EXPECT_EQ(answers.Runs[0].Extension, "dklin");
        EXPECT_EQ(answers.Runs[0].Folder, SaveOptionsFolder);
    }
    EXPECT_EQ(TextOf(open.Item(IDE_USER_SAVE_EXTERNAL_PATH)), SaveOptionsFile);
    EXPECT_EQ(open.State(), "X e | - eee");

    Click(open.Item(IDX_USER_SAVE_COPY));
    {
        SaveFileAnswers answers(SaveOptionsCopy);
        Press(open.Dialog, IDB_USER_SAVE_COPY_BROWSE);
        ASSERT_EQ(answers.Runs.size(), 1U);
        EXPECT_EQ(answers.Runs[0].Title, "Save Copy of User File");
        EXPECT_EQ(answers.Runs[0].Folder, SaveOptionsFolder);
    }
    EXPECT_EQ(TextOf(open.Item(IDE_USER_SAVE_COPY_PATH)), SaveOptionsCopy);

    // Cancelled with paths chosen: both stay.
    {
        SaveFileAnswers answers("");
        Press(open.Dialog, IDB_USER_SAVE_EXTERNAL_BROWSE);
        Press(open.Dialog, IDB_USER_SAVE_COPY_BROWSE);
        EXPECT_EQ(answers.Runs.size(), 2U);
    }
    EXPECT_EQ(open.State(), "X e | X eee");
    Press(open.Dialog, IDOK);
    EXPECT_STREQ(open.Dialog.GetExternalFile(), SaveOptionsFile);
    EXPECT_STREQ(open.Dialog.GetCopyFile(), SaveOptionsCopy);

    // Cancelled without a path: the option goes, the copy with the external
    // file.
    TOpenSaveOptions bare({true, true, "", ""});
    SaveFileAnswers answers("");
    Press(bare.Dialog, IDB_USER_SAVE_COPY_BROWSE);
    EXPECT_EQ(bare.State(), "X e | - ddd");
    Click(bare.Item(IDX_USER_SAVE_COPY));
    Press(bare.Dialog, IDB_USER_SAVE_EXTERNAL_BROWSE);
    EXPECT_EQ(bare.State(), "- d | - ddd");
}

// A user file named outside the ANSI code page is refused at either
// Browse... with the message naming it; the paths there were stay.
TEST(LoginUserSaveOptionsDlg, BrowseRefusesANameOutsideTheCodePage)
{
    TOpenSaveOptions open({true, true, SaveOptionsFile, SaveOptionsCopy});
    for (const int browse : {IDB_USER_SAVE_EXTERNAL_BROWSE, IDB_USER_SAVE_COPY_BROWSE}) {
        SCOPED_TRACE(browse);
        testing_support::ExpectChoiceRefused(L"C:\\Plant\\\u03a9.dklin",
                                             [&] { Press(open.Dialog, browse); });
    }
    EXPECT_EQ(open.State(), "X e | X eee");
    EXPECT_EQ(TextOf(open.Item(IDE_USER_SAVE_EXTERNAL_PATH)), SaveOptionsFile);
    EXPECT_EQ(TextOf(open.Item(IDE_USER_SAVE_COPY_PATH)), SaveOptionsCopy);
}

// An option without its path is refused at its Browse..., which takes the
// focus, and nothing is stored; otherwise OK stores both choices here and
// in the runtime options. Cancel stores nothing.
TEST(LoginUserSaveOptionsDlg, OkRefusesAnOptionWithoutItsPath)
{
    const struct {
        const char* Name;
        TSaveOptionsStart Start;
        int RefusedAt;
        const char* Refusal;
    } cases[] = {
        {"external without a path",
         {true, false, "", ""},
         IDB_USER_SAVE_EXTERNAL_BROWSE,
         "External File Location Needed"},
        {"a copy without a path",
         {true, true, SaveOptionsFile, ""},
         IDB_USER_SAVE_COPY_BROWSE,
         "External File Copy To Location Needed"},
        {"both with paths", {true, true, SaveOptionsFile, SaveOptionsCopy}, 0, nullptr},
        {"external only", {true, false, SaveOptionsFile, ""}, 0, nullptr},
        {"neither", {false, false, "", ""}, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TOpenSaveOptions open(c.Start);
        // The rule sets "Copy To" for an external path: the user clears it.
        if (open.Checked(IDX_USER_SAVE_COPY) != c.Start.Copy)
            Click(open.Item(IDX_USER_SAVE_COPY));
        // Marks that only a stored choice replaces.
        open.Setup().UsersInExternalFile = 7;
        open.Setup().ExternalFileCopied = 7;
        BalloonRecorder balloons;
        Press(open.Dialog, IDOK);
        if (c.RefusedAt != 0) {
            EXPECT_TRUE(open.Dialog.IsWindow());
            ASSERT_NO_FATAL_FAILURE(
                balloons.ExpectOnlyError(open.Item(c.RefusedAt), "Save Users Options", c.Refusal));
            EXPECT_EQ(GetFocus(), open.Item(c.RefusedAt));
            EXPECT_EQ(open.Setup().UsersInExternalFile, 7);
            EXPECT_EQ(open.Setup().ExternalFileCopied, 7);
            EXPECT_FALSE(open.Dialog.IsExternal());
            continue;
        }
        EXPECT_FALSE(open.Dialog.IsWindow());
        EXPECT_EQ(open.Dialog.GetReturnValue(), IDOK);
        EXPECT_TRUE(balloons.Calls().empty());
        EXPECT_EQ(open.Dialog.IsExternal(), c.Start.External);
        EXPECT_EQ(open.Dialog.IsCopy(), c.Start.Copy);
        EXPECT_EQ(open.Setup().UsersInExternalFile, c.Start.External ? 1 : 0);
        EXPECT_EQ(open.Setup().ExternalFileCopied, c.Start.Copy ? 1 : 0);
    }

    TOpenSaveOptions open({false, false, SaveOptionsFile, SaveOptionsCopy});
    Click(open.Item(IDX_USER_SAVE_EXTERNAL));
    HtmlHelpRecorder help;
    Press(open.Dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_DISPLAY_TOPIC));
    Press(open.Dialog, IDCANCEL);
    EXPECT_EQ(open.Dialog.GetReturnValue(), IDCANCEL);
    EXPECT_EQ(open.Setup().UsersInExternalFile, 0);
    EXPECT_EQ(open.Setup().ExternalFileCopied, 0);
    EXPECT_FALSE(open.Dialog.IsExternal());
}

} // namespace
