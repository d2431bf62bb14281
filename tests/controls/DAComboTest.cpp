// The combo box object: its record at each file version, the report, the
// comparison, the multiplier entry, the text replace and attribute walk
// over the entries, and its control's procedure on a draw window.

#include "controls/DACombo.h"

#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DrawWindowSet.h"
#include "foundation/text/ReportBuffer.h"
#include "owl/ChooseFontDialog.h"
#include "owl/Window.h"
#include "resources/owl/OwlRes.h"

#include "support/BufferText.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/FileVersionFixtures.h"
#include "support/HostedControls.h"
#include "support/KitDrawWindow.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// A draw window of the test's own: the editor's, which takes its controls'
// mouse messages, or the runtime's, which does not.
class ComboOwnerWindow : public KitDrawWindow {
  public:
    ComboOwnerWindow(int id, bool editor) : KitDrawWindow("Combo owner", id, editor) {}

    // The mouse messages posted to the window since the last call.
    std::vector<MSG> TakeMouseMessages() const
    {
        // Removes messages until none in the mouse range is left. Callers also use it just to
        // empty the queue before they send something, and then ignore the result.
        std::vector<MSG> taken;
        MSG message;
        while (PeekMessageW(&message, GetHandle(), WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
            taken.push_back(message);
        return taken;
    }
};

// The weight is left to the caller because the report's bold line depends on it; the height of -12
// shows up there as the font size.
LOGFONTA ArialFont(LONG weight) { return ItalicArial(-12, weight, DEFAULT_CHARSET); }

// The combo's rectangle part: the graphic part of a new combo (both option
// bits clear) with id 9 on (10, 20, 110, 44), the opacity from "A8.6i" on.
Bytes RectanglePart(bool withOpacity)
{
    return HostedRectanglePart({10, 20, 110, 44}, 0x4001, withOpacity);
}

// An empty attribute container as a record behind its pointer tag; its
// layout is the same at every version here.
Bytes ContainerPointer()
{
    // Writes a real empty container instead of spelling out its bytes. The cast selects writing
    // through a pointer, which puts the tag in front, and the stream prefix is cut off because the
    // result goes into the middle of a record.
    const TDynObjInterface container;
    const Bytes written =
        Written([&](owl::opstream& os) { os << static_cast<const TDynObjInterface*>(&container); });
    return Bytes(written.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), written.end());
}

// "Start" without attributes and enabled, "Stop" with a container and
// disabled; each text as the version holds it.
Bytes ItemsBytes(const std::function<Bytes(const std::string&)>& text)
{
    // The entry count comes first, then for each entry its text, its container pointer and its
    // flags, where 1 is enabled and 0 disabled. Only the form of the text varies, so the caller
    // passes it in as a function.
    return Concat({Word32(2), text("Start"), NullPointer, Word32(1), text("Stop"),
                   ContainerPointer(), Word32(0)});
}

// The length and the 8-bit characters, with no terminator: "Stop" gives the count 4 and four
// bytes.
Bytes AnsiItemText(const std::string& text) { return Concat({Word32(text.size()), BytesOf(text)}); }

Bytes WideObjectText(const std::string& text)
{
    // Each character is widened on its own, which is right for the plain ASCII texts used here.
    // The text then forms the body of a string object of its own.
    return NewRecord("TVantikStringW", WideText(std::wstring(text.begin(), text.end())));
}

// Replaces the four bytes that WideText puts in front with the number of characters: "Start" gives
// 5, followed by ten bytes of UTF-16.
Bytes CountedText(const std::string& text)
{
    const Bytes wide = WideText(std::wstring(text.begin(), text.end()));
    return Concat({Word32(text.size()), Bytes(wide.begin() + 4, wide.end())});
}

// The record of the combo in window 7 at a version: the entries' texts as
// the version holds them, the font and a multiplier of 3 when it has them.
Bytes ComboData(const std::function<Bytes(const std::string&)>& text, bool fontAndMultiplier,
                bool withOpacity)
{
    // Without the font and the multiplier the record simply ends after the entries; there is no
    // flag that says they are absent.
    return Concat({RectanglePart(withOpacity), Word32(7), ItemsBytes(text),
                   fontAndMultiplier ? Concat({Word32(1), FontBytes(ArialFont(700)), Word32(3)})
                                     : Bytes{}});
}

// The extra byte 0x99 behind the record shows whether the reader stops exactly at its end. The
// checks are expectations because ASSERT cannot be used in a function that returns a value, so the
// caller has to test for null.
std::unique_ptr<TDACombo> ReadCombo(const Bytes& data)
{
    ReadingStream in(Concat({Prefix, NewRecord("TDACombo", data), {0x99}}));
    TDACombo* read = nullptr;
    in.Stream() >> read;
    EXPECT_TRUE(in.Stream().Good());
    EXPECT_EQ(in.Stream().ReadByte(), 0x99) << "read to its end and no further";
    return std::unique_ptr<TDACombo>(read);
}

Bytes WrittenCombo(const TDACombo& combo)
{
    // Writes the object itself and not a pointer, so the result is compared with Record, while
    // ReadCombo takes its input from NewRecord.
    return Written([&](owl::opstream& os) { os << combo; });
}

using DAComboRecord = FileVersionFixture;

TEST_F(DAComboRecord, EachVersionReadsItsLayoutAndWritesTheCurrentOne)
{
    // The first version has neither font nor multiplier and the others have both. The text goes
    // from counted 8-bit characters to a string object and then to counted UTF-16.
    const struct {
        const char* Version;
        std::function<Bytes(const std::string&)> Text;
        bool FontAndMultiplier;
    } cases[] = {
        {"A8.4a", AnsiItemText, false},
        {"A8.4b", AnsiItemText, true},
        {"A8.5o", WideObjectText, true},
        {"A8.6a", CountedText, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        // All four versions are older than "A8.6i", so the rectangle part never has the opacity.
        // The version must be set before the read, because it decides the layout the reader
        // expects.
        const std::unique_ptr<TDACombo> combo = ReadCombo(ComboData(c.Text, c.FontAndMultiplier, false));
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->GetItemCount(), 2);
        EXPECT_STREQ(combo->GetItem(0)->GetText(), L"Start");
        EXPECT_STREQ(combo->GetItem(1)->GetText(), L"Stop");
        EXPECT_EQ(combo->GetItem(0)->GetInterface(), nullptr);
        EXPECT_NE(combo->GetItem(1)->GetInterface(), nullptr);
        EXPECT_EQ(combo->GetItem(0)->GetFlags(), 1u);
        EXPECT_EQ(combo->GetItem(1)->GetFlags(), 0u);
        // The entries' owner is not in the record, so the combo has to set it while reading.
        EXPECT_EQ(combo->GetItem(1)->GetOwner(), combo.get());
        EXPECT_EQ(combo->GetOwnerWindow(), nullptr) << "no project window 7";
        // A record without a multiplier must leave it at 1, the value of a new combo.
        EXPECT_EQ(combo->GetHeightMultiplier(), c.FontAndMultiplier ? 3 : 1);
        EXPECT_EQ(combo->GetFont() != nullptr, c.FontAndMultiplier);

        // Written now: counted texts, the font flag and the multiplier, and
        // the window id it was read with.
        SetFileVersion("A8.10a");
        // A combo read without a font now says so with a zero flag, and its multiplier of 1 is
        // written out, so the current layout has both fields in either case.
        const Bytes font = c.FontAndMultiplier ? Concat({Word32(1), FontBytes(ArialFont(700))})
                                               : Word32(0);
        // The opacity is expected here although the record that was read had none.
        const Bytes current = Concat({RectanglePart(true), Word32(7), ItemsBytes(CountedText), font,
                                      Word32(c.FontAndMultiplier ? 3 : 1)});
        EXPECT_EQ(Hex(WrittenCombo(*combo)), Hex(Concat({Prefix, Record("TDACombo", current)})));
    }
}

TEST_F(DAComboRecord, TheOwnersWindowIdIsWrittenAndANewEntryTextIsCounted)
{
    SetFileVersion("A8.10a");
    ComboOwnerWindow window(5, true);
    TDACombo combo(&window, 10, 20, 110, 44, 1);
    combo.SetObjectId(9);
    // The first character lies outside ASCII, so the bytes below show that whole UTF-16 units are
    // written: C4 00 for it, then 62 00 for "b".
    combo.AddItem(std::make_unique<TStringDynamicObject>(L"\u00c4b"));
    // After the owner id 5 come one entry, its text with the count 2, no container and the flag of
    // an enabled entry. The last two words are the missing font and the multiplier 1; the combo
    // never made a control, so it never got the default font.
    const Bytes data = Concat({RectanglePart(true), Word32(5), Word32(1), Word32(2),
                               Bytes{0xC4, 0x00, 'b', 0x00}, NullPointer, Word32(1), Word32(0),
                               Word32(1)});
    EXPECT_EQ(Hex(WrittenCombo(combo)), Hex(Concat({Prefix, Record("TDACombo", data)})));
}

TEST_F(DAComboRecord, DamagedRecordsFailWithoutAnObject)
{
    SetFileVersion("A8.10a");
    const Bytes whole = Concat({Prefix, NewRecord("TDACombo", ComboData(CountedText, true, true))});
    ExpectEveryCutFails<TDACombo>(whole);

    const Bytes head = Concat({RectanglePart(true), Word32(7)});
    // The first record claims a billion entries, the second a single entry whose text has
    // 0x7FFFFFFF characters. Both have 64 bytes behind the claim, so the reader finds some data
    // but far too little, and must give up without an object.
    const Bytes hostile[] = {
        Concat({head, Word32(1000000000), Bytes(64, 0)}),
        Concat({head, Word32(1), Word32(0x7FFFFFFF), Bytes(64, 0)}),
    };
    for (const Bytes& data : hostile)
        EXPECT_EQ(ReadDamagedPointer<TDACombo>(Concat({Prefix, NewRecord("TDACombo", data)})),
                  nullptr);
    // The same oversized text once more for the 8-bit layout, which is chosen by the version; the
    // rectangle part loses its opacity to match.
    SetFileVersion("A8.4a");
    EXPECT_EQ(ReadDamagedPointer<TDACombo>(Concat(
                  {Prefix, NewRecord("TDACombo", Concat({RectanglePart(false), Word32(7), Word32(1),
                                                         Word32(0x7FFFFFFF), Bytes(64, 0)}))})),
              nullptr);
}

std::wstring ReportOf(const TDACombo& combo)
{
    // WriteReport writes to the global buffer, so each call sets up a new one. The text is copied
    // out before the buffer is deleted.
    gReportBuffer = std::make_unique<THugeBufferW>(0x4000, 0.1f);
    combo.WriteReport();
    std::wstring text = TextOf(*gReportBuffer);
    DeleteReportBuffer();
    return text;
}

// The chosen font replaces the combo's, the control takes it and the combo
// its control's new height; the report shows the font, bold only for the
// weights 600 to 800.
TEST(DACombo, ChosenFontIsReportedWithBoldOnlyUpTo800)
{
    const struct {
        LONG Weight;
        const wchar_t* Bold;
    } cases[] = {{600, L"Yes"}, {900, L"No"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Weight);
        ComboOwnerWindow window(5, true);
        TDACombo combo(&window, 10, 20, 110, 44, 1);
        // The width is 110 - 10 = 100 and the height 44 - 20 = 24. There is no font block yet,
        // because the default font arrives with the control.
        EXPECT_EQ(ReportOf(combo), L"\r\n\tDynamicComboBox\r\n\t===============\r\n"
                                   L"X = 10\tY = 20\tWidth = 100\tHeight = 24\r\n")
            << "no font yet";
        HWND control = combo.CreateControl();
        ASSERT_NE(control, nullptr);
        // The checks inside run while the dialog would be open and see the data as the combo
        // prepared it, which starts from the default font. After that the font is replaced as a
        // user would do it.
        CommonDialogRecorder<owl::TChooseFontDialog> fonts([&](owl::TChooseFontData& data) {
            EXPECT_EQ(data.Flags, DWORD{CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT
                                        | CF_FORCEFONTEXIST | CF_NOSCRIPTSEL});
            EXPECT_STREQ(data.LogFont.lfFaceName, "Microsoft Sans Serif");
            data.LogFont = ArialFont(c.Weight);
            return IDOK;
        });
        combo.ChooseFont();
        EXPECT_EQ(fonts.Calls(), std::vector<HWND>{window.GetHandle()});
        ASSERT_NE(combo.GetFont(), nullptr);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)),
                  combo.GetFont()->GetHandle());
        RECT place{};
        GetWindowRect(control, &place);
        // The drop-down's height follows from its font, so the combo's height is compared with the
        // real window, and the report below uses it instead of a fixed number.
        EXPECT_EQ(combo.Height(), place.bottom - place.top);
        EXPECT_EQ(ReportOf(combo),
                  L"\r\n\tDynamicComboBox\r\n\t===============\r\nX = 10\tY = 20\tWidth = 100\tHeight = "
                      + std::to_wstring(combo.Height())
                      + L"\r\nButton Font\r\n"
                        L"Font Name                     : Arial\r\n"
                        L"Font Size                     : -12\r\n"
                        L"Bold                          : "
                      + c.Bold
                      + L"\r\n"
                        L"Italic                        : Yes\r\n"
                        L"Underline                     : No\r\n"
                        L"Strikeout                     : No\r\n");
    }
}

TEST(DACombo, CancelledFontDialogChangesNothing)
{
    ComboOwnerWindow window(5, true);
    TDACombo combo(&window, 10, 20, 110, 44, 1);
    CommonDialogRecorder<owl::TChooseFontDialog> fonts([](owl::TChooseFontData&) { return IDCANCEL; });
    // No control was created, so the font is still null, and a cancelled dialog must not leave the
    // default font behind either.
    combo.ChooseFont();
    EXPECT_EQ(combo.GetFont(), nullptr);
    EXPECT_EQ(combo.Height(), 24);
}

// Position, font and the entries' flags do not count; the multiplier, an
// entry's text and an entry's attributes do.
TEST(DACombo, ComparesEntriesAndMultiplier)
{
    // Builds a new but equal combo on each call, so a change made in one case cannot reach the
    // next, and equality cannot come from shared entries.
    auto make = [] {
        auto combo = std::make_unique<TDACombo>(nullptr, 0, 0, 100, 24, 1);
        combo->AddItem(std::make_unique<TStringDynamicObject>(L"Start"));
        auto stop = std::make_unique<TStringDynamicObject>(L"Stop");
        stop->GetOrCreateInterface().AddOperatorAttr(new TDynAttrSendDiscrete);
        combo->AddItem(std::move(stop));
        return combo;
    };
    const auto original = make();
    // The last row shows that an empty container already makes a difference: an entry with one is
    // not equal to an entry with none, though neither has attributes.
    const struct {
        const char* Change;
        std::function<void(TDACombo&)> Apply;
        bool Equal;
    } cases[] = {
        {"position", [](TDACombo& c) { c.MoveTo(TMMIPoint(50, 60)); }, true},
        {"font",
         [](TDACombo& c) {
             // Creating the control is what gives the combo its default font, which stays when the
             // control goes. The owner has to be taken away again before the window ends with this
             // function, or the combo would keep a pointer to it.
             ComboOwnerWindow window(5, true);
             c.SetOwnerWindow(&window);
             c.CreateControl();
             c.DestroyControl();
             c.SetOwnerWindow(nullptr);
         },
         true},
        {"entry flags", [](TDACombo& c) { c.GetItem(0)->Disable(); }, true},
        {"entry text", [](TDACombo& c) { c.GetItem(0)->Assign(L"Go", 0); }, false},
        {"entry attribute",
         [](TDACombo& c) { c.GetItem(1)->GetInterface()->AddOperatorAttr(new TDynAttrSendData); },
         false},
        {"entry container", [](TDACombo& c) { c.GetItem(0)->GetOrCreateInterface(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Change);
        const auto changed = make();
        c.Apply(*changed);
        // Compared in both directions, as the result must not depend on which combo is asked.
        EXPECT_EQ(changed->IsEqual(*original), c.Equal);
        EXPECT_EQ(original->IsEqual(*changed), c.Equal);
    }
}

// Enters the text in the multiplier prompt and presses OK.
void EnterMultiplier(TDACombo& combo, const std::string& text)
{
    // Must be set up before the call below, which returns only once the prompt is closed; the
    // function given here then fills it in and presses OK.
    WhenShown prompt("Set Runtime Item Height Multiplier", [&](HWND dialog) {
        EXPECT_EQ(TextOf(GetDlgItem(dialog, IDT_OWL_INPUT_PROMPT)), "Enter Value (1,2,3,4, or 5)");
        SetDlgItemTextA(dialog, IDE_OWL_INPUT_TEXT, text.c_str());
        Press(dialog, IDOK);
    });
    combo.EditRuntimeHeightMultiplier();
    // Without this a prompt that never appeared would go unnoticed, because the checks inside it
    // would simply not run.
    EXPECT_TRUE(prompt.Done());
}

TEST(DACombo, MultiplierEntryTakesOneToFiveOnly)
{
    ComboOwnerWindow window(5, true);
    TDACombo combo(&window, 10, 20, 110, 44, 1);
    HWND control = combo.CreateControl();
    // Taken while the multiplier is still 1, for the comparison at the end.
    const std::unique_ptr<TGraphic> before(combo.Clone());
    // The two numbers lie just outside the range of 1 to 5, and the third text is no number at
    // all.
    for (const char* refused : {"0", "6", "abc"}) {
        SCOPED_TRACE(refused);
        // A new recorder for each value, so that the count below covers one entry only.
        MessageBoxRecorder boxes;
        EnterMultiplier(combo, refused);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        // The message box belongs to the top-level window above the control and not to the control
        // itself.
        EXPECT_EQ(boxes.Calls()[0].Owner, GetAncestor(control, GA_ROOT));
        EXPECT_EQ(boxes.Calls()[0].Text, L"Invalid Value Entered. Must be between 1 and 5");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Runtime Height Multiplier");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT{MB_ICONSTOP});
        EXPECT_EQ(combo.GetHeightMultiplier(), 1);
    }
    // A leading space does not matter, and 5 is the upper end of the range.
    EnterMultiplier(combo, " 5");
    EXPECT_EQ(combo.GetHeightMultiplier(), 5);
    EXPECT_FALSE(combo.IsEqual(*before)) << "the multiplier counts";
}

TEST(DACombo, SelectedItemIsTheControlsSelection)
{
    ComboOwnerWindow window(5, true);
    TDACombo combo(&window, 10, 20, 110, 44, 1);
    combo.AddItem(std::make_unique<TStringDynamicObject>(L"Start"));
    combo.AddItem(std::make_unique<TStringDynamicObject>(L"Stop"));
    EXPECT_EQ(combo.GetSelectedItem(), nullptr) << "no control";
    HWND control = combo.CreateControl();
    EXPECT_EQ(SendMessageW(control, CB_GETCOUNT, 0, 0), 0) << "the editor lists no entries";
    // The editor's control starts empty, so the entries are put in by hand to give the selection
    // something to point at.
    for (const TStringDynamicObject* item : combo.GetItems())
        TDACombo::AddItemToControl(*item, control);
    EXPECT_EQ(ComboEntries(control), (std::vector<std::string>{"Start", "Stop"}));
    EXPECT_EQ(combo.GetSelectedItem(), nullptr) << "no selection";
    SendMessageW(control, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(combo.GetSelectedItem(), combo.GetItem(1));
    // The control now has three rows and the combo still two entries. Selecting row 2 must give
    // null and not read past the end of the entries.
    TDACombo::AddItemToControl(*combo.GetItem(0), control);
    SendMessageW(control, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(combo.GetSelectedItem(), nullptr) << "beyond the entries";
}

TEST(DACombo, ReplaceChangesTheFirstOccurrenceOfEachEntry)
{
    TDACombo combo(nullptr, 0, 0, 100, 24, 1);
    for (const wchar_t* text : {L"Pump 1 Pump", L"Valve", L"Pump"})
        combo.AddItem(std::make_unique<TStringDynamicObject>(text));
    // Nothing matches, so the result is false; one changed entry is enough to make it true below.
    EXPECT_FALSE(combo.ReplaceItemText(L"Fan", L"Motor"));
    EXPECT_TRUE(combo.ReplaceItemText(L"Pump", L"Fan"));
    std::vector<std::wstring> texts;
    for (const TStringDynamicObject* item : combo.GetItems())
        texts.emplace_back(item->GetText());
    // Each entry is searched on its own: the first loses just the first of its two matches, and
    // the third is still reached although "Valve" before it has none.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Fan 1 Pump", L"Valve", L"Fan"}));
}

TEST(DACombo, AttributeWalkVisitsEnabledEntriesOnly)
{
    TDACombo combo(nullptr, 0, 0, 100, 24, 1);
    std::vector<const TDynamicAttr*> expected;
    // Notes the attribute's address only for an enabled entry, so that expected ends up in the
    // order in which the walk has to visit them.
    auto add = [&](bool enabled, bool withAttribute) {
        auto item = std::make_unique<TStringDynamicObject>(L"entry");
        if (withAttribute) {
            auto* attribute = new TDynAttrSendDiscrete;
            item->GetOrCreateInterface().AddOperatorAttr(attribute);
            if (enabled)
                expected.push_back(attribute);
        }
        if (!enabled)
            item->Disable();
        combo.AddItem(std::move(item));
    };
    add(true, true);
    add(false, true);
    // An enabled entry without a container has nothing to visit, and the walk must pass over it to
    // reach the last one.
    add(true, false);
    add(true, true);
    std::vector<const TDynamicAttr*> visited;
    // The lambda captures nothing and gets its list through the user pointer. The type in its cast
    // has to match the vector whose address is passed below.
    combo.VisitItemAttributes(
        [](TDynamicAttr* attribute, void* user) {
            static_cast<std::vector<const TDynamicAttr*>*>(user)->push_back(attribute);
        },
        &visited);
    EXPECT_EQ(visited, expected);
}

TEST(DACombo, EntryCopiesAreTheirOwn)
{
    TStringDynamicObject item(L"Stop");
    item.GetOrCreateInterface().AddOperatorAttr(new TDynAttrSendDiscrete);
    std::vector<std::unique_ptr<TStringDynamicObject>> list;
    // Appends a full copy: the container is a different object with equal contents, so the list
    // does not depend on the original entry.
    TDACombo::AppendItemClone(item, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list[0]->GetText(), L"Stop");
    ASSERT_NE(list[0]->GetInterface(), nullptr);
    EXPECT_NE(list[0]->GetInterface(), item.GetInterface());
    EXPECT_TRUE(list[0]->GetInterface()->IsSameAs(*item.GetInterface()));
}

// The messages of the kind and point posted to the window; the pointer of
// the display may send the window moves of its own.
std::vector<MSG> PostedAt(const ComboOwnerWindow& window, UINT kind, LPARAM point)
{
    // Only messages with the expected kind and point are counted; without this filter a move of
    // the real mouse pointer could upset the count.
    std::vector<MSG> posted;
    for (const MSG& message : window.TakeMouseMessages())
        if (message.message == kind && message.lParam == point)
            posted.push_back(message);
    return posted;
}

// Mouse work on the control reaches the editor's draw window at the
// control's place; WM_RBUTTONUP stays with the control, and a runtime
// window gets nothing.
TEST(DACombo, ProcedurePostsMouseMessagesToTheEditorsWindow)
{
    // All cases run for both kinds of window, and a message is expected only when the window is
    // the editor's and the table says that it is posted.
    const struct {
        UINT Message;
        bool Posted;
    } cases[] = {
        {WM_MOUSEMOVE, true},     {WM_LBUTTONDOWN, true}, {WM_LBUTTONUP, true},
        {WM_LBUTTONDBLCLK, true}, {WM_RBUTTONDOWN, true}, {WM_RBUTTONUP, false},
    };
    for (const bool editor : {true, false}) {
        ComboOwnerWindow window(5, editor);
        TDACombo combo(&window, 40, 50, 140, 74, 1);
        HWND control = combo.CreateControl();
        ASSERT_NE(control, nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "editor " << editor << ", message " << c.Message);
            // Empties the queue so that messages left over from the previous case are not counted.
            window.TakeMouseMessages();
            SendMessageW(control, c.Message, MK_LBUTTON, MAKELPARAM(5, 6));
            // A click on a combo box can open its list and capture the mouse. Closing the list and
            // releasing the capture keeps one case from affecting the next.
            SendMessageW(control, CB_SHOWDROPDOWN, FALSE, 0);
            ReleaseCapture();
            // The point is in the window's coordinates: (5, 6) in the control at (40, 50) becomes
            // (45, 56).
            const std::vector<MSG> posted = PostedAt(window, c.Message, MAKELPARAM(45, 56));
            ASSERT_EQ(posted.size(), editor && c.Posted ? 1u : 0u);
            if (!posted.empty()) {
                EXPECT_EQ(posted[0].wParam, WPARAM{MK_LBUTTON});
            }
        }
    }
}

// The control follows the combo when its extent is asked for.
TEST(DACombo, BoundsQueryMakesAndPlacesTheControl)
{
    ComboOwnerWindow window(5, true);
    TDACombo combo(&window, 40, 50, 140, 74, 1);
    TMathRect bounds;
    // No control was created before, so asking for the bounds must make it.
    combo.GetBounds(bounds);
    HWND control = combo.GetControlHandle();
    ASSERT_NE(control, nullptr);
    combo.MoveTo(TMMIPoint(60, 80));
    combo.GetBounds(bounds);
    // The second query moves the existing control and does not replace it.
    EXPECT_EQ(combo.GetControlHandle(), control);
    EXPECT_EQ(PlaceOf(control).left, 60);
    EXPECT_EQ(PlaceOf(control).top, 80);
    window.TakeMouseMessages();
    // The control now lies at (60, 80), so its point (1, 2) must arrive as (61, 82). The old
    // origin would give (41, 52).
    SendMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(1, 2));
    EXPECT_EQ(PostedAt(window, WM_MOUSEMOVE, MAKELPARAM(61, 82)).size(), 1u)
        << "from the new origin";
}

} // namespace
