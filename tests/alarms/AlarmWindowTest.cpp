/*
 * Exercises TAlarm from its defaults and geometry through copying, comparing, the list of point
 * ids, the databases, the text report and the child controls on a real owner window. Most tests
 * work on windows without an owner, so no controls get in the way; the AlarmControls tests attach
 * to the fixture's Owner. The window and point databases are reached through global accessors, so
 * a test that needs one makes its own and installs it with a ScopedSingleton. The helpers at the
 * top turn corners and colours into vectors, so one comparison covers all parts and a failure
 * prints them together.
 */
#include "alarms/AlarmWindow.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dialogs/dynattr/GraphicSettings.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/text/ReportBuffer.h"
#include "owl/Window.h"

#include "AlarmWindowSample.h"
#include "support/AlarmPointTesting.h"
#include "support/DialogDriving.h"
#include "support/HostedControls.h"
#include "support/ScopedSingleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::ClassOf;
using testing_support::EdgesOf;
using testing_support::WideTextOf;
using ProjectAlarmWindows =
    testing_support::ScopedSingleton<TAlarmDataBase, &GetAlarmDataBase, &SetAlarmDataBase>;
using ProjectAlarmPoints =
    testing_support::ScopedSingleton<TAlarmPointDataBase, &GetAlarmPointDataBase,
                                     &SetAlarmPointDataBase>;
using AlarmControls = testing_support::ControlOwnerTest;

// The point lives only for this call. Later checks read its id back with AlarmPointIds, and the
// point object that learns window ids or supplies a name is a separate one in the point database,
// found by that id.
void ListPoint(TAlarm& alarm, int pointId)
{
    const TAlarmPoint point(pointId);
    alarm.AddAlarmPoint(&point);
}

// Clone hands back a new object through a more general pointer, so the result is cast down and
// owned here. The cast holds because the source is a TAlarm.
std::unique_ptr<TAlarm> CloneOf(const TAlarm& alarm)
{
    return std::unique_ptr<TAlarm>(static_cast<TAlarm*>(alarm.Clone()));
}

// The order is left, top, right, bottom, the same as the constructor's coordinates, so expected
// values can be read straight off the constructor call.
std::vector<int> CornersOf(const TGraphic& graphic)
{
    return {graphic.Left(), graphic.Top(), graphic.Right(), graphic.Bottom()};
}

std::vector<int> RgbOf(const TMMIColor& color)
{
    return {color.Red(), color.Green(), color.Blue()};
}

// Vertical resolution of the screen, needed because the default font height is worked out from
// points and so differs between machines.
int ScreenPixelsPerInch()
{
    const HDC screen = GetDC(nullptr);
    const int perInch = GetDeviceCaps(screen, LOGPIXELSY);
    // A device context from GetDC has to be given back, or each call would use one up.
    ReleaseDC(nullptr, screen);
    return perInch;
}

TEST(AlarmWindow, ANewWindowHasTheDefaults)
{
    const TAlarm alarm;
    EXPECT_EQ(alarm.IsA(), 11043);
    EXPECT_STREQ(alarm.NameOf(), "TAlarm");
    EXPECT_STREQ(alarm.GetTypeLabel(), "Alarm");
    EXPECT_EQ(alarm.GetWindow(), nullptr);
    EXPECT_EQ(alarm.GetListView(), nullptr);
    EXPECT_EQ(alarm.GetCount(), 0);
    EXPECT_EQ(alarm.GetAlarmWindowId(), -1);
    EXPECT_EQ(alarm.GetView(), TAlarm::SummaryView);
    EXPECT_EQ(alarm.GetSortLock(), TAlarm::NotLocked);
    EXPECT_EQ(RgbOf(alarm.AlarmColor), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(RgbOf(alarm.AckColor), (std::vector<int>{0, 127, 0}));
    EXPECT_EQ(RgbOf(alarm.NormalColor), (std::vector<int>{0, 0, 127}));
    EXPECT_EQ(RgbOf(alarm.BackgroundColor), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(RgbOf(alarm.SilencedColor), (std::vector<int>{128, 128, 0}));
    EXPECT_EQ(RgbOf(alarm.WarningColor), (std::vector<int>{255, 192, 192}));
    ASSERT_NE(alarm.GetFont(), nullptr);
    const LOGFONTA font = alarm.GetFont()->GetLogFont();
    EXPECT_STREQ(font.lfFaceName, "System");
    // A height of 10 points converted to pixels: at 96 pixels per inch 10 * 96 / 72 rounds to 13,
    // so the height is -13. The minus sign makes it the character height instead of the cell
    // height.
    EXPECT_EQ(font.lfHeight, -MulDiv(10, ScreenPixelsPerInch(), 72));
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
    // The three flags are unsigned bytes, so their sum is zero only when each of them is zero.
    EXPECT_EQ(font.lfItalic + font.lfUnderline + font.lfStrikeOut, 0);
    EXPECT_EQ(alarm.GetUseFontForHeader(), 0);
    EXPECT_TRUE(alarm.GetColumnFormat().IsEqual(TAlarmColumnFormat()));
    // Before any column is moved, each column stands at the position given by its own enum value.
    for (int column = 0; column < TAlarmColumnFormat::ColumnCount; ++column)
        EXPECT_EQ(alarm.GetColumnIndex(static_cast<TAlarm::TColumn>(column)), column);
    EXPECT_EQ(alarm.GetSortedColumn(), -1);
    EXPECT_EQ(alarm.GetMaxLines(), 1000);
    for (const TAlarm::THotKey& key : {alarm.AckKey, alarm.AckAllKey, alarm.SelectListKey})
        EXPECT_EQ(key, TAlarm::THotKey{});
    EXPECT_TRUE(alarm.AlarmPointIds().empty());
    EXPECT_FALSE(alarm.IsPrepared());
    EXPECT_EQ(alarm.AcceptsDynamicAttributes(), 0);
    EXPECT_EQ(alarm.CanRotate(), 0);
}

// A rubber band narrower than 100 or lower than 50 gives a window of that
// size at the band's first corner.
TEST(AlarmWindow, ADrawnWindowIsAtLeastAHundredByFifty)
{
    // The first band is 30 wide and 20 high, so its right edge becomes 10 + 100 = 110 and its
    // bottom 20 + 50 = 70. The next two are too small in one direction only and keep the other
    // edge. The last is exactly 100 by 50 and must stay as drawn.
    const struct {
        std::array<int, 4> Band;
        std::vector<int> Corners;
    } cases[] = {
        {{10, 20, 40, 40}, {10, 20, 110, 70}},
        {{10, 20, 150, 40}, {10, 20, 150, 70}},
        {{10, 20, 40, 100}, {10, 20, 110, 100}},
        {{10, 20, 110, 70}, {10, 20, 110, 70}},
    };
    for (const auto& c : cases) {
        const TAlarm alarm(nullptr, c.Band[0], c.Band[1], c.Band[2], c.Band[3], 1);
        EXPECT_EQ(CornersOf(alarm), c.Corners) << c.Band[2] << ", " << c.Band[3];
    }
}

// Flips and the edge setters leave the window where it is.
TEST(AlarmWindow, FlipsAndEdgeSettersChangeNothing)
{
    // At 200 by 100 this window is above the minimum size, so the constructor leaves its corners
    // alone and a later change could only come from the calls below.
    TAlarm alarm(nullptr, 10, 20, 210, 120, 1);
    const std::unique_ptr<TAlarm> before = CloneOf(alarm);
    alarm.FlipHorizontal(TMMIPoint(0, 0));
    alarm.FlipVertical(TMMIPoint(0, 0));
    alarm.SetBottom(500);
    alarm.SetRight(500);
    // The corners need their own check, because IsEqual does not look at the window's place and
    // would miss a move.
    EXPECT_EQ(CornersOf(alarm), (std::vector<int>{10, 20, 210, 120}));
    EXPECT_TRUE(alarm.IsEqual(*before));
}

// Every field but the owner, the controls and the rows; the font is the
// copy's own.
TEST(AlarmWindow, ACopyHasEveryFieldAndAFontOfItsOwn)
{
    const std::unique_ptr<TAlarm> alarm = SampleAlarmWindow();
    const std::unique_ptr<TAlarm> copy = CloneOf(*alarm);
    EXPECT_TRUE(copy->IsEqual(*alarm));
    EXPECT_EQ(CornersOf(*copy), CornersOf(*alarm));
    EXPECT_EQ(copy->GetAlarmWindowId(), 7);
    EXPECT_EQ(copy->GetView(), TAlarm::DetailedView);
    EXPECT_EQ(copy->GetSortLock(), TAlarm::LockDescending);
    EXPECT_EQ(RgbOf(copy->WarningColor), (std::vector<int>{16, 17, 18}));
    EXPECT_EQ(copy->GetMaxLines(), 500);
    EXPECT_EQ(copy->SelectListKey, alarm->SelectListKey);
    EXPECT_EQ(copy->AlarmPointIds(), (std::vector<int>{4, 2}));
    // The pointers must differ although the fonts are equal: the copy has a font object of its
    // own, so changing or deleting one window leaves the other's font alone.
    EXPECT_NE(copy->GetFont(), alarm->GetFont());
    EXPECT_EQ(copy->GetWindow(), nullptr);
    EXPECT_EQ(copy->GetCount(), 0) << "the backing rectangle stays the original's";

    TAlarm target;
    const std::unique_ptr<TAlarm> untouched = CloneOf(target);
    // Assigning from null must leave the target as it was, which the clone taken just before makes
    // visible.
    target.Assign(static_cast<const TAlarm*>(nullptr));
    EXPECT_TRUE(target.IsEqual(*untouched));
    // Assign on an existing window has to carry over the same compared fields as Clone does for a
    // new one.
    target.Assign(alarm.get());
    EXPECT_TRUE(target.IsEqual(*alarm));
}

// Each compared field alone makes two windows unequal, the order of the
// points included; the place and the line limit's rows are not compared.
TEST(AlarmWindow, EachComparedFieldAloneMakesWindowsUnequal)
{
    const std::unique_ptr<TAlarm> alarm = SampleAlarmWindow();
    // Turns a change to a LOGFONTA into a change to a window: the current font is read, altered in
    // one member and set again, so the rest of the font stays the sample's. The inner lambda
    // captures the change by value because it is called after this one has returned.
    const auto font = [](auto change) {
        return [change](TAlarm& a) {
            LOGFONTA logFont = a.GetFont()->GetLogFont();
            change(logFont);
            a.SetFont(logFont);
        };
    };
    // Each row has to set something the sample does not already hold, such as height -14 against
    // -13 or 21 lines against 500, or the windows would stay equal and the row would fail. A field
    // newly added to IsEqual needs a row here, and the sample's value has to be kept in mind when
    // choosing the new one.
    const struct {
        const char* Field;
        std::function<void(TAlarm&)> Change;
    } cases[] = {
        {"object id", [](TAlarm& a) { a.SetObjectId(10); }},
        {"window id", [](TAlarm& a) { a.SetAlarmWindowId(8); }},
        {"view", [](TAlarm& a) { a.SetView(TAlarm::HistoryView); }},
        {"alarm colour", [](TAlarm& a) { a.AlarmColor.SetRed(0); }},
        {"ack colour", [](TAlarm& a) { a.AckColor.SetRed(0); }},
        {"normal colour", [](TAlarm& a) { a.NormalColor.SetRed(0); }},
        {"background colour", [](TAlarm& a) { a.BackgroundColor.SetRed(0); }},
        {"silenced colour", [](TAlarm& a) { a.SilencedColor.SetRed(0); }},
        {"warning colour", [](TAlarm& a) { a.WarningColor.SetRed(0); }},
        {"header flag", [](TAlarm& a) { a.SetUseFontForHeader(0); }},
        {"face", font([](LOGFONTA& f) { std::strcpy(f.lfFaceName, "Courier New"); })},
        {"height", font([](LOGFONTA& f) { f.lfHeight = -14; })},
        {"width", font([](LOGFONTA& f) { f.lfWidth = 5; })},
        {"weight", font([](LOGFONTA& f) { f.lfWeight = 400; })},
        {"italic", font([](LOGFONTA& f) { f.lfItalic = 0; })},
        {"underline", font([](LOGFONTA& f) { f.lfUnderline = 1; })},
        {"strikeout", font([](LOGFONTA& f) { f.lfStrikeOut = 1; })},
        {"max lines", [](TAlarm& a) { a.SetMaxLines(21); }},
        {"ack key", [](TAlarm& a) { a.AckKey.Key = 70; }},
        {"ack modifiers", [](TAlarm& a) { a.AckKey.Modifiers = 0; }},
        {"ack all key", [](TAlarm& a) { a.AckAllKey.Key = 70; }},
        {"ack all modifiers", [](TAlarm& a) { a.AckAllKey.Modifiers = 2; }},
        {"select key", [](TAlarm& a) { a.SelectListKey.Key = 70; }},
        {"select modifiers", [](TAlarm& a) { a.SelectListKey.Modifiers = 0; }},
        {"column shown",
         [](TAlarm& a) { a.GetColumnFormat().SetShown(TAlarmColumnFormat::Name, 0); }},
        {"column width",
         [](TAlarm& a) { a.GetColumnFormat().SetWidth(TAlarmColumnFormat::Value, 3); }},
        {"point order",
         [](TAlarm& a) {
             // The sample lists 4 and 2. Taking 4 out and adding it again gives 2 and 4, the same
             // ids in another order, so only a comparison that minds the order sees a difference.
             const TAlarmPoint four(4);
             a.RemoveAlarmPoint(&four);
             a.AddAlarmPoint(&four);
         }},
        {"another point", [](TAlarm& a) { ListPoint(a, 5); }},
        {"sort lock", [](TAlarm& a) { a.SetSortLock(TAlarm::NotLocked); }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each row keeps the changes from adding up, so a failure points to the
        // one field named in the message.
        const std::unique_ptr<TAlarm> copy = CloneOf(*alarm);
        c.Change(*copy);
        EXPECT_FALSE(copy->IsEqual(*alarm)) << c.Field;
        // Asked both ways round, so that the answer cannot depend on which window does the
        // comparing.
        EXPECT_FALSE(alarm->IsEqual(*copy)) << c.Field;
    }
    const std::unique_ptr<TAlarm> moved = CloneOf(*alarm);
    moved->MoveBy(TMMIPoint(5, 5));
    EXPECT_TRUE(moved->IsEqual(*alarm));
    // An object of another class is never equal to an alarm window, whatever it holds.
    EXPECT_FALSE(alarm->IsEqual(TMMIColor(0)));
}

// The attribute sets are compared only when both windows have one.
TEST(AlarmWindow, AttributeSetsAreComparedWhenBothHaveOne)
{
    const std::unique_ptr<TAlarm> alarm = SampleAlarmWindow();
    const std::unique_ptr<TAlarm> copy = CloneOf(*alarm);
    copy->GetOrCreateInterface().SetEngineAttr(new TDynAttrVisibleBlink);
    // Only the copy has an attribute set at this point, so the sets are left out and the windows
    // still count as equal.
    EXPECT_TRUE(copy->IsEqual(*alarm));
    // This gives the original a set too, but without the blink attribute. Now both have one, the
    // sets are compared and they differ.
    alarm->GetOrCreateInterface();
    EXPECT_FALSE(copy->IsEqual(*alarm));
}

// Adding keeps the order and allows an id twice; removing takes the first
// entry of the id and nothing when it is absent.
TEST(AlarmWindow, ThePointListAddsInOrderAndRemovesTheFirstEntry)
{
    TAlarm alarm;
    const TAlarmPoint four(4), nine(9), five(5);
    // Removing from an empty list must do nothing.
    alarm.RemoveAlarmPoint(&four);
    for (const TAlarmPoint* point : {&four, &nine, &four})
        alarm.AddAlarmPoint(point);
    EXPECT_EQ(alarm.ShowsAlarmPoint(&nine), 1);
    EXPECT_EQ(alarm.ShowsAlarmPoint(&five), 0);
    // The list is 4, 9, 4 here. Removing 4 takes the entry in front and leaves 9, 4, not 4, 9.
    alarm.RemoveAlarmPoint(&four);
    EXPECT_EQ(alarm.AlarmPointIds(), (std::vector<int>{9, 4}));
    alarm.RemoveAlarmPoint(&five);
    EXPECT_EQ(alarm.AlarmPointIds(), (std::vector<int>{9, 4}));
    // The second entry for 4 is still there, so the point counts as shown until that one is
    // removed as well.
    EXPECT_EQ(alarm.ShowsAlarmPoint(&four), 1);
}

// Each attach gives the window the database's next id and lists it once;
// its points learn the new id. A copy, as the clipboard or an undo record
// keeps one, has its original's id and is not listed until it is attached:
// then it gets an id of its own, and the points know both windows.
TEST(AlarmWindow, AttachingGivesTheNextIdAndItsPointsLearnIt)
{
    owl::TWindow window(nullptr, "Draw window");
    TAlarmDataBase database;
    // The guard is declared after its database, so it is destroyed first and the database is still
    // alive at that moment. The pair for the points keeps the same order.
    const ProjectAlarmWindows project(database);
    TAlarmPointDataBase points;
    const ProjectAlarmPoints projectPoints(points);
    for (int id : {1, 2})
        testing_support::AddWithItsId(points, new TAlarmPoint(id));
    // The result of FindById is used without a check, so this may be asked only for ids that were
    // put into the database above.
    auto idsOf = [&points](int pointId) { return points.FindById(pointId)->GetAlarmWindowIds(); };
    // Asking for the next id also uses it up. This call takes 1, so the window attached first
    // below gets 2; in the linking test further down, where nobody asks, the first window gets 1.
    ASSERT_EQ(database.NextWindowId(), 1);

    auto* alarm = new TAlarm(nullptr, 0, 0, 10, 10, 1);
    // Point 3 is listed but is not in the point database. Attaching has to pass over it and still
    // reach point 2 behind it.
    for (int id : {1, 3, 2})
        ListPoint(*alarm, id);
    EXPECT_FALSE(database.Contains(alarm));
    alarm->AttachToWindow(&window);
    EXPECT_EQ(alarm->GetWindow(), &window);
    EXPECT_EQ(alarm->GetAlarmWindowId(), 2);
    EXPECT_TRUE(database.Contains(alarm));
    EXPECT_EQ(idsOf(1), (std::vector<int>{2}));

    std::unique_ptr<TAlarm> copy = CloneOf(*alarm);
    EXPECT_EQ(copy->GetAlarmWindowId(), 2);
    EXPECT_EQ(copy->GetWindow(), nullptr);
    // The copy shares id 2 with the listed original and is still not found, so Contains goes by
    // the object and not by the id.
    EXPECT_FALSE(database.Contains(copy.get()));
    // Attaching replaces the id 2 that the copy brought along with 3. The original keeps 2, and
    // points 1 and 2 now hold both ids.
    copy->AttachToWindow(&window);
    EXPECT_EQ(copy->GetAlarmWindowId(), 3);
    EXPECT_EQ(alarm->GetAlarmWindowId(), 2);
    EXPECT_EQ(database.Count(), 2);
    EXPECT_EQ(idsOf(1), (std::vector<int>{2, 3}));
    EXPECT_EQ(idsOf(2), (std::vector<int>{2, 3}));

    // Destroying the copy takes only its own entry out of the database; the original stays listed.
    copy.reset();
    EXPECT_TRUE(database.Contains(alarm));
    EXPECT_EQ(database.Count(), 1);
    // Deleting through the base class must still run the TAlarm destructor, since the entry in the
    // database has to go with the window.
    delete static_cast<TGraphic*>(alarm);
    EXPECT_EQ(database.Count(), 0);
}

// Without a project there is no database: an alarm window attaches to its
// draw window all the same, without an id, and leaves nothing behind.
TEST(AlarmWindow, AttachesWithoutADatabase)
{
    owl::TWindow window(nullptr, "Draw window");
    // Sets the accessor to null explicitly, so the test does not depend on what was installed
    // before it.
    SetAlarmDataBase(nullptr);
    auto alarm = std::make_unique<TAlarm>(nullptr, 0, 0, 10, 10, 1);
    alarm->AttachToWindow(&window);
    EXPECT_EQ(alarm->GetWindow(), &window);
    EXPECT_EQ(alarm->GetAlarmWindowId(), -1);

    // A database destroyed while it is the project's is no longer reached.
    auto database = std::make_unique<TAlarmDataBase>();
    SetAlarmDataBase(database.get());
    // The window is attached a second time, now with a database present, so that it is listed when
    // that database goes away.
    alarm->AttachToWindow(&window);
    database.reset();
    EXPECT_EQ(GetAlarmDataBase(), nullptr);
    // The window outlives the database that listed it. Its destructor has to find the accessor
    // null and leave the destroyed database alone.
    alarm.reset();
}

// Linking adds the window's id once to each listed point the alarm-point
// database holds; unlinking takes only this window's id away. A window
// without an id links nothing.
TEST(AlarmWindow, LinksAndUnlinksItsIdInTheListedPoints)
{
    owl::TWindow window(nullptr, "Draw window");
    TAlarmDataBase windows;
    const ProjectAlarmWindows projectWindows(windows);
    TAlarmPointDataBase points;
    const ProjectAlarmPoints projectPoints(points);
    for (int id : {1, 2, 4})
        testing_support::AddWithItsId(points, new TAlarmPoint(id));
    auto idsOf = [&points](int pointId) { return points.FindById(pointId)->GetAlarmWindowIds(); };

    // Gets id 1 when attached, as the first window of a new database; the second gets 2. Point 2
    // is listed by both, which is what lets the unlinking below be told apart.
    TAlarm first(nullptr, 0, 0, 10, 10, 1);
    for (int id : {1, 3, 2})
        ListPoint(first, id);
    first.AttachToWindow(&window);
    TAlarm second(nullptr, 0, 0, 10, 10, 1);
    ListPoint(second, 2);
    second.AttachToWindow(&window);
    TAlarm unattached(nullptr, 0, 0, 10, 10, 1);
    ListPoint(unattached, 4);

    // Attaching has already given the points this id, so both calls find it present and must not
    // add it again.
    first.LinkAlarmPoints();
    first.LinkAlarmPoints();
    second.LinkAlarmPoints();
    // This window was never attached and its id is still -1, so point 4 must not receive anything.
    unattached.LinkAlarmPoints();
    EXPECT_EQ(idsOf(1), (std::vector<int>{1}));
    EXPECT_EQ(idsOf(2), (std::vector<int>{1, 2}));
    EXPECT_TRUE(idsOf(4).empty());

    // Id 1 goes from points 1 and 2, while point 2 keeps the second window's id. The window's own
    // list does not change, not even the entry for point 3, which has no point in the database.
    first.UnlinkAlarmPoints();
    EXPECT_TRUE(idsOf(1).empty());
    EXPECT_EQ(idsOf(2), (std::vector<int>{2}));
    EXPECT_EQ(first.AlarmPointIds(), (std::vector<int>{1, 3, 2}));
}

// A key with its modifiers, and the text the report is expected to show for it.
struct THotKeyCase {
    TAlarm::THotKey Key;
    const wchar_t* Text;
};

// The report follows the graphic's lines: view, colours, font, columns,
// hot keys and the names of the listed points the database holds.
TEST(AlarmWindow, ReportListsViewColoursFontColumnsHotKeysAndPoints)
{
    TAlarmPointDataBase points;
    const ProjectAlarmPoints projectPoints(points);
    for (int id : {1, 2}) {
        auto* point = testing_support::AddWithItsId(points, new TAlarmPoint(id));
        point->SetWideName(id == 1 ? L"Boiler" : L"Pump");
    }
    std::unique_ptr<TAlarm> alarm = SampleAlarmWindow();
    // The list becomes 4, 2, 8, 1, of which the database holds only 2 and 1. The report therefore
    // ends with Pump and then Boiler, in the order of the list and not of the ids.
    for (int id : {8, 1})
        ListPoint(*alarm, id);

    CreateReportBuffer();
    // The qualified name bypasses the override and writes only the graphic's own lines. They serve
    // as the expected beginning, so this test need not repeat their text.
    alarm->TGraphic::WriteReport();
    // The text is copied out before the buffer is deleted, and a new buffer is created for the
    // second report so that the two do not run together.
    const std::wstring graphicLines = gReportBuffer->GetText();
    DeleteReportBuffer();
    CreateReportBuffer();
    alarm->WriteReport();
    const std::wstring report = gReportBuffer->GetText();
    DeleteReportBuffer();
    // This has to stop the test on failure: the next check cuts the report at this length, and
    // substr throws if the report is shorter than that.
    ASSERT_EQ(report.substr(0, graphicLines.size()), graphicLines);
    // The hidden Date column has no line. The font size is the stored height of -13, not a point
    // size, and the Comment width is the stored 10300. Keys 65, 112 and 37 come out as A, F1 and
    // Left Arrow, with the modifiers in front.
    EXPECT_EQ(report.substr(graphicLines.size()),
              L"Alarm Type                  L  : Detailed\r\n\r\n"
              L"Alarm Color                   : Red = 1, Green = 2, Blue = 3\r\n"
              L"ACK   Color                   : Red = 4, Green = 5, Blue = 6\r\n"
              L"Normal Color                  : Red = 7, Green = 8, Blue = 9\r\n"
              L"Silenced Color                : Red = 13, Green = 14, Blue = 15\r\n"
              L"Warning Color                 : Red = 16, Green = 17, Blue = 18\r\n"
              L"Background Color              : Red = 10, Green = 11, Blue = 12\r\n\r\n"
              L"Font Name                     : Arial\r\n"
              L"Font Size                     : -13\r\n"
              L"Bold                          : Yes\r\n"
              L"Italic                        : Yes\r\n"
              L"Underline                     : No\r\n"
              L"Strikeout                     : No\r\n"
              L"Use for header                : Yes\r\n\r\n"
              L"Time Column                   : Width = 7\r\n"
              L"Name Column                   : Width = 20\r\n"
              L"State Column                  : Width = 10\r\n"
              L"Priority Column               : Width = 7\r\n"
              L"Value Column                  : Width = 10\r\n"
              L"Comment Column                : Width = 10300\r\n"
              L"Hot Keys:\r\n"
              L"Acknowledge                   : Ctrl + A\r\n"
              L"Acknowledge All               : Shift + F1\r\n"
              L"Select List                   : Ctrl + Shift + Left Arrow\r\n"
              L"\r\n\r\nAlarm Points in this Alarm\r\n"
              L"Pump\r\nBoiler\r\n");
}

// The text after "Acknowledge : " in the report of a window with the key.
std::wstring AcknowledgeKeyText(const TAlarm::THotKey& key)
{
    TAlarm alarm;
    alarm.AckKey = key;
    CreateReportBuffer();
    alarm.WriteReport();
    const std::wstring report = gReportBuffer->GetText();
    DeleteReportBuffer();
    // The padding and the colon belong to the label, so the line for "Acknowledge All" cannot
    // match.
    const std::wstring label = L"Acknowledge                   : ";
    const std::size_t start = report.find(label) + label.size();
    // The text runs from behind the label to the end of that line, so the length is the position
    // of the line break less the start.
    return report.substr(start, report.find(L"\r\n", start) - start);
}

TEST(AlarmWindow, HotKeysReportTheirCharacterOrTheirName)
{
    // These are Windows virtual-key codes. For letters and digits the code is the character
    // itself, as with 65 and 48; the function keys run from 112 for F1 to 112 + 23 = 135 for F24.
    // Where both modifiers are set, Ctrl comes before Shift.
    const THotKeyCase cases[] = {
        {{65, 0}, L"A"},
        {{48, TAlarm::ShiftModifier}, L"Shift + 0"},
        {{112, 0}, L"F1"},
        {{135, 0}, L"F24"},
        {{0, 0}, L"None"},
        {{37, TAlarm::CtrlModifier | TAlarm::ShiftModifier}, L"Ctrl + Shift + Left Arrow"},
        {{40, 0}, L"Down Arrow"},
        {{96, TAlarm::CtrlModifier}, L"Ctrl + Keypad 0"},
        {{111, 0}, L"Keypad /"},
        {{34, 0}, L"Page Down"},
        {{19, 0}, L"Pause"},
    };
    for (const THotKeyCase& c : cases)
        EXPECT_EQ(AcknowledgeKeyText(c.Key), c.Text) << c.Key.Key;
}

// Every key the hot-key list offers has a name in the report: the list's
// own text, but "None" for no key and the arrows called arrows.
TEST(AlarmWindow, EveryOfferedHotKeyHasItsReportName)
{
    for (const THotKeyEntry& entry : HotKeyTable()) {
        std::string expected = entry.Code == 0 ? "None" : entry.Name;
        // The four arrow codes follow each other, from VK_LEFT at 37 to VK_DOWN at 40, so one
        // range test finds them all. An entry "Left" is thus expected as "Left Arrow".
        if (entry.Code >= VK_LEFT && entry.Code <= VK_DOWN)
            expected += " Arrow";
        // The expected name is widened character by character, which is enough as long as the
        // names in the table are plain ASCII.
        EXPECT_EQ(AcknowledgeKeyText({entry.Code, 0}),
                  std::wstring(expected.begin(), expected.end()))
            << entry.Name;
    }
}

// The owner's child windows of the class, left to right.
std::vector<HWND> ChildrenOf(HWND owner, const wchar_t* className)
{
    // The callback has to be a plain function pointer and so cannot capture anything. The class
    // name and the result list travel through the LPARAM in this struct instead.
    struct Search {
        const wchar_t* ClassName;
        std::vector<HWND> Found;
    } search{className, {}};
    // The enumeration also visits children of children, such as windows inside the list view, so
    // the class name is what picks out the wanted ones.
    EnumChildWindows(
        owner,
        [](HWND child, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            if (ClassOf(child) == search.ClassName)
                search.Found.push_back(child);
            // Returning FALSE would end the enumeration at this child.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    // Windows are enumerated in stacking order, not by position, so they are sorted by their left
    // edge to match the captions from left to right.
    std::sort(search.Found.begin(), search.Found.end(),
              [](HWND a, HWND b) { return EdgesOf(a)[0] < EdgesOf(b)[0]; });
    return search.Found;
}

// What one view is expected to show. Captions and Gaps run in parallel from left to right and must
// have the same length.
struct ViewCase {
    int View;
    std::vector<std::wstring> Captions;
    // The distance of each button from the one left of it.
    std::vector<long> Gaps;
    // Whether the leftmost button can be pressed right after the window is attached, with no rows
    // in it yet.
    bool FirstEnabled;
};

// The first gap is 0 because that button starts at the window's left edge. Neighbours are 4 pixels
// apart, and the 8 before Silence sets the silencing pair off from the acknowledging pair.
const ViewCase ViewCases[] = {
    {TAlarm::SummaryView, {L"Acknowledge", L"Acknowledge All"}, {0, 4}, true},
    {TAlarm::HistoryView, {L"Clear"}, {0}, false},
    {TAlarm::DetailedView,
     {L"Acknowledge", L"Acknowledge All", L"Silence", L"UnSilence"},
     {0, 4, 8, 4},
     true},
};

// The controls are shown children of the owner: the view's buttons in a
// row along the bottom of the rectangle, each wider than its margins, and
// the list view over the rest but 16 pixels until it is first laid out.
// Deleting the alarm window leaves the owner without children.
TEST_F(AlarmControls, EachViewHasItsButtonsUnderTheListView)
{
    for (const ViewCase& c : ViewCases) {
        auto alarm = std::make_unique<TAlarm>(nullptr, 10, 20, 310, 170, 1);
        alarm->SetView(c.View);
        alarm->AttachToWindow(&Owner);
        const HWND list = alarm->GetListView();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ClassOf(list), L"SysListView32");
        EXPECT_EQ(GetParent(list), Owner.GetHandle());
        EXPECT_TRUE(IsWindowVisible(list));
        // The bottom is 170 - 16 = 154, while the buttons start at 140, so the two overlap by 14
        // pixels until the first layout.
        EXPECT_EQ(EdgesOf(list), (std::array<long, 4>{10, 20, 310, 154}));

        const std::vector<HWND> buttons = ChildrenOf(Owner.GetHandle(), L"Button");
        // This has to stop the test on failure, since the loop below uses the button's index for
        // the captions and gaps too.
        ASSERT_EQ(buttons.size(), c.Captions.size()) << "view " << c.View;
        // Carries the right edge of the previous button, starting at the window's left edge of 10.
        // Button widths are not fixed here, so each position is expected relative to the button
        // before it.
        long right = 10;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const std::array<long, 4> edges = EdgesOf(buttons[i]);
            EXPECT_EQ(WideTextOf(buttons[i]), c.Captions[i]);
            EXPECT_TRUE(IsWindowVisible(buttons[i]));
            EXPECT_EQ(edges[0], right + c.Gaps[i]) << WideTextOf(buttons[i]);
            EXPECT_GT(edges[2] - edges[0], 20) << WideTextOf(buttons[i]);
            EXPECT_EQ(edges[1], 140);
            EXPECT_EQ(edges[3], 170);
            right = edges[2];
        }
        EXPECT_EQ(IsWindowEnabled(buttons.front()) != FALSE, c.FirstEnabled);
        // Each view must leave the owner empty, or the next round would count these buttons among
        // its own.
        alarm.reset();
        EXPECT_EQ(GetWindow(Owner.GetHandle(), GW_CHILD), nullptr) << "view " << c.View;
    }
}

// The controls are made once however often they are created, and are gone
// when destroyed. A copy has none, nor has an alarm window without an
// owner.
TEST_F(AlarmControls, AreMadeOnceAndDestroyed)
{
    TAlarm alarm(nullptr, 10, 20, 160, 90, 1);
    // Without an owner there is nothing to put controls on, so the call does nothing and the later
    // attach still makes them.
    alarm.CreateControls();
    EXPECT_EQ(alarm.GetListView(), nullptr);
    alarm.AttachToWindow(&Owner);
    const HWND list = alarm.GetListView();
    const std::vector<HWND> buttons = ChildrenOf(Owner.GetHandle(), L"Button");
    // The controls exist already, so the handles of the list and of the buttons must stay the
    // same; new ones would leave a second set on the owner.
    alarm.CreateControls();
    EXPECT_EQ(alarm.GetListView(), list);
    EXPECT_EQ(ChildrenOf(Owner.GetHandle(), L"Button"), buttons);
    // The source has live controls at this moment, so this shows that cloning does not carry the
    // handles over.
    EXPECT_EQ(CloneOf(alarm)->GetListView(), nullptr);

    alarm.DestroyControls();
    EXPECT_EQ(alarm.GetListView(), nullptr);
    EXPECT_EQ(GetWindow(Owner.GetHandle(), GW_CHILD), nullptr);
    // Destroying the controls does not detach the window from its owner, so they can be made again
    // without another attach.
    alarm.CreateControls();
    EXPECT_TRUE(IsWindow(alarm.GetListView()));
    EXPECT_EQ(ChildrenOf(Owner.GetHandle(), L"Button").size(), buttons.size());
}

} // namespace
