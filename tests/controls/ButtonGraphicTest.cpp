// The push button's record (golden bytes at each form, the owner found by its
// window id or the id kept, damaged records), its report, its attribute
// kinds, copies, caption replacement, the font dialog and the control's
// placement after scrolling.

#include "controls/ButtonGraphic.h"

#include "dynattr/DrawWindowSet.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/ReportBuffer.h"
#include "owl/ChooseFontDialog.h"
#include "owl/FrameWindow.h"
#include "owl/Scroller.h"

#include "support/BufferText.h"
#include "support/CommonDialogRecorder.h"
#include "support/FileVersionFixtures.h"
#include "support/HostedControls.h"
#include "support/KitDrawWindow.h"
#include "support/ScopedSingleton.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// A draw window of the project, with its id.
class OwnerWindow : public KitDrawWindow {
  public:
    explicit OwnerWindow(int id) : KitDrawWindow("Button owner", id) {}
};

// The test's own windows stand as the open project's.
class OpenOwners : public TDrawWindowSet {
  public:
    // The set borrows its windows, so they must outlive it; the test declares them first. Windows
    // is built before Published is handed the set, and because members are destroyed in reverse
    // order the list also outlives Published.
    explicit OpenOwners(std::initializer_list<OwnerWindow*> windows)
        : Windows(windows), Published(*this)
    {}

    // A linear search in which the first window with the id wins. An id that none of the windows
    // has gives nullptr.
    TDrawWindowRef* FindById(int id) const override
    {
        for (OwnerWindow* window : Windows)
            if (window->GetWindowId() == id)
                return window;
        return nullptr;
    }
    void ForEach(TDrawWindowAction action, void* user) const override
    {
        for (OwnerWindow* window : Windows)
            action(window, user);
    }

  private:
    std::vector<OwnerWindow*> Windows;
    ScopedSingleton<TDrawWindowSet, &ProjectDrawWindows, &SetProjectDrawWindows> Published;
};

// The helper makes the face italic. The report test relies on that and on the height, since it
// expects "Italic: Yes" and "Font Size: -13".
LOGFONTA BoldArial() { return ItalicArial(-13, FW_BOLD, ANSI_CHARSET); }

// The rectangle part of a button at (1, 2)-(30, 40) with id 9, in the form
// of the current file version: a button's flags lack option bit 0x1000.
Bytes RectanglePart()
{
    // The form is picked at the moment of the call: with a file version older than "A8.6i" the
    // last argument is false. Expected bytes must therefore be built while the version they belong
    // to is set.
    return HostedRectanglePart({1, 2, 30, 40}, 0x6001, CompareFileVersion("A8.6i") != fvOlder);
}

Bytes ButtonRecord(const Bytes& fields)
{
    // The fields follow the rectangle part in a fixed order: the owner window's id, the caption,
    // then a font flag, with the font's bytes behind it when the flag is 1.
    return Concat({Prefix, Record("TButtonGraphic", Concat({RectanglePart(), fields}))});
}

Bytes WrittenButton(const TButtonGraphic& button)
{
    // Streams the button as an object rather than through a pointer, so the result compares with a
    // plain record that has no pointer tag in front of it.
    return testing_support::Written([&](owl::opstream& os) { os << button; });
}

// The corners and the id 9 have to agree with RectanglePart, because both are part of the golden
// bytes. A change here needs the same change there.
std::unique_ptr<TButtonGraphic> NewButton(owl::TWindow* owner)
{
    auto button = std::make_unique<TButtonGraphic>(owner, 1, 2, 30, 40, 1);
    button->SetObjectId(9);
    return button;
}

using ButtonStream = CurrentFileVersionFixture;

// Each case uses one set of bytes three times: a button built by hand must write them, an empty
// button must read them, and that second button must write them again.
TEST_F(ButtonStream, GoldenRecordsFindTheirOwnerAndReadBackTheSame)
{
    // Window 11 comes ahead of window 12 in the set, so a lookup that merely took the first window
    // would fail the owner check.
    OwnerWindow other(11);
    OwnerWindow owner(12);
    const OpenOwners open{&other, &owner};
    struct Case {
        const char* Name;
        const wchar_t* Caption;
        bool Font;
        Bytes Fields;
        const wchar_t* ReadCaption;
    };
    // A null caption is written as a zero count, the same as an empty one, so the record cannot
    // tell them apart and the first case reads back as an empty string instead of null.
    const Case cases[] = {
        {"null caption", nullptr, false, Concat({Word32(12), Word32(0), Word32(0)}), L""},
        {"caption", L"Start", false, Concat({Word32(12), WideText(L"Start"), Word32(0)}),
         L"Start"},
        {"caption and font", L"\u00C4nd", true,
         Concat({Word32(12), WideText(L"\u00C4nd"), Word32(1), FontBytes(BoldArial())}),
         L"\u00C4nd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto button = NewButton(&owner);
        button->SetText(c.Caption);
        if (c.Font) {
            // The recorder answers the dialog in place of a user: it puts the font into the
            // dialog's data and returns IDOK. Its scope ends with this block, right after the one
            // call that needs it.
            CommonDialogRecorder<owl::TChooseFontDialog> chooser([](auto& data) {
                data.LogFont = BoldArial();
                return IDOK;
            });
            button->ChooseButtonFont();
        }
        const Bytes record = ButtonRecord(c.Fields);
        EXPECT_EQ(Hex(WrittenButton(*button)), Hex(record));

        TButtonGraphic read(owl::streamableInit);
        ASSERT_EQ(ReadInto(read, record), owl::pstream::goodbit);
        // The record holds just the number 12; the pointer comes from looking that id up among the
        // open windows.
        EXPECT_EQ(read.GetOwnerWindow(), &owner);
        ASSERT_NE(read.GetText(), nullptr);
        EXPECT_STREQ(read.GetText(), c.ReadCaption);
        // This layout has a wide caption and no 8-bit string object, so nothing is there to keep.
        EXPECT_EQ(read.GetTextA(), nullptr);
        EXPECT_EQ(read.GetFont() != nullptr, c.Font);
        // Reading restores the data but makes no control, even though the owner window was found.
        EXPECT_EQ(read.GetControlHandle(), nullptr);
        EXPECT_EQ(Hex(WrittenButton(read)), Hex(record));
    }
}

// Older files hold the caption as an 8-bit string object; it is kept, and
// the caption is its text in UTF-16. Written again, only the wide caption
// goes out.
TEST_F(ButtonStream, OlderFilesHoldAnAnsiCaption)
{
    // Built before the older version is set below, so its rectangle part has the newer form. The
    // button is later written while "A8.5n" is still set and must give these same bytes.
    const Bytes wideRecord = ButtonRecord(Concat({Word32(4), WideText(L"K\u00E4se"), Word32(0)}));
    struct Case {
        const char* Name;
        Bytes Caption;
        const char* Kept;
        const wchar_t* Caption16;
    };
    SetFileVersion("A8.5n");
    // The escape \xE4 ends at the "s" because that is no hexadecimal digit; a following letter
    // from a to f would be taken into it. The byte 0xE4 must come out as the UTF-16 unit 0x00E4.
    const Case cases[] = {
        {"8-bit text", VantikStringPointer("K\xE4se"), "K\xE4se", L"K\u00E4se"},
        {"null string", NullPointer, nullptr, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TButtonGraphic read(owl::streamableInit);
        // ButtonRecord runs under "A8.5n" here, so the rectangle part is in its older form as well
        // as the caption.
        ASSERT_EQ(ReadInto(read, ButtonRecord(Concat({Word32(4), c.Caption, Word32(0)}))),
                  owl::pstream::goodbit);
        ASSERT_NE(read.GetText(), nullptr);
        EXPECT_STREQ(read.GetText(), c.Caption16);
        // The null string leaves no 8-bit object to look at, and its written caption would be
        // empty, so neither of the remaining checks applies.
        if (c.Kept == nullptr)
            continue;
        ASSERT_NE(read.GetTextA(), nullptr);
        EXPECT_STREQ(read.GetTextA()->GetText(), c.Kept);
        EXPECT_EQ(Hex(WrittenButton(read)), Hex(wideRecord));
    }
}

// Streams written before the version prefix hold every word in 2 bytes and
// no class versions.
TEST_F(ButtonStream, VersionZeroStreamsHoldTwoByteWords)
{
    // Splits a value into two bytes, low byte first: 40 becomes 28 00 in hexadecimal.
    const auto word = [](int value) { return Bytes{std::uint8_t(value), std::uint8_t(value >> 8)}; };
    const Bytes corners = Concat({word(1), word(2), word(30), word(40)});
    // The tail holds the owner id 12, the caption, the font flag and the font. The caption's 4
    // counts bytes and not characters: "Ok" is two units of two bytes each.
    const Bytes data =
        Concat({corners, word(0), corners, NullPointer, Word32(0x6001), Word32(9), Word32(0),
                Word32(0), Word32(0), NullPointer, Word32(255), NullPointer, NullPointer,
                word(12), word(4), {'O', 0, 'k', 0}, word(1), FontBytes(BoldArial())});
    // No Prefix goes in front, unlike the other records here; the stream starts directly with the
    // tag of an object pointer.
    ReadingStream in(Concat({{owl::ptObject}, VersionZeroRecord("TButtonGraphic", data)}));
    TButtonGraphic* read = nullptr;
    in.Stream() >> read;
    // Takes ownership before the first assertion, since a failed ASSERT leaves the function at
    // once and would leak the button.
    const std::unique_ptr<TButtonGraphic> owned(read);
    ASSERT_TRUE(in.Stream().Good());
    ASSERT_NE(read, nullptr);
    // The corner, the caption and the font lie at different depths of the record, so a word read
    // in the wrong width would shift the values behind it and show up here.
    EXPECT_EQ(read->SecondCorner().Y, 40);
    EXPECT_STREQ(read->GetText(), L"Ok");
    ASSERT_NE(read->GetFont(), nullptr);
    EXPECT_STREQ(read->GetFont()->GetLogFont().lfFaceName, "Arial");
}

// Read while its window is not open, a button writes the id it was read
// with, and so does its copy; given a window later, it writes that one's.
TEST_F(ButtonStream, WindowNotFoundKeepsTheIdItWasReadWith)
{
    // No set of open windows is published in this test, so the id 31 leads to no window.
    const Bytes record = ButtonRecord(Concat({Word32(31), WideText(L"Go"), Word32(0)}));
    TButtonGraphic read(owl::streamableInit);
    ASSERT_EQ(ReadInto(read, record), owl::pstream::goodbit);
    EXPECT_EQ(read.GetOwnerWindow(), nullptr);
    EXPECT_EQ(Hex(WrittenButton(read)), Hex(record));
    // Clone returns the base type, hence the cast below. The copy has no window to ask for an id
    // either, so it can write 31 only if the kept id was copied too.
    const std::unique_ptr<TGraphic> clone(read.Clone());
    EXPECT_EQ(Hex(WrittenButton(static_cast<const TButtonGraphic&>(*clone))), Hex(record));

    OwnerWindow later(44);
    read.SetOwnerWindow(&later);
    EXPECT_EQ(Hex(WrittenButton(read)),
              Hex(ButtonRecord(Concat({Word32(44), WideText(L"Go"), Word32(0)}))));
}

TEST_F(ButtonStream, DamagedRecordsFailAndBuildNothing)
{
    const auto button = NewButton(nullptr);
    button->SetText(L"Stop");
    // The button is streamed through its pointer here, because the helper reads each shortened
    // record as a pointer to a new object.
    ExpectEveryCutFails<TButtonGraphic>(
        testing_support::Written([&](owl::opstream& os) { os << button.get(); }));

    // A caption count far beyond the data is refused before anything is
    // allocated.
    for (const std::uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu, 6u}) {
        SCOPED_TRACE(count);
        TButtonGraphic read(owl::streamableInit);
        // The owner id 1 is valid and is followed by the count and a single unit, "a". Even the
        // small count 6 asks for more than those two bytes, and the caption must then stay null,
        // not partly filled.
        EXPECT_NE(ReadInto(read, ButtonRecord(Concat({Word32(1), Word32(count), {'a', 0}}))),
                  owl::pstream::goodbit);
        EXPECT_EQ(read.GetText(), nullptr);
    }
}

// WriteReport takes no buffer argument and writes to the global gReportBuffer, so the fixture
// creates it before each test and deletes it afterwards.
class ButtonReport : public testing::Test {
  protected:
    ButtonReport() { gReportBuffer = std::make_unique<THugeBufferW>(4096, 0.05f); }
    ~ButtonReport() override { DeleteReportBuffer(); }
};

TEST_F(ButtonReport, CaptionAndFontLines)
{
    // Width and height are differences of the corners: 30 - 1 = 29 and 40 - 2 = 38.
    const std::wstring head = L"\r\n\tButtonGraphic\r\n\t=============\r\n"
                              L"X = 1\tY = 2\tWidth = 29\tHeight = 38\r\n"
                              L"Button Text                   : Start\r\n";
    struct Case {
        LONG Weight;
        const wchar_t* Bold;
    };
    // The weights lie on both sides of the range reported as bold: 600 and 800 count, 500 and 900
    // do not.
    for (const Case c : {Case{900, L"No"}, Case{800, L"Yes"}, Case{600, L"Yes"}, Case{500, L"No"}}) {
        SCOPED_TRACE(c.Weight);
        // The cases share one buffer, so without clearing it the text of the previous case would
        // stand in front.
        gReportBuffer->Clear();
        const auto button = NewButton(nullptr);
        button->SetText(L"Start");
        CommonDialogRecorder<owl::TChooseFontDialog> chooser([&](auto& data) {
            data.LogFont = BoldArial();
            data.LogFont.lfWeight = c.Weight;
            return IDOK;
        });
        // The button has no owner window and no control, yet choosing a font must still give it
        // one to report.
        button->ChooseButtonFont();
        button->WriteReport();
        EXPECT_EQ(TextOf(*gReportBuffer),
                  head + L"Button Font\r\n"
                         L"Font Name                     : Arial\r\n"
                         L"Font Size                     : -13\r\n"
                         L"Bold                          : "
                      + c.Bold
                      + L"\r\n"
                        L"Italic                        : Yes\r\n"
                        L"Underline                     : No\r\n"
                        L"Strikeout                     : No\r\n");
    }
    // Without a font the whole font block is left out, its heading included.
    gReportBuffer->Clear();
    const auto plain = NewButton(nullptr);
    plain->SetText(L"Start");
    plain->WriteReport();
    EXPECT_EQ(TextOf(*gReportBuffer), head);
}

TEST(ButtonGraphic, AttributeKinds)
{
    const TButtonGraphic button(nullptr, 0, 0, 10, 10, 1);
    // Starting with all bits set shows that the call clears the kinds a button does not take; of
    // the 14 only 3 and 11 may remain.
    TIndexBitSet engine(14, 0);
    engine.SetAll();
    button.GetEngineAttributeKinds(engine);
    TIndexBitSet operatorKinds(12, 0);
    button.GetOperatorAttributeKinds(operatorKinds);
    for (int kind = 0; kind < 14; ++kind)
        EXPECT_EQ(engine.IsSet(kind), kind == 3 || kind == 11) << "engine kind " << kind;
    for (int kind = 0; kind < 12; ++kind)
        EXPECT_EQ(operatorKinds.IsSet(kind), kind != 6 && kind != 11) << "operator kind " << kind;
}

TEST(ButtonGraphic, ReplaceTextChangesTheFirstOccurrenceOnly)
{
    struct Case {
        const wchar_t* Caption;
        const wchar_t* Find;
        bool Replaced;
        const wchar_t* After;
    };
    // In the first case just one of two matches changes, and the result is still true. A null
    // caption counts as no match and stays null instead of turning into an empty string.
    const Case cases[] = {
        {L"Pump 1 / Pump 2", L"Pump", true, L"Fan 1 / Pump 2"},
        {L"Pump 1", L"Valve", false, L"Pump 1"},
        {nullptr, L"Pump", false, nullptr},
    };
    for (const Case& c : cases) {
        TButtonGraphic button(nullptr, 0, 0, 10, 10, 1);
        button.SetText(c.Caption);
        EXPECT_EQ(button.ReplaceButtonText(c.Find, L"Fan"), c.Replaced);
        if (c.After == nullptr)
            EXPECT_EQ(button.GetText(), nullptr);
        else
            EXPECT_STREQ(button.GetText(), c.After);
    }
}

// Undo copies the recorded state back: a button that had no caption or font
// then has none again.
TEST(ButtonGraphic, CopyMakesAnExactCopyOfCaptionsAndFont)
{
    TButtonGraphic before(nullptr, 0, 0, 10, 10, 1);
    TButtonGraphic edited(nullptr, 0, 0, 10, 10, 1);
    edited.SetText(L"Start");
    edited.SetTextA("Start");
    // Stays in force to the end of the test, because both buttons choose their font through it.
    CommonDialogRecorder<owl::TChooseFontDialog> chooser([](auto& data) {
        data.LogFont = BoldArial();
        return IDOK;
    });
    edited.ChooseButtonFont();
    ASSERT_NE(edited.GetFont(), nullptr);

    // The source has neither captions nor a font, so the copy has to clear what the target holds;
    // skipping null members would leave "Start" behind.
    edited.CopyFrom(before);
    EXPECT_EQ(edited.GetText(), nullptr);
    EXPECT_EQ(edited.GetTextA(), nullptr);
    EXPECT_EQ(edited.GetFont(), nullptr);

    before.SetText(L"Go");
    before.ChooseButtonFont();
    edited.CopyFrom(before);
    EXPECT_STREQ(edited.GetText(), L"Go");
    ASSERT_NE(edited.GetFont(), nullptr);
    // The fonts are separate objects with equal contents, so changing or destroying one button
    // does not touch the other's font.
    EXPECT_NE(edited.GetFont(), before.GetFont());
    EXPECT_STREQ(edited.GetFont()->GetLogFont().lfFaceName, "Arial");
}

using HostedButton = ControlOwnerTest;

TEST_F(HostedButton, FontDialogStartsFromTheFontAndChangesOnlyOnOk)
{
    TButtonGraphic button(&Owner, 0, 0, 80, 30, 1);
    HWND control = button.CreateButtonWindow();
    ASSERT_NE(control, nullptr);
    // A button without a font of its own leaves GetFont null while its control uses the system's
    // GUI font.
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)),
              GetStockObject(DEFAULT_GUI_FONT));

    LOGFONTA guiFont = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof guiFont, &guiFont);
    std::vector<owl::TChooseFontData> offered;
    int answer = IDCANCEL;
    // The data is stored before it is overwritten, so offered holds what the dialog was given to
    // start from. The answer is captured by reference, which lets the test switch from Cancel to
    // OK between calls.
    CommonDialogRecorder<owl::TChooseFontDialog> chooser([&](auto& data) {
        offered.push_back(data);
        data.LogFont = BoldArial();
        return answer;
    });
    button.ChooseButtonFont();
    // The recorder filled in Arial on this call too, so a null font shows that the result is
    // dropped on Cancel.
    EXPECT_EQ(button.GetFont(), nullptr);

    answer = IDOK;
    button.ChooseButtonFont();
    ASSERT_NE(button.GetFont(), nullptr);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)),
              button.GetFont()->GetHandle());
    // The third call is made only to see which font the dialog now starts from.
    button.ChooseButtonFont();

    // An assertion and not an expectation, as the lines below index into the vector.
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0].Flags,
              DWORD(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST | CF_NOSCRIPTSEL));
    EXPECT_STREQ(offered[0].LogFont.lfFaceName, guiFont.lfFaceName);
    EXPECT_STREQ(offered[2].LogFont.lfFaceName, "Arial");
    EXPECT_EQ(offered[2].LogFont.lfWeight, FW_BOLD);
    EXPECT_EQ(chooser.Calls(), std::vector<HWND>(3, Owner.GetHandle()));
}

// The bounds query makes the control when it is missing and moves it over
// the bounds, less the scroll position; the control's origin record takes
// the bounds' logical corner.
TEST(ButtonGraphic, BoundsPlaceTheControlByTheScrollOffset)
{
    owl::TFrameWindow owner(nullptr, "Scrolled button owner");
    owner.Attr().Style = WS_POPUP;
    owner.MoveWindow(0, 0, 300, 300);
    // One scroll unit is one pixel in both directions, so the positions set below can be
    // subtracted directly from the button's coordinates.
    owner.SetScroller(new owl::TScroller(&owner, 1, 1, 500, 500));
    ASSERT_TRUE(owner.Create());

    TButtonGraphic button(&owner, 40, 50, 120, 80, 1);
    TMathRect bounds;
    button.GetBounds(bounds);
    HWND control = button.GetControlHandle();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(EdgesOf(control), (std::array<long, 4>{40, 50, 120, 80}));

    // The position is set directly in the fields; the control follows when the bounds are next
    // asked for.
    owner.GetScroller()->XPos = 15;
    owner.GetScroller()->YPos = 25;
    button.MoveTo(TMMIPoint(60, 70));
    button.GetBounds(bounds);
    EXPECT_EQ(button.GetControlHandle(), control);
    // Moving keeps the size of 80 by 30, so the button lies at (60, 70)-(140, 100). Less the
    // scroll position (15, 25) this gives 45, 45, 125, 75.
    EXPECT_EQ(EdgesOf(control), (std::array<long, 4>{45, 45, 125, 75}));
    EXPECT_EQ(button.GetControlOrigin().Left, 60);
    EXPECT_EQ(button.GetControlOrigin().Top, 70);
}

} // namespace
