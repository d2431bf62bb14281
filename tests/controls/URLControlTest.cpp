// The URL control: identity, copies, navigation enabling, the report, that
// drawing paints nothing, and its record at each version that changed it,
// with the window id kept when no window matched it and damaged records
// refused.

#include "controls/URLControl.h"

#include "foundation/text/IndexBitSet.h"
#include "foundation/text/ReportBuffer.h"
#include "graphics/port/Port.h"
#include "shapes/PictureTestWindow.h"

#include "support/BufferText.h"
#include "support/CanvasWindow.h"
#include "support/FileVersionFixtures.h"
#include "support/MemoryCanvas.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// Enabled, the second option bit and the blink phase: the first option bit
// is cleared.
constexpr std::uint32_t ControlFlags = 0x6001;

// The rectangle base part of a control with shared tools: the base-part
// version, the graphic part with the corners, object id 9, no attributes,
// no hint and, from "A8.6i", opacity 255; then null pen and brush.
Bytes UrlRectanglePart(bool withOpacity)
{
    const Bytes corners = Concat({Word32(10), Word32(20), Word32(90), Word32(50)});
    const Bytes graphic = Concat({Word32(1), Word32(1), corners, Word32(0), corners, NullPointer,
                                  Word32(ControlFlags), Word32(9), Word32(0), Word32(0), Word32(0),
                                  NullPointer, withOpacity ? Word32(255) : Bytes{}});
    return Concat({Word32(1), graphic, NullPointer, NullPointer});
}

// An 8-bit string record of capacity 16; its count is one byte before
// "A8.6a".
Bytes UrlRecord(const std::string& text, bool wideCount)
{
    Bytes buffer(16, 0);
    std::copy(text.begin(), text.end(), buffer.begin());
    return Record("TVantikString", Concat({wideCount ? Word32(16) : Bytes{16}, buffer}));
}

Bytes TextRecord(const std::wstring& text) { return Record("TVantikStringW", WideText(text)); }

// What a file of some version holds of a control in window 7 with URL
// "http://plant/", value 0x01020304, flag 1 and text "Page".
struct Layout {
    bool Opacity;
    bool Url;
    bool WideCount;
    bool Value;
    bool Text;
};

Bytes ControlRecord(const Layout& layout)
{
    return Record("TURLControl",
                  Concat({UrlRectanglePart(layout.Opacity), Word32(7),
                          layout.Url ? UrlRecord("http://plant/", layout.WideCount) : Bytes{},
                          layout.Value ? Concat({Word32(0x01020304), {1}}) : Bytes{},
                          layout.Text ? TextRecord(L"Page") : Bytes{}}));
}

const Layout Current = {true, true, true, true, true};

Bytes AsPointer(const Bytes& record) { return Concat({Prefix, {owl::ptObject}, record}); }

// Reads one control by pointer; a sentinel byte behind it shows that the
// record was read to its end and no further.
std::unique_ptr<TURLControl> ReadControl(const Bytes& pointer)
{
    ReadingStream in(Concat({pointer, {0x99}}));
    TGraphic* read = nullptr;
    in.Stream() >> read;
    std::unique_ptr<TGraphic> owned(read);
    EXPECT_TRUE(in.Stream().Good());
    EXPECT_EQ(in.Stream().ReadByte(), 0x99);
    if (owned == nullptr || owned->IsA() != TypeId::TURLControl)
        return nullptr;
    return std::unique_ptr<TURLControl>(static_cast<TURLControl*>(owned.release()));
}

Bytes WrittenControl(const TURLControl& control)
{
    return Written([&](owl::opstream& os) { os << static_cast<const TGraphic&>(control); });
}

std::wstring Text(const TURLControl& control)
{
    return control.GetText() != nullptr ? control.GetText() : L"";
}

using URLControlStream = CurrentFileVersionFixture;

TEST(URLControl, IdentityAndOptionBits)
{
    const TURLControl control(nullptr, 0, 0, 10, 10, 1);
    EXPECT_EQ(control.IsA(), 11067);
    EXPECT_STREQ(control.NameOf(), "TURLControl");
    EXPECT_STREQ(control.GetTypeLabel(), "URLControl");
    EXPECT_EQ(control.CanRotate(), 0);
    EXPECT_EQ(control.AcceptsDynamicAttributes(), 0);
    EXPECT_EQ(control.TestFlags(TGraphic::OptionFlag1), 0);
    EXPECT_EQ(control.TestFlags(TGraphic::OptionFlag2), 1);
    EXPECT_STREQ(control.GetURL(), "");
    EXPECT_EQ(Text(control), L"");

    TIndexBitSet engineKinds(14, 0);
    engineKinds.SetAll();
    control.GetEngineAttributeKinds(engineKinds);
    EXPECT_TRUE(engineKinds.IsEmpty());
    TIndexBitSet operatorKinds(12, 0);
    operatorKinds.SetAll();
    control.GetOperatorAttributeKinds(operatorKinds);
    EXPECT_TRUE(operatorKinds.IsEmpty());
}

TEST(URLControl, DrawingPaintsNothing)
{
    TURLControl control(nullptr, 10, 20, 90, 50, 0);
    control.SetURL("http://plant/");
    MemoryCanvas canvas(100, 60);
    CanvasWindow window(canvas.Context());
    TPort port;
    ASSERT_EQ(port.AttachWindow(&window), 1);
    control.Draw(&port);
    port.DetachWindow();
    EXPECT_EQ(canvas.Count({0, 0, 100, 60}, RGB(255, 255, 255)), 100 * 60);
}

// The report ends with the URL line; the graphic's lines show no tools.
TEST(URLControl, ReportAppendsTheUrl)
{
    gReportBuffer = std::make_unique<THugeBufferW>(4096, 0.05f);
    TURLControl control(nullptr, 10, 20, 90, 50, 1);
    control.SetURL("http://plant/a b");
    control.WriteReport();
    EXPECT_EQ(TextOf(*gReportBuffer),
              L"\r\n\tURLControl\r\n\t==========\r\n"
              L"X = 10\tY = 20\tWidth = 80\tHeight = 30\r\n"
              L"URL                           : http://plant/a b\r\n");
    DeleteReportBuffer();
}

// Back for command 100, forward for any other id; without controls nothing
// happens.
TEST(URLControl, NavigationEnabling)
{
    struct Case {
        int Command;
        bool BackEnabled;
        bool ForwardEnabled;
    };
    const Case cases[] = {{100, false, true}, {101, true, false}, {7, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command);
        const HWND back = CreateWindowExA(0, "BUTTON", "<<", WS_POPUP, 0, 0, 10, 10, nullptr,
                                          nullptr, nullptr, nullptr);
        const HWND forward = CreateWindowExA(0, "BUTTON", ">>", WS_POPUP, 0, 0, 10, 10, nullptr,
                                             nullptr, nullptr, nullptr);
        TURLControl control(nullptr, 0, 0, 10, 10, 1);
        control.EnableNavigation(c.Command, false);
        control.SetNavigationControls(back, forward);
        control.EnableNavigation(c.Command, false);
        EXPECT_EQ(IsWindowEnabled(back) != FALSE, c.BackEnabled);
        EXPECT_EQ(IsWindowEnabled(forward) != FALSE, c.ForwardEnabled);
        control.EnableNavigation(c.Command, true);
        EXPECT_TRUE(IsWindowEnabled(back));
        EXPECT_TRUE(IsWindowEnabled(forward));
        DestroyWindow(back);
        DestroyWindow(forward);
    }
}

TEST(URLControl, RefreshThreadEndsAtOnce)
{
    TURLControl control(nullptr, 0, 0, 10, 10, 1);
    TURLControlRefreshThread thread(&control);
    EXPECT_EQ(thread.GetControl(), &control);
    ASSERT_NE(thread.Start(), nullptr);
    ASSERT_EQ(thread.WaitForExit(5000), WAIT_OBJECT_0);
    DWORD code = 1;
    ASSERT_TRUE(GetExitCodeThread(thread.GetHandle(), &code));
    EXPECT_EQ(code, 0u);
}

// A control written by this program reads back whole, and writes the same
// bytes again: with no window of id 7 open, the id read is written back.
TEST_F(URLControlStream, WrittenAndReadBackWithTheWindowIdKept)
{
    const Bytes record = ControlRecord(Current);
    const std::unique_ptr<TURLControl> read = ReadControl(AsPointer(record));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetOwnerWindow(), nullptr);
    EXPECT_EQ(read->GetOwnerWindowId(), 7);
    EXPECT_STREQ(read->GetURL(), "http://plant/");
    EXPECT_EQ(read->GetValue(), 0x01020304);
    EXPECT_EQ(read->GetFlag(), 1);
    EXPECT_EQ(Text(*read), L"Page");
    EXPECT_EQ(Hex(WrittenControl(*read)), Hex(Concat({Prefix, record})));

    // A new control of the window writes the window's id, an empty URL and
    // text, value 0 and flag 0.
    picture_test::TestDrawWindow window(40, 40, 7);
    TURLControl made(&window, 10, 20, 90, 50, 1);
    made.SetObjectId(9);
    made.SetURL("http://plant/");
    const Bytes empty = Record("TURLControl",
                               Concat({UrlRectanglePart(true),
                                       Word32(7),
                                       UrlRecord("http://plant/", true),
                                       Word32(0),
                                       {0},
                                       TextRecord(L"")}));
    EXPECT_EQ(Hex(WrittenControl(made)), Hex(Concat({Prefix, empty})));
}

TEST_F(URLControlStream, OwnerIsTheOpenWindowOfTheId)
{
    picture_test::TestDrawWindow window(40, 40, 7);
    picture_test::OpenDrawWindows open{&window};
    const std::unique_ptr<TURLControl> read = ReadControl(AsPointer(ControlRecord(Current)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetOwnerWindow(), &window);
}

// Files of the A8 line got the URL with "A8.3n" and the value and flag
// with "A8.6a"; files of the A9 line with "A9.3n" and "A9.6a". The text
// came with "A8.6i". A field a file lacks keeps its default.
TEST_F(URLControlStream, FieldsOfEachVersion)
{
    struct Case {
        const char* Version;
        Layout Holds;
    };
    const Case cases[] = {
        {"A8.4b", {false, true, false, false, false}}, {"A8.6i", {true, true, true, true, true}},
        {"A9.0a", {true, false, true, false, true}},   {"A9.3n", {true, true, true, false, true}},
        {"A9.6a", {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        const std::unique_ptr<TURLControl> read = ReadControl(AsPointer(ControlRecord(c.Holds)));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetOwnerWindowId(), 7);
        EXPECT_STREQ(read->GetURL(), c.Holds.Url ? "http://plant/" : "");
        EXPECT_EQ(read->GetValue(), c.Holds.Value ? 0x01020304 : 0);
        EXPECT_EQ(read->GetFlag(), c.Holds.Value ? 1 : 0);
        EXPECT_EQ(Text(*read), c.Holds.Text ? L"Page" : L"");
        EXPECT_EQ(read->GetOpacity(), 255);
    }
}

// A copy writes the same record: owner id, URL, value, flag and text.
TEST_F(URLControlStream, CloneAndAssignCopyEveryField)
{
    const Bytes record = ControlRecord(Current);
    const std::unique_ptr<TURLControl> read = ReadControl(AsPointer(record));
    ASSERT_NE(read, nullptr);
    const std::unique_ptr<TGraphic> copy(read->Clone());
    ASSERT_EQ(copy->IsA(), TypeId::TURLControl);
    EXPECT_EQ(Hex(WrittenControl(static_cast<const TURLControl&>(*copy))),
              Hex(Concat({Prefix, record})));

    // The text of a source without one is emptied.
    TURLControl empty(nullptr, 0, 0, 5, 5, 1);
    read->Assign(empty);
    EXPECT_EQ(Text(*read), L"");
    EXPECT_STREQ(read->GetURL(), "");
    EXPECT_EQ(read->GetOwnerWindowId(), 0);
    EXPECT_EQ(read->GetValue(), 0);
}

TEST_F(URLControlStream, DamagedRecordsAreRefused)
{
    ExpectEveryCutFails<TGraphic>(AsPointer(ControlRecord(Current)));

    // Lengths far beyond the record build nothing.
    const Bytes hugeUrl =
        Record("TURLControl",
               Concat({UrlRectanglePart(true), Word32(7), RecordOpening("TVantikString"),
                       Word32(0x7FFFFFFF), Bytes(16, 'a')}));
    EXPECT_EQ(ReadDamagedPointer<TGraphic>(AsPointer(hugeUrl)), nullptr);
    const Bytes hugeText = Record("TURLControl",
                                  Concat({UrlRectanglePart(true),
                                          Word32(7),
                                          UrlRecord("http://plant/", true),
                                          Word32(0),
                                          {0},
                                          RecordOpening("TVantikStringW"),
                                          Word32(0x7FFFFFFE),
                                          WideText(L"Page")}));
    EXPECT_EQ(ReadDamagedPointer<TGraphic>(AsPointer(hugeText)), nullptr);
}

} // namespace
