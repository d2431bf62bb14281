// The reports of the alarm side's settings: the column format, the event log
// and the alarming setup, as the project's export prints them.

#include "alarms/AlarmColumnFormat.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/EventMessageLog.h"
#include "dynattr/AlarmPointState.h"
#include "logs/FileAccess.h"

#include "support/BufferText.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// What a report appends behind a "<" already in the buffer.
std::wstring Appended(const std::function<void(THugeBufferW&)>& write)
{
    THugeBufferW report(16, 0.1f);
    // The marker stands for text an earlier section left behind. A report that cleared or
    // overwrote the buffer instead of appending would lose it, so every expectation built on this
    // helper begins with "<".
    report.Append(L"<");
    write(report);
    return TextOf(report);
}

// The log file's own section, which its own tests pin.
std::wstring LogSection(const TFileAccess& log)
{
    // This buffer starts empty, with no marker, so the returned text can be spliced unchanged into
    // the middle of a longer expectation.
    THugeBufferW report(16, 0.1f);
    log.Describe(report);
    return TextOf(report);
}

//
// Column format
//

TEST(AlarmReports, ColumnFormatListsTheShownColumnsInColumnOrder)
{
    // Labels are padded to 30 characters before the colon, so "Time Column" carries 19 spaces. The
    // widths here are the ones a newly built format holds, with all seven columns shown.
    const std::wstring all = L"Time Column                   : Width = 7\r\n"
                             L"Date Column                   : Width = 7\r\n"
                             L"Name Column                   : Width = 20\r\n"
                             L"State Column                  : Width = 10\r\n"
                             L"Priority Column               : Width = 7\r\n"
                             L"Value Column                  : Width = 10\r\n"
                             L"Comment Column                : Width = 40\r\n";
    TAlarmColumnFormat format;
    EXPECT_EQ(Appended([&](THugeBufferW& r) { format.WriteReport(r); }), L"<" + all);

    // A hidden column gives no line, whatever its width; a pixel width is
    // printed as stored.
    format.SetShown(TAlarmColumnFormat::Date, 0);
    format.SetWidth(TAlarmColumnFormat::Date, 12);
    format.SetWidth(TAlarmColumnFormat::Comment, 10050);
    // Each call reports into a fresh buffer, so nothing of the first report remains here. The Date
    // line is gone and Name follows Time directly, the 12 appears nowhere, and 10050 is neither
    // clipped nor converted to another unit. The untouched columns keep their first widths.
    EXPECT_EQ(Appended([&](THugeBufferW& r) { format.WriteReport(r); }),
              L"<Time Column                   : Width = 7\r\n"
              L"Name Column                   : Width = 20\r\n"
              L"State Column                  : Width = 10\r\n"
              L"Priority Column               : Width = 7\r\n"
              L"Value Column                  : Width = 10\r\n"
              L"Comment Column                : Width = 10050\r\n");
}

//
// Event log
//

TEST(AlarmReports, EventLogReportsItsFileOnlyWhenEnabled)
{
    // The heading is the same for an enabled and a disabled log; only what follows it differs. Its
    // leading line break sets it apart from whatever the buffer already holds.
    const std::wstring title = L"\r\n\tEvent Log Configuration\r\n\t=======================\r\n";
    TEventMessageLog log;
    // The whole text is compared, so a disabled log must end at the blank line after "No". Any
    // detail of the log file printed here would fail the test.
    EXPECT_EQ(Appended([&](THugeBufferW& r) { log.WriteReport(r); }),
              L"<" + title + L"Log File Enabled              : No\r\n\r\n");

    // The flag belongs to the log file object, not to the log around it. GetLogFile gives access
    // to the log's own object, so the change shows in the next report.
    log.GetLogFile().enabled = 1;
    log.GetLogFile().maxFilesToKeep = 4;
    // The expected tail comes from describing the same log file object. This test therefore checks
    // that the section is added and where it goes, while a change of wording inside the section
    // does not break it.
    EXPECT_EQ(Appended([&](THugeBufferW& r) { log.WriteReport(r); }),
              L"<" + title + L"Log File Enabled              : Yes\r\n\r\n"
                  + LogSection(log.GetLogFile()));
}

//
// Alarming setup
//

// Alarm points by id, as the program's alarm-point database finds them.
class PointDirectory : public TAlarmPointDirectory {
  public:
    // The least a point needs in order to be looked up. The expected reports use nothing but its
    // name; the other overrides give fixed answers.
    class Point : public TAlarmPointState {
      public:
        explicit Point(std::wstring name) : Name(std::move(name)) {}
        int GetType() const override { return ValueType; }
        int AlarmsWhenOn() const override { return 1; }
        int IsSilenced() const override { return 0; }
        // The pointer leads into this object's own string, so it holds only as long as the point
        // stays in the map.
        const wchar_t* GetWideName() const override { return Name.c_str(); }

      private:
        std::wstring Name;
    };

    // The object is the registered directory for exactly as long as it lives, and its destructor
    // registers null. Keep one at a time: a second would take over the registration, and the end
    // of either would clear it for both.
    PointDirectory() { SetAlarmPointDirectory(this); }
    ~PointDirectory() override { SetAlarmPointDirectory(nullptr); }
    // A copy would clear the registration in its destructor while the original was still in use.
    PointDirectory(const PointDirectory&) = delete;
    PointDirectory& operator=(const PointDirectory&) = delete;

    // An id with no point gives null rather than an error. EditedSetup depends on this for a
    // chosen point that no longer exists.
    const TAlarmPointState* FindAlarmPointState(int id) const override
    {
        const auto found = Points.find(id);
        // Entries of a std::map stay in place when others are added, so a returned address remains
        // good until its own entry is erased.
        return found != Points.end() ? &found->second : nullptr;
    }

    std::map<int, Point> Points;
};

// The five section headings are shared by NewSetup and EditedSetup, so a changed heading is
// corrected in one place for both.
const std::wstring SetupOptionsTitle =
    L"\r\n\tAlarming Setup - Options\r\n\t========================\r\n";
const std::wstring SetupEmailTitle =
    L"\r\n\tAlarming Setup - EMail\r\n\t======================\r\n";
const std::wstring SetupAlertTitle =
    L"\r\n\tAlarming Setup - Alert Window\r\n\t=============================\r\n";
const std::wstring SetupLoggingTitle =
    L"\r\n\tAlarming Setup - Logging\r\n\t========================\r\n";
const std::wstring SetupSoundTitle =
    L"\r\n\tAlarming Setup - Sound\r\n\t======================\r\n";

TEST(AlarmReports, NewSetup)
{
    // The setup is const, so the test also requires that Describe can report without changing it.
    const TAlarmingSetup setup;
    // This pins the order of the sections and what empty settings print. The colour heading and
    // the three recipient headings appear even with nothing under them, whereas the chosen points,
    // the column format and the log file section are left out entirely while their options are
    // off.
    EXPECT_EQ(Appended([&](THugeBufferW& r) { setup.Describe(r); }),
              L"<" + SetupOptionsTitle
                  + L"Alarms Enabled At Startup     : Yes\r\n"
                    L"Alarms Enabled Menu Item      : Yes\r\n"
                    L"Priority Filter Menu Item     : Yes\r\n"
                    L"Priority Alarm Custom Colors  :\r\n"
                    L"Message Box for Alarms        : No\r\n"
                    L"Show Warning State            : No\r\n\r\n"
                    L"Adjust Alarm Levels           : Yes\r\n"
                    L"Adjust Alarm Values           : Yes\r\n"
                    L"Adjust Alarm Priorities       : Yes\r\n"
                  + SetupEmailTitle
                  + L"Enable Alarm Point Email      : No\r\n"
                    L"Send Email For                : All Alarms\r\n"
                    L"\r\nEmail Details\r\n------------\r\n"
                    L"Alarm Point Name +\r\n"
                    L"State\r\nValue\r\nComment\r\nPriority\r\n"
                    L"Edit Email before Send        : No\r\n"
                    L"\r\nSend To:\r\n-------\r\n"
                    L"\r\n\tCC:\r\n\t---\r\n"
                    L"\r\n\tBCC:\r\n\t----\r\n"
                  + SetupAlertTitle
                  + L"Enable Alert Window           : Yes\r\n"
                    L"When no Alarm Points          : Hide Window\r\n"
                  + SetupLoggingTitle
                  + L"Enable Printing               : No\r\n"
                    L"\r\nFile Logging Enabled          : No\r\n"
                    L"Reload History Alarms         : No\r\n"
                  + SetupSoundTitle
                  + L"Sound File                    : \r\n"
                    L"Use Project Directory         : No\r\n"
                    L"Play Sound                    : Once for Each Alarm\r\n\r\n");
}

// Every option away from its default: custom colours, chosen points (one of
// them gone), the e-mail details, recipients, printing with its column
// format, file logging with its log file, and the sound. The server, the
// credentials and the printers stay out of the report.
TEST(AlarmReports, EditedSetup)
{
    // Declared before the setup, so it is destroyed after it and stays registered throughout the
    // report.
    PointDirectory directory;
    directory.Points.emplace(2, L"Pump 2");
    directory.Points.emplace(9, L"Tank 9");

    TAlarmingSetup setup;
    TAlarmingSetup::TOptions& o = setup.Options;
    o.AlarmsEnabledAtStartup = 0;
    o.MessageBoxForAlarms = 1;
    o.ShowWarningState = 1;
    o.AdjustAlarmValues = 0;
    // The index selects a priority step: index 3 is printed as "400 and above" and index 0, on the
    // next line, as "100 and above". The warning colour is expected first although it is set
    // second.
    setup.AlarmColors[3].SetRGB(0, 0, 255);
    setup.WarningColors[0].SetRGB(1, 2, 3);
    o.AlarmPointEmailEnabled = 1;
    o.SendEmailFor = 1;
    // The ids are deliberately out of order. The report lists Pump 2 (id 2) before Tank 9 (id 9),
    // and id 5, which the directory does not have, leaves neither a line nor a gap.
    setup.ChosenAlarmPoints = {9, 5, 2};
    // Value disappears from the e-mail details, and the warning state set next adds its line after
    // Priority.
    o.IncludeValue = 0;
    o.IncludeWarningState = 1;
    o.EditEmailBeforeSend = 1;
    // The recipient lists own their strings. CC is left empty on purpose, so its heading must
    // still appear between the filled lists.
    setup.To.push_back(std::make_unique<TVantikString>("ops@plant"));
    setup.Bcc.push_back(std::make_unique<TVantikString>("a@b"));
    setup.Bcc.push_back(std::make_unique<TVantikString>("c@d"));
    // The server, the credentials and the printer get real values here because their absence from
    // the report would prove nothing if they were empty.
    o.EmailServer = 5;
    setup.EmailUserName.Assign("user", 0);
    setup.EmailPassword.Assign("secret", 0);
    setup.SelectedPrinters.Assign("Printer A,", 0);
    o.AlertWindowEnabled = 0;
    // The choice is still printed although the alert window itself is switched off just above.
    o.WhenNoAlarmPoints = TAlarmingSetup::MinimizeWindow;
    o.PrintingEnabled = 1;
    // Printing is on, so the column format is included, with six lines because Value is hidden.
    setup.ColumnFormat.SetShown(TAlarmColumnFormat::Value, 0);
    o.FileLoggingEnabled = 1;
    o.ReloadHistoryAlarms = 1;
    setup.GetLogFile().maxFilesToKeep = 3;
    setup.AlarmSound.SetFileName("C:\\Sounds\\ring.wav");
    setup.AlarmSound.SetUseProjectDirectory(1);
    setup.AlarmSound.SetPlayMode(TAlarmSound::PlayUntilAcknowledged);

    const std::wstring report = Appended([&](THugeBufferW& r) { setup.Describe(r); });
    // The log file section belongs between the history line and the sound heading, and appears
    // because file logging is on.
    EXPECT_EQ(report,
              L"<" + SetupOptionsTitle
                  + L"Alarms Enabled At Startup     : No\r\n"
                    L"Alarms Enabled Menu Item      : Yes\r\n"
                    L"Priority Filter Menu Item     : Yes\r\n"
                    L"Priority Alarm Custom Colors  :\r\n"
                    L"100 and above Warning Color   : RGB(1, 2, 3)\r\n"
                    L"400 and above Alarm Color     : RGB(0, 0, 255)\r\n"
                    L"Message Box for Alarms        : Yes\r\n"
                    L"Show Warning State            : Yes\r\n\r\n"
                    L"Adjust Alarm Levels           : Yes\r\n"
                    L"Adjust Alarm Values           : No\r\n"
                    L"Adjust Alarm Priorities       : Yes\r\n"
                  + SetupEmailTitle
                  + L"Enable Alarm Point Email      : Yes\r\n"
                    L"Send Email For                : Alarms I choose\r\n"
                    L"\r\nChosen Alarm Points\r\n-------------------\r\n"
                    L"Pump 2\r\n"
                    L"Tank 9\r\n"
                    L"\r\nEmail Details\r\n------------\r\n"
                    L"Alarm Point Name +\r\n"
                    L"State\r\nComment\r\nPriority\r\nInclude Warning State\r\n"
                    L"Edit Email before Send        : Yes\r\n"
                    L"\r\nSend To:\r\n-------\r\n"
                    L"ops@plant\r\n"
                    L"\r\n\tCC:\r\n\t---\r\n"
                    L"\r\n\tBCC:\r\n\t----\r\n"
                    L"a@b\r\n"
                    L"c@d\r\n"
                  + SetupAlertTitle
                  + L"Enable Alert Window           : No\r\n"
                    L"When no Alarm Points          : Minimize but Leave Visible\r\n"
                  + SetupLoggingTitle
                  + L"Enable Printing               : Yes\r\n"
                    L"Column Format\r\n-------------\r\n"
                    L"Time Column                   : Width = 7\r\n"
                    L"Date Column                   : Width = 7\r\n"
                    L"Name Column                   : Width = 20\r\n"
                    L"State Column                  : Width = 10\r\n"
                    L"Priority Column               : Width = 7\r\n"
                    L"Comment Column                : Width = 40\r\n"
                    L"\r\nFile Logging Enabled          : Yes\r\n"
                    L"Reload History Alarms         : Yes\r\n"
                  + LogSection(setup.GetLogFile()) + SetupSoundTitle
                  + L"Sound File                    : C:\\Sounds\\ring.wav\r\n"
                    L"Use Project Directory         : Yes\r\n"
                    L"Play Sound                    : Until Any is Ackowledged\r\n\r\n");
    // The password stays in the project file; no report holds it.
    EXPECT_EQ(report.find(L"secret"), std::wstring::npos);
}

// The choice of points to e-mail, the alert window's choice and the play
// mode each print their own text; a priority choice prints its threshold.
TEST(AlarmReports, SetupChoicesPrintTheirTexts)
{
    // Each fragment runs on into the "Email Details" heading, so it also shows that nothing else
    // is printed in between. In case 1 the chosen points heading stands alone, because id 4 has no
    // point: this test registers no directory.
    const struct {
        std::int32_t SendFor;
        const wchar_t* Lines;
    } sendCases[] = {
        {0, L"Send Email For                : All Alarms\r\n\r\nEmail Details"},
        {1,
         L"Send Email For                : Alarms I choose\r\n"
         L"\r\nChosen Alarm Points\r\n-------------------\r\n\r\nEmail Details"},
        {2,
         L"Send Email For                : Alarms With Priority >= \r\n"
         L"Alarm Priority >=             : 300\r\n\r\n\r\nEmail Details"},
    };
    for (const auto& c : sendCases) {
        TAlarmingSetup setup;
        setup.Options.SendEmailFor = c.SendFor;
        // The threshold and the chosen point are set in all three cases, so case 0 shows that both
        // are ignored when every alarm is mailed.
        setup.Options.EmailPriorityThreshold = 300;
        setup.ChosenAlarmPoints = {4};
        const std::wstring report = Appended([&](THugeBufferW& r) { setup.Describe(r); });
        EXPECT_NE(report.find(c.Lines), std::wstring::npos) << c.SendFor;
    }

    // The choices are given as the raw stored numbers. The last row, 0, is none of the three
    // listed choices and gets the same text as 154.
    const struct {
        std::int32_t Choice;
        const wchar_t* Text;
    } alertCases[] = {{152, L"Hide Window"},
                      {153, L"Minimize but Leave Visible"},
                      {154, L"Leave Open and Visible"},
                      {0, L"Leave Open and Visible"}};
    for (const auto& c : alertCases) {
        TAlarmingSetup setup;
        setup.Options.WhenNoAlarmPoints = c.Choice;
        const std::wstring report = Appended([&](THugeBufferW& r) { setup.Describe(r); });
        // The closing line break is part of the search, so a longer text that merely begins with
        // the expected one does not match.
        EXPECT_NE(report.find(L"When no Alarm Points          : " + std::wstring(c.Text) + L"\r\n"),
                  std::wstring::npos)
            << c.Choice;
    }

    const struct {
        int Mode;
        const wchar_t* Text;
    } playCases[] = {{TAlarmSound::PlayOnce, L"Once for Each Alarm"},
                     {TAlarmSound::PlayContinuously, L"Continuously for Each Alarm"},
                     {TAlarmSound::PlayUntilAcknowledged, L"Until Any is Ackowledged"}};
    for (const auto& c : playCases) {
        TAlarmingSetup setup;
        setup.AlarmSound.SetPlayMode(c.Mode);
        const std::wstring report = Appended([&](THugeBufferW& r) { setup.Describe(r); });
        // The play mode is the last line of the whole report, so it is compared with the report's
        // tail.
        const std::wstring ending =
            L"Play Sound                    : " + std::wstring(c.Text) + L"\r\n\r\n";
        // The sizes are unsigned: with a report shorter than the ending, the subtraction below
        // would wrap to a huge position and substr would throw. ASSERT leaves the test before
        // that.
        ASSERT_GE(report.size(), ending.size());
        EXPECT_EQ(report.substr(report.size() - ending.size()), ending) << c.Mode;
    }
}

} // namespace
