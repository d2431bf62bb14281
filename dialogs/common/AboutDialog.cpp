/*
 * Fills the About box from a runtime flavour and a build identity. SetupWindow picks the icon,
 * caption and edition text by flavour, then ShowReleaseNote and the version and date lines take
 * their content from the identity. ProgramBuild supplies the identity of this program, and
 * LongBuildDate spells out its compiler date with the help of BuildMonthIndex.
 */
#include "dialogs/common/AboutDialog.h"

#include "foundation/streams/FileHeader.h"
#include "foundation/text/StringResource.h"
#include "resources/dialogs/common/AboutDialogIds.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr int AboutHelpContext = 49153;

constexpr std::array<const char*, 12> BuildMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The month of the abbreviation: the first letters that name one month
// alone, then the abbreviations that share theirs; August is what is left.
int BuildMonthIndex(const char* text)
{
    switch (text[0]) {
        case 'F':
            return 1;
        case 'S':
            return 8;
        case 'O':
            return 9;
        case 'N':
            return 10;
        case 'D':
            return 11;
        default:
            break;
    }
    constexpr std::array<std::pair<const char*, int>, 6> shared = {
        {{"Jan", 0}, {"Mar", 2}, {"Apr", 3}, {"May", 4}, {"Jun", 5}, {"Jul", 6}}};
    // The search runs over the whole date text, which works because the rest of a compiler date is
    // digits and blanks.
    for (const auto& [abbreviation, month] : shared)
        if (std::strstr(text, abbreviation) != nullptr)
            return month;
    // Unknown text ends here too, so the result stays within 0 to 11 and can index
    // BuildMonthNames.
    return 7;
}

} // namespace

// __DATE__ is fixed when this source file is compiled, so a build that doesn't recompile it keeps
// the earlier date.
TBuildIdentity ProgramBuild() { return {ProductVersionText, ProductBuildNumber, __DATE__}; }

std::string LongBuildDate(const char* compilerDate)
{
    // Both the day at offset 3 and the year four characters from the end need at least four
    // characters; shorter text gives an empty string.
    const std::size_t length = std::strlen(compilerDate);
    if (length < 4)
        return {};
    // strtol skips the blank that pads a one-digit day.
    const int day = int(std::strtol(compilerDate + 3, nullptr, 10));
    // For "Jul  4 2024" the length is 11, so the year starts at offset 7; the day reads as 4 and
    // the result is "July 04, 2024".
    const char* year = compilerDate + length - 4;
    char text[64];
    std::snprintf(text, sizeof text, "%s %02d, %s",
                  BuildMonthNames[std::size_t(BuildMonthIndex(compilerDate))], day, year);
    return text;
}

TAboutDialog::TAboutDialog(owl::TWindow* parent, int runtimeFlavour, const TBuildIdentity& build)
    : TMMIDialog(parent, IDD_ABOUT), RuntimeFlavour(runtimeFlavour), Build(build),
      Edition(this, IDT_ABOUT_EDITION), Version(this, IDT_ABOUT_VERSION),
      ReleaseNote(this, IDT_ABOUT_RELEASE_NOTE), BuildDate(this, IDT_ABOUT_BUILD_DATE)
{}

int TAboutDialog::GetHelpContextId(int) const { return AboutHelpContext; }

void TAboutDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    const bool configurator = RuntimeFlavour == 0;
    // The icon of the other edition is the one hidden.
    ShowWindow(GetDlgItem(configurator ? IDI_ABOUT_RUNTIME : IDI_ABOUT_CONFIGURATOR), SW_HIDE);
    const TStringResource edition(configurator ? IDS_ABOUT_CONFIGURATOR : IDS_ABOUT_RUNTIME);
    TStringResource caption(IDS_ABOUT_PREFIX);
    caption.Append(edition);
    SetCaption(caption.GetText());
    Edition.SetText(edition.GetText());
    ShowReleaseNote();

    char version[64];
    // The build number is padded to four digits: 57 shows as "Build 0057".
    std::snprintf(version, sizeof version, "%s  Build %04d", Build.Version, Build.Number);
    Version.SetText(version);
    BuildDate.SetText(("Build Date: " + LongBuildDate(Build.Date)).c_str());
}

// A beta keeps the template's note; an alpha says so; a release shows none.
void TAboutDialog::ShowReleaseNote()
{
    // The first letter of the version decides, so "R10.5c" takes the default branch, as does an
    // empty version.
    switch (Build.Version[0]) {
        case 'B':
            ReleaseNote.Show(SW_SHOW);
            break;
        case 'A':
            ReleaseNote.SetText("(Alpha)");
            ReleaseNote.Show(SW_SHOW);
            break;
        default:
            ReleaseNote.Show(SW_HIDE);
            break;
    }
}
