// Times the alarming setup's work over a large project (targets in
// brackets, each the median of its runs):
// - the alarm-point choice of the Email page set up on 10,000 points with
//   5,000 of them chosen (1 s): the rows filled and the chosen ones found
//   by id and checked;
// - the Sound page's OK over 10,000 points, half of them with a sound file
//   of their own (100 ms): the default sound cleared, which clears "Play
//   Sound" of the points that play it, and a default sound given to a
//   setup without one, which sets it on every point without its own.
// Run by hand on a display: daskel_bench.exe alarm_setup_bench

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "dialogs/alarms/AlarmSetupSoundPage.h"
#include "dialogs/alarms/ChooseEMailAlarmPointsDlg.h"
#include "foundation/ui/MessageBox.h"
#include "owl/FrameWindow.h"
#include "owl/PropertySheet.h"
#include "resources/dialogs/alarms/AlarmSetupSoundPageIds.h"
#include "resources/dialogs/alarms/ChooseEMailAlarmPointsDlgIds.h"

#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <set>
#include <vector>

namespace alarm_setup_bench {

const int SetupBenchPoints = bench::Sized(10000, 4);
const int SetupBenchRuns = bench::Repeats(5);
constexpr double ChoiceTargetMs = 1000;
constexpr double SoundOkTargetMs = 100;
constexpr char BenchSoundFile[] = "C:\\Sounds\\alarm.wav";

// Points 1 to count, named in the database's order, so that a sorted list
// that took them as they come would compare each with every row before.
void AddChoicePoints(TAlarmPointDataBase& database, int count)
{
    for (int id = 1; id <= count; ++id) {
        auto* point = new TAlarmPoint(id);
        wchar_t name[24];
        std::swprintf(name, 24, L"Tank level %05d", id);
        point->SetWideName(name);
        database.AddAlarmPoint(point);
    }
}

// The e-mail form made and set up on the chosen ids, runs times; its
// median, or a negative time when a run did not check every chosen row.
double TimeChoice(owl::TWindow& frame, std::set<std::int32_t>& chosen)
{
    std::vector<double> times;
    for (int run = 0; run < SetupBenchRuns; ++run) {
        TChooseEMailAlarmPointsDlg dialog(&frame, chosen);
        const auto start = std::chrono::steady_clock::now();
        dialog.Create();
        times.push_back(Milliseconds(start));
        const HWND list = dialog.GetDlgItem(IDC_CHOOSE_POINTS_LIST);
        const int rows = ListView_GetItemCount(list);
        int checked = 0;
        for (int row = 0; row < rows; ++row)
            checked += ListView_GetCheckState(list, row) != 0 ? 1 : 0;
        dialog.Destroy(IDCANCEL);
        if (rows != SetupBenchPoints || checked != int(chosen.size())) {
            std::printf("The choice listed %d points with %d checked, not %d with %d\n", rows,
                        checked, SetupBenchPoints, int(chosen.size()));
            return -1;
        }
    }
    return Median(times);
}

// Every point plays a sound; the even ones have a file of their own.
void GiveChoicePointsSounds(TAlarmPointDataBase& database)
{
    database.First();
    while (TAlarmPoint* point = database.Next()) {
        point->Settings.PlaySoundWhenAlarmed = 1;
        if (point->GetId() % 2 == 0)
            point->SoundFile = TVantikString("C:\\Sounds\\own.wav");
    }
}

// The Sound page alone in a sheet on a setup whose default sound is the
// given one, its field then holding the other; OK pressed, runs times, the
// points' flags put back before each. Its median, or a negative time when
// a run did not end the sheet or left a point that plays the default
// sound as it should not.
double TimeSoundOk(TAlarmPointDataBase& database, const char* setupSound, const char* fieldSound)
{
    std::vector<double> times;
    for (int run = 0; run < SetupBenchRuns; ++run) {
        GiveChoicePointsSounds(database);
        TAlarmingSetup setup;
        setup.AlarmSound.SetFileName(setupSound);
        owl::TPropertySheet sheet(nullptr, "Alarming Setup", 0, false,
                                  PSH_NOAPPLYNOW | PSH_HASHELP);
        TAlarmSetupSoundPage page(&sheet, &setup);
        sheet.Create();
        SetWindowTextA(GetDlgItem(page.GetHandle(), IDE_ALARM_SOUND_FILE), fieldSound);
        const auto start = std::chrono::steady_clock::now();
        testing_support::Press(sheet, IDOK);
        times.push_back(Milliseconds(start));
        const bool ended = !sheet.IsWindow();
        if (!ended)
            sheet.Destroy();
        const int expected = fieldSound[0] == '\0' ? 0 : 1;
        bool flagsRight = true;
        database.First();
        while (const TAlarmPoint* point = database.Next())
            if (point->SoundFile.Length() == 0 && point->Settings.PlaySoundWhenAlarmed != expected)
                flagsRight = false;
        if (!ended || !flagsRight) {
            std::printf("The Sound page's OK %s\n",
                        ended ? "left a point's Play Sound flag" : "did not end the sheet");
            return -1;
        }
    }
    return Median(times);
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    owl::TFrameWindow frame(nullptr, "Alarm setup bench");
    if (!frame.Create()) {
        std::printf("The frame could not be created (no display?)\n");
        return 1;
    }
    ShowWindow(frame.GetHandle(), SW_SHOW);
    TAlarmPointDataBase points;
    AddChoicePoints(points, SetupBenchPoints);
    SetAlarmPointDataBase(&points);
    std::set<std::int32_t> chosen;
    for (int id = 2; id <= SetupBenchPoints; id += 2)
        chosen.insert(id);
    bench::Step("point choice");
    const double choice = TimeChoice(frame, chosen);
    const bool choiceInTime = choice >= 0
        && bench::Report("Point choice, 10,000 points with 5,000 chosen", choice, "ms",
                         ChoiceTargetMs);
    // The page's question and notice are answered Yes and OK.
    SetMessageBoxTestHook([](const TMessageBoxCall&) { return IDYES; });
    GiveChoicePointsSounds(points);
    bench::Step("Sound page OK, default sound cleared");
    const double cleared = TimeSoundOk(points, BenchSoundFile, "");
    bench::Step("Sound page OK, default sound given");
    const double given = TimeSoundOk(points, "", BenchSoundFile);
    InstallUnexpectedMessageBoxHook();
    const bool clearedInTime = cleared >= 0
        && bench::Report("Sound page OK, default sound cleared, 10,000 points", cleared, "ms",
                         SoundOkTargetMs);
    const bool givenInTime = given >= 0
        && bench::Report("Sound page OK, default sound given, 10,000 points", given, "ms",
                         SoundOkTargetMs);
    SetAlarmPointDataBase(nullptr);
    return benchRun.End(choiceInTime && clearedInTime && givenInTime);
}

} // namespace alarm_setup_bench
