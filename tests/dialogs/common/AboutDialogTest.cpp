// The About box: the long build date for every month and a padded day, the
// texts and icon of each flavour, the release note of alpha and beta
// versions, and its help topic.

#include "dialogs/common/AboutDialog.h"

#include "resources/dialogs/common/AboutDialogIds.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"

#include <gtest/gtest.h>

#include <htmlhelp.h>

#include <string>

using testing_support::IsShown;
using testing_support::TextOf;

// A one-digit day comes in the __DATE__ form padded with a space, as in "Feb  1 2021", and must
// come out padded with a zero, as "February 01, 2021". February, April, July and September carry
// such a day; the other months have two digits, which pass through unchanged.
TEST(AboutBuildDate, EveryMonthAndAPaddedDay)
{
    const struct {
        const char* Compiler;
        const char* Long;
    } cases[] = {
        {"Jan 31 2022", "January 31, 2022"},   {"Feb  1 2021", "February 01, 2021"},
        {"Mar 15 2020", "March 15, 2020"},     {"Apr  9 2019", "April 09, 2019"},
        {"May 20 2018", "May 20, 2018"},       {"Jun 30 2017", "June 30, 2017"},
        {"Jul  4 2024", "July 04, 2024"},      {"Aug 18 2016", "August 18, 2016"},
        {"Sep  2 2015", "September 02, 2015"}, {"Oct 10 2014", "October 10, 2014"},
        {"Nov 11 2013", "November 11, 2013"},  {"Dec 12 2023", "December 12, 2023"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Long, LongBuildDate(c.Compiler)) << c.Compiler;
}

namespace {

// Copies of what the box showed, so the checks can run after the window is gone. OpenAbout fills
// the members by position: swapping two texts or two flags here would still compile but would
// check the wrong control.
struct AboutBoxTexts {
    std::string Caption, Edition, Version, Note, Date;
    bool NoteShown, RuntimeIcon, ConfiguratorIcon;
};

// The box is local and goes when this returns, so every control is read inside the return
// expression, while the window still exists. A failed Create is noted with EXPECT because the
// ASSERT macros can't be used in a function that returns a value.
AboutBoxTexts OpenAbout(int flavour, const TBuildIdentity& build)
{
    TAboutDialog box(nullptr, flavour, build);
    EXPECT_TRUE(box.Create());
    const HWND handle = box.GetHandle();
    return {TextOf(handle),
            TextOf(GetDlgItem(handle, IDT_ABOUT_EDITION)),
            TextOf(GetDlgItem(handle, IDT_ABOUT_VERSION)),
            TextOf(GetDlgItem(handle, IDT_ABOUT_RELEASE_NOTE)),
            TextOf(GetDlgItem(handle, IDT_ABOUT_BUILD_DATE)),
            IsShown(GetDlgItem(handle, IDT_ABOUT_RELEASE_NOTE)),
            IsShown(GetDlgItem(handle, IDI_ABOUT_RUNTIME)),
            IsShown(GetDlgItem(handle, IDI_ABOUT_CONFIGURATOR))};
}

} // namespace

TEST(AboutDialog, TheConfiguratorsBoxNamesItsEditionVersionAndBuildDate)
{
    const AboutBoxTexts box = OpenAbout(0, ProgramBuild());
    EXPECT_EQ("About Daskel Configurator Basic", box.Caption);
    EXPECT_EQ("Daskel Configurator Basic", box.Edition);
    // This text is fixed while the box is given ProgramBuild(), so a new version or build number
    // needs this line changed with it.
    EXPECT_EQ("R10.5c  Build 0021", box.Version);
    EXPECT_FALSE(box.NoteShown);
    EXPECT_EQ("Build Date: " + LongBuildDate(__DATE__), box.Date);
    EXPECT_TRUE(box.ConfiguratorIcon);
    EXPECT_FALSE(box.RuntimeIcon);
}

TEST(AboutDialog, TheRuntimeFlavourAndTheReleaseNotes)
{
    // The version's first letter picks the note: B gives "(Beta)", A gives "(Alpha)" below, and
    // the R version of the case above shows none. The build number is filled to four digits, so 7
    // reads "0007" while 1234 stays as it is.
    const AboutBoxTexts runtime = OpenAbout(1, {"B9.1a", 7, "Jul  4 2024"});
    EXPECT_EQ("About Daskel Runtime Basic", runtime.Caption);
    EXPECT_EQ("Daskel Runtime Basic", runtime.Edition);
    EXPECT_EQ("B9.1a  Build 0007", runtime.Version);
    EXPECT_TRUE(runtime.NoteShown);
    EXPECT_EQ("(Beta)", runtime.Note);
    EXPECT_EQ("Build Date: July 04, 2024", runtime.Date);
    EXPECT_TRUE(runtime.RuntimeIcon);
    EXPECT_FALSE(runtime.ConfiguratorIcon);

    const AboutBoxTexts alpha = OpenAbout(0, {"A8.2b", 1234, "Dec 12 2023"});
    EXPECT_TRUE(alpha.NoteShown);
    EXPECT_EQ("(Alpha)", alpha.Note);
    EXPECT_EQ("A8.2b  Build 1234", alpha.Version);
}

TEST(AboutDialog, F1OpensItsHelpTopicAndOkCloses)
{
    TAboutDialog box(nullptr, 0);
    ASSERT_TRUE(box.Create());
    HtmlHelpRecorder help;
    box.SendMessage(WM_KEYDOWN, VK_F1, 0);
    ASSERT_EQ(1u, help.Calls().size());
    EXPECT_EQ(UINT(HH_HELP_CONTEXT), help.Calls()[0].Command);
    EXPECT_EQ(DWORD_PTR(49153), help.Calls()[0].Data);
    // Pressed last, because OK destroys the window that the F1 check needs.
    testing_support::Press(box, IDOK);
    EXPECT_FALSE(IsWindow(box.GetHandle()));
}
