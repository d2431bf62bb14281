// Copy and paste through the real clipboard. A hidden window of the test's
// own owns the clipboard, and every test holds the shared clipboard lock,
// so test processes running side by side never see each other's data.

#include "dynattr/DrawWindowSet.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/Clipboard.h"
#include "graphics/port/Port.h"
#include "graphics/port/PortOutputs.h"
#include "graphics/port/StartupDisplay.h"
#include "owl/Window.h"
#include "shapes/Chosen.h"
#include "shapes/MMIBitmap.h"
#include "shapes/Metafile.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/FileVersionFixtures.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/SharedStateLock.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// A hidden window of the test's own, a window output of the port and the
// draw window of the pictures pasted into it.
class ClipboardWindow : public owl::TWindow, public TPortWindow, public TDrawWindowRef {
  public:
    ClipboardWindow() : TWindow(nullptr, "Clipboard test window")
    {
        Attr().Style = WS_POPUP;
        Attr().W = 120;
        Attr().H = 80;
        EXPECT_TRUE(Create());
    }

    HWND GetHandle() const override { return TWindow::GetHandle(); }
    HDC GetWindowDC() override { return ::GetDC(GetHandle()); }
    void ReleaseWindowDC(HDC dc) override { ::ReleaseDC(GetHandle(), dc); }
    void GetClientMathRect(TMathRect* out) override { out->SetCorners(0, 0, 120, 80); }
    void SetPort(TPort*) override {}
    void Paint(TPort*, TMathRect*) override {}
    owl::TScroller* GetScroller() const override { return nullptr; }
    int GetWindowId() const override { return 1; }
    HWND GetWindowHandle() const override { return GetHandle(); }
    std::string GetWindowTitle() const override { return {}; }
    void SetMenuCommandFlag(int) override {}
    void SetModified() override { ++Modified; }

    int Modified = 0;
};

class Clipboard : public CurrentFileVersionFixture {
  protected:
    Clipboard() { EXPECT_EQ(Port.AttachWindow(&Window), 1); }
    ~Clipboard() override { Port.DetachWindow(); }

    // Replaces what the clipboard holds by one block of the format.
    void Put(UINT format, const Bytes& data)
    {
        ASSERT_TRUE(OpenClipboard(Window.GetHandle()));
        EmptyClipboard();
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, data.size());
        std::memcpy(GlobalLock(block), data.data(), data.size());
        GlobalUnlock(block);
        EXPECT_NE(SetClipboardData(format, block), nullptr);
        CloseClipboard();
    }
    void PutText(const std::wstring& text)
    {
        const auto* units = reinterpret_cast<const std::uint8_t*>(text.c_str());
        Put(CF_UNICODETEXT, Bytes(units, units + (text.size() + 1) * sizeof(wchar_t)));
    }
    // The bytes of the clipboard's block of the format; empty without one.
    Bytes Get(UINT format)
    {
        Bytes bytes;
        EXPECT_TRUE(OpenClipboard(Window.GetHandle()));
        if (const HANDLE block = GetClipboardData(format); block != nullptr) {
            const auto* data = static_cast<const std::uint8_t*>(GlobalLock(block));
            bytes.assign(data, data + GlobalSize(block));
            GlobalUnlock(block);
        }
        CloseClipboard();
        return bytes;
    }
    std::wstring GetText()
    {
        const Bytes bytes = Get(CF_UNICODETEXT);
        const auto* units = reinterpret_cast<const wchar_t*>(bytes.data());
        return bytes.empty() ? L"" : std::wstring(units, wcsnlen(units, bytes.size() / 2));
    }

    // The object data a copy of the group writes: 4 reserved bytes, then
    // the stream of the header, the port's space and the group.
    Bytes ObjectData(const TPicture& group)
    {
        const Bytes stream = Written([&](owl::opstream& os) {
            WriteClipboardHeader(os);
            os << Port.GetGraphSpace() << static_cast<const TGraphic*>(&group);
        });
        return Concat({Bytes(4, 0), stream});
    }

    // The clipboard is every program's: no other test uses it meanwhile.
    SharedStateLock ClipboardLock{"Clipboard"};
    ClipboardWindow Window;
    TPort Port;
};

void SetGrid(TGraphSpace& space, int step)
{
    const TMMIPoint grid(step, step);
    space.SetGrid(&grid);
}

// A group of labels, each with its own text.
std::unique_ptr<TPicture> LabelGroup(std::initializer_list<const wchar_t*> texts)
{
    auto group = std::make_unique<TPicture>(1);
    int y = 0;
    for (const wchar_t* text : texts) {
        group->Add(new TMMILabel(5, y, text, 0));
        y += 20;
    }
    return group;
}

TEST_F(Clipboard, CopiedObjectDataIsTheStreamBehindFourReservedBytes)
{
    const auto group = LabelGroup({L"Pump", L"Valve"});
    // The data is written before the picture for other programs measures
    // the labels.
    const Bytes expected = ObjectData(*group);
    Port.CopyToClipboard(group.get());
    const Bytes block = Get(ClipboardObjectFormat());
    ASSERT_GE(block.size(), expected.size());
    const Bytes head = {0x3A, 0x01, 0x01, 0x00, 0x00, 'O',  'G',  'C',  '_',  'F',  'I', 'L',
                        'E',  0x00, 0x00, 0x10, 0x01, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00};
    EXPECT_EQ(Hex(Bytes(block.begin() + 4, block.begin() + 4 + head.size())), Hex(head));
    EXPECT_EQ(Hex(Bytes(block.begin() + 4, block.begin() + long(expected.size()))),
              Hex(Bytes(expected.begin() + 4, expected.end())));
    EXPECT_EQ(GetText(), L"PumpValve");
    EXPECT_FALSE(Get(CF_BITMAP).empty() && Get(CF_DIB).empty()) << "a picture for other programs";
}

TEST_F(Clipboard, CopyAndPasteRoundTrip)
{
    const auto group = LabelGroup({L"Pump", L"Valve"});
    SetGrid(*Port.GetGraphSpace(), 7);
    Port.CopyToClipboard(group.get());

    SetFileVersion("A8.2b");
    TGraphSpace space(guPixels, 1);
    TPicture target(1);
    ASSERT_EQ(Port.PasteFromClipboard(&space, &target), 1);
    ASSERT_EQ(target.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto* label = dynamic_cast<TMMILabel*>(target.At(i));
        ASSERT_NE(label, nullptr);
        EXPECT_STREQ(label->GetWideText(), i == 0 ? L"Pump" : L"Valve");
        EXPECT_EQ(label->Top(), 20 * i);
        EXPECT_FALSE(label->NeedsMeasure()) << "measured on the display before it was added";
    }
    EXPECT_EQ(space.GetGrid().X, 7) << "the space the graphics were made in";
    EXPECT_STREQ(CurrentFileVersion->GetText(), "A8.10a");
}

// Foreign or broken object data pastes nothing and is not passed over for
// the text that is there as well; the port itself shows no message.
TEST_F(Clipboard, ObjectDataThatCannotBeReadPastesNothing)
{
    SetGrid(*Port.GetGraphSpace(), 5);
    const auto group = LabelGroup({L"Pump"});
    const Bytes good = ObjectData(*group);
    Bytes version271 = good;
    version271[4 + 5 + 10] = 0x0F;
    Bytes foreign = Concat({Bytes(4, 0), Written([&](owl::opstream& os) {
                                WriteClipboardHeader(os);
                                os << Port.GetGraphSpace();
                            }),
                            NewRecord("TNoSuchGroup", Word32(0))});
    struct Case {
        const char* what;
        Bytes block;
        bool refused;
    };
    const Case cases[] = {
        {"version 271", version271, true},
        {"unregistered class", foreign, true},
        {"truncated", Bytes(good.begin(), good.end() - 12), true},
        {"shorter than the reserved bytes", Bytes(3, 0), true},
        {"good", good, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(ClipboardObjectFormat(), c.block);
        TGraphSpace space(guPixels, 1);
        SetGrid(space, 3);
        TPicture target(1);
        const MessageBoxRecorder boxes;
        EXPECT_EQ(Port.PasteFromClipboard(&space, &target), c.refused ? 0 : 1);
        EXPECT_EQ(target.GetCount(), c.refused ? 0 : 1);
        EXPECT_EQ(space.GetGrid().X, c.refused ? 3 : 5);
        EXPECT_TRUE(boxes.Calls().empty()) << "the draw window tells the user";
    }
}

// The text of a group, or of a selection referring to a window's labels:
// its members' texts joined, counted in 32 bits, whole also in 8 bits and
// on the clipboard.
TEST_F(Clipboard, TextOfGroupsOfLabels)
{
    struct Case {
        const char* what;
        std::vector<std::wstring> texts;
        bool selection;
    };
    const Case cases[] = {
        {"two small labels", {L"ab", L"cd"}, false},
        {"80,000 characters of labels",
         {std::wstring(40000, L'a'), std::wstring(40000, L'b')},
         false},
        {"a selection of 90,000 characters",
         {std::wstring(45000, L'c'), std::wstring(45000, L'd')},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPicture window(1);
        TChosen selection(1);
        std::wstring expected;
        for (const std::wstring& text : c.texts) {
            window.Add(new TMMILabel(5, 20 * window.GetCount(), text.c_str(), 0));
            selection.Add(window.Last());
            expected += text;
        }
        TPicture& group = c.selection ? selection : window;

        ASSERT_EQ(group.GetTextLength(), int(expected.size()));
        std::string narrow(expected.size() + 1, 'x');
        group.GetText(narrow.data(), unsigned(narrow.size()));
        EXPECT_EQ(narrow.c_str(), Narrow(expected));
        std::wstring wide(expected.size() + 1, L'x');
        wide[0] = L'\0';
        group.GetTextW(wide.data(), unsigned(expected.size()));
        EXPECT_EQ(wide.c_str(), expected);

        Port.CopyToClipboard(&group);
        EXPECT_EQ(GetText(), expected);
    }
}

TEST_F(Clipboard, GraphicsWithoutTextPlaceOnlyTheTerminatingNul)
{
    TPicture group(1);
    group.Add(new TMMIBitmap(0, 0, 10, 10, 1));
    Port.CopyToClipboard(&group);
    const Bytes text = Get(CF_UNICODETEXT);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text[0] | text[1], 0);
}

// A graphic of a class without a stream record cannot travel as object
// data; its text still does.
// A rectangle of a class that has no stream record.
class ClipboardUnrecordedShape : public TRectangle {
  public:
    using TRectangle::TRectangle;
};

TEST_F(Clipboard, GraphicsWithoutAStreamRecordCopyOnlyTheirPictureAndText)
{
    PutText(L"before");
    auto group = LabelGroup({L"Plots"});
    group->Add(new ClipboardUnrecordedShape(0, 40, 30, 60, 1));
    Port.CopyToClipboard(group.get());
    EXPECT_TRUE(Get(ClipboardObjectFormat()).empty());
    EXPECT_EQ(GetText(), L"Plots");
}

TEST_F(Clipboard, CopyFromABitmapOrPrinterOutputPlacesNothing)
{
    PutText(L"before");
    TMMIBitmap canvas(0, 0, 20, 20, 1);
    TPort port;
    ASSERT_EQ(port.AttachBitmap(&canvas), 1);
    const auto group = LabelGroup({L"Pump"});
    port.CopyToClipboard(group.get());
    port.DetachBitmap();
    EXPECT_EQ(GetText(), L"before");
    EXPECT_TRUE(Get(ClipboardObjectFormat()).empty());
}

// Lines of text become labels at the template's place, each a text height
// and a sixth below the one before, in the port's space.
TEST_F(Clipboard, UnicodeTextPastesOneLabelPerLine)
{
    PutText(L"first\r\nsecond");
    TTextPen pen(nullptr, nullptr);
    pen.SetHeight(12);
    Port.SetTextPen(&pen);
    SetGrid(*Port.GetGraphSpace(), 5);
    TGraphSpace space(guPixels, 1);
    TPicture target(1);
    ASSERT_EQ(Port.PasteFromClipboard(&space, &target), 1);
    ASSERT_EQ(target.GetCount(), 2);
    const auto* first = dynamic_cast<TMMILabel*>(target.At(0));
    const auto* second = dynamic_cast<TMMILabel*>(target.At(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first->GetWideText(), L"first");
    EXPECT_STREQ(second->GetWideText(), L"second");
    EXPECT_EQ(first->Left(), 0);
    EXPECT_EQ(first->Top(), 0);
    EXPECT_EQ(second->Left(), 0);
    EXPECT_EQ(second->Top(), 14);
    EXPECT_FALSE(second->NeedsMeasure());
    EXPECT_EQ(space.GetGrid().X, 5) << "the port's own space";

    PutText(L"");
    TPicture empty(1);
    EXPECT_EQ(Port.PasteFromClipboard(&space, &empty), 0);
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST_F(Clipboard, EightBitTextGoesToALabel)
{
    Put(CF_TEXT, Bytes{'C', 'a', 'f', 0xE9, 0});
    TMMILabel label(0, 0, L"", 0);
    ASSERT_EQ(Port.PasteText(&label), 1);
    EXPECT_STREQ(label.GetWideText(), L"Caf\u00e9");
}

TEST_F(Clipboard, BitmapPastesAsABitmapGraphic)
{
    const HDC screen = ::GetDC(nullptr);
    const HBITMAP picture = CreateCompatibleBitmap(screen, 12, 7);
    ::ReleaseDC(nullptr, screen);
    ASSERT_TRUE(OpenClipboard(Window.GetHandle()));
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, picture);
    CloseClipboard();

    TMMIBitmap bitmap(0, 0, 0, 0, 1);
    ASSERT_EQ(Port.PasteBitmap(&bitmap), 1);
    EXPECT_TRUE(bitmap.HasImage());
    EXPECT_EQ(bitmap.GetPixelWidth(), 12);
    EXPECT_EQ(bitmap.GetPixelHeight(), 7);

    TGraphSpace space(guPixels, 1);
    TPicture target(1);
    ASSERT_EQ(Port.PasteFromClipboard(&space, &target), 1);
    ASSERT_EQ(target.GetCount(), 1);
    EXPECT_EQ(target.At(0)->IsA(), TypeId::TMMIBitmap);
}

// A metafile picture of another program becomes a metafile graphic for the
// port's window.
TEST_F(Clipboard, MetafilePicturePastesAsAMetafileGraphic)
{
    const HDC recorder = CreateMetaFileA(nullptr);
    Rectangle(recorder, 0, 0, 50, 30);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(block));
    *picture = {MM_ANISOTROPIC, 1000, 600, CloseMetaFile(recorder)};
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(Window.GetHandle()));
    EmptyClipboard();
    SetClipboardData(CF_METAFILEPICT, block);
    CloseClipboard();

    TGraphSpace space(guPixels, 1);
    TPicture target(1);
    ASSERT_EQ(Port.PasteFromClipboard(&space, &target), 1);
    ASSERT_EQ(target.GetCount(), 1);
    const auto* metafile = dynamic_cast<TMetafile*>(target.At(0));
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(metafile->GetHolder()->Window, static_cast<TDrawWindowRef*>(&Window));
    EXPECT_EQ(Window.Modified, 1);
    EXPECT_NE(metafile->GetHandle(), nullptr);
}

} // namespace
