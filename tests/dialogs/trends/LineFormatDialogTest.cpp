// The line format dialog: what it shows of the settings, what OK stores,
// and the two refusals that do not stop the steps after them.

#include "dialogs/trends/LineFormatDialog.h"

#include "logs/FileAccess.h"
#include "resources/dialogs/trends/LineFormatDialogIds.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/NarrowText.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace testing_support;

namespace {

// Drives the line format dialog through its controls and compares what its settings object holds
// afterwards. Each case builds its own TOpenLineFormat, which opens the dialog on a pointer to
// Settings, so a test reads the outcome of OK or Cancel straight from that member. Ok() takes a
// vanished window as acceptance; a refused OK leaves the window open, and the test then destroys
// it itself.
struct TOpenLineFormat {
    explicit TOpenLineFormat(char delimiter = ',', int quoteType = 0, bool runtimeLog = false)
    {
        // Settings are filled before Create, because the tests expect the controls to show these
        // values as soon as the window exists.
        Settings.SetDelimiter(delimiter);
        Settings.quoteType = quoteType;
        Settings.runtimeOperatorLog = runtimeLog ? 1 : 0;
        // EXPECT rather than ASSERT: a fatal assertion returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(Dialog.Create());
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    bool Checked(int id) const { return IsDlgButtonChecked(Dialog.GetHandle(), id) != 0; }
    bool Ok()
    {
        Press(Dialog, IDOK);
        return !Dialog.IsWindow();
    }

    // Declaration order matters: Settings must be constructed before Dialog, which takes its
    // address, and is destroyed after it.
    TestProject Project;
    TFileAccess Settings{nullptr};
    TLineFormatDialog Dialog{nullptr, &Settings};
};

} // namespace

// The delimiter picks its button (any other character shows "Other:" with
// it), and the quote type its entry.
TEST(LineFormatDialog, ShowsTheSettings)
{
    // The comma has no button of its own, so it shows under "Other:" just as the semicolon does;
    // for the four characters with a button the text stays empty.
    const struct {
        char Delimiter;
        int Button;
        const char* OtherText;
    } delimiters[] = {{',', IDX_LINE_OTHER, ","}, {'\0', IDX_LINE_NULL, ""},
                      {'\t', IDX_LINE_TAB, ""},   {' ', IDX_LINE_SPACE, ""},
                      {'\r', IDX_LINE_CR, ""},    {';', IDX_LINE_OTHER, ";"}};
    for (const auto& c : delimiters) {
        // The character's code is traced, since a null or a carriage return would not be readable
        // in a failure message.
        SCOPED_TRACE(int(c.Delimiter));
        TOpenLineFormat open(c.Delimiter);
        for (const int id :
             {IDX_LINE_TAB, IDX_LINE_SPACE, IDX_LINE_CR, IDX_LINE_NULL, IDX_LINE_OTHER})
            EXPECT_EQ(open.Checked(id), id == c.Button) << id;
        EXPECT_EQ(TextOf(open.Item(IDE_LINE_OTHER)), c.OtherText);
    }
    const char* const quotes[] = {"{none}", "\"", "`", "'"};
    // The index into quotes is the quoteType value itself, so the table's order must follow those
    // values.
    for (int type = 0; type < 4; ++type) {
        TOpenLineFormat open(',', type);
        EXPECT_EQ(ComboSelection(open.Item(IDC_LINE_QUOTES)), quotes[type]);
        EXPECT_EQ(ComboEntries(open.Item(IDC_LINE_QUOTES)).size(), 4u);
    }
    // The constructor does not set crEvery, so the "1" expected here is the settings' own default.
    TOpenLineFormat open;
    EXPECT_EQ(TextOf(open.Item(IDE_LINE_CR_EVERY)), "1");
    EXPECT_EQ(open.Dialog.GetHelpContextId(-1), 154624);
    EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Line Format");
}

// OK stores every control; Cancel stores nothing.
TEST(LineFormatDialog, OkStoresCancelDoesNot)
{
    {
        // The same edits as in the second half, ended by Cancel, so the button pressed is the only
        // difference.
        TOpenLineFormat open;
        Click(open.Item(IDX_LINE_TAB));
        Click(open.Item(IDX_LINE_SPACE_AFTER));
        Choose(open.Dialog.GetHandle(), IDC_LINE_QUOTES, "'", true);
        SetWindowTextA(open.Item(IDE_LINE_CR_EVERY), "12");
        Click(open.Item(IDX_LINE_USE_CR));
        Press(open.Dialog, IDCANCEL);
        EXPECT_EQ(open.Settings.GetDelimiter(), ',');
        EXPECT_EQ(open.Settings.spaceAfterDelimiter, 0);
        EXPECT_EQ(open.Settings.useCR, 0);
    }
    TOpenLineFormat open;
    Click(open.Item(IDX_LINE_TAB));
    Click(open.Item(IDX_LINE_SPACE_AFTER));
    Choose(open.Dialog.GetHandle(), IDC_LINE_QUOTES, "'", true);
    SetWindowTextA(open.Item(IDE_LINE_CR_EVERY), "12");
    Click(open.Item(IDX_LINE_USE_CR));
    ASSERT_TRUE(open.Ok());
    EXPECT_EQ(open.Settings.GetDelimiter(), '\t');
    EXPECT_STREQ(open.Settings.GetDelimiterText(), "\t");
    EXPECT_EQ(open.Settings.spaceAfterDelimiter, 1);
    EXPECT_EQ(open.Settings.quoteType, int(lqSingleRight));
    EXPECT_EQ(open.Settings.crEvery, 12);
    EXPECT_EQ(open.Settings.useCR, 1);
}

// The two refusals: both balloons show, the steps after them run, and OK
// stays refused. A count beyond the largest int is refused and not stored
// (read as it was typed it would turn negative).
TEST(LineFormatDialog, Refusals)
{
    // Text without a leading number reads as 0, which is refused yet stored. A count too large for
    // an int leaves the default 1. Cut to 32 bits, 3000000000 would become -1294967296, but
    // 9999999999 would become 1410065407, which a check for greater than zero alone would let
    // through.
    const struct {
        const char* Other;
        const char* Count;
        bool DelimiterRefused;
        bool CountRefused;
        char Delimiter;
        int StoredCount;
    } cases[] = {
        {"", "5", true, false, ',', 5},
        {" ", "5", true, false, ',', 5},
        {"|", "0", false, true, '|', 0},
        {"|", "", false, true, '|', 0},
        {"|", "x4", false, true, '|', 0},
        {"", "0", true, true, ',', 0},
        {"|", "2147483647", false, false, '|', 2147483647},
        {"|", "2147483648", false, true, '|', 1},
        {"|", "3000000000", false, true, '|', 1},
        {"|", "9999999999", false, true, '|', 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Other) + "/" + c.Count);
        TOpenLineFormat open;
        SetWindowTextA(open.Item(IDE_LINE_OTHER), c.Other);
        SetWindowTextA(open.Item(IDE_LINE_CR_EVERY), c.Count);
        Click(open.Item(IDX_LINE_USE_CR));
        BalloonRecorder balloons;
        EXPECT_EQ(open.Ok(), !c.DelimiterRefused && !c.CountRefused);
        // Balloons are compared by position, so the delimiter's must come before the count's when
        // both are refused, as in the row {"", "0"}.
        std::vector<std::pair<HWND, std::string>> expected;
        if (c.DelimiterRefused)
            expected.push_back({open.Item(IDE_LINE_OTHER), "Delimiter Required"});
        if (c.CountRefused)
            expected.push_back({open.Item(IDE_LINE_CR_EVERY),
                                "Carriage Return value must be an interger greater than zero."});
        ASSERT_EQ(balloons.Calls().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(balloons.Calls()[i].Control, expected[i].first);
            EXPECT_EQ(Narrow(balloons.Calls()[i].Text), expected[i].second);
            EXPECT_EQ(Narrow(balloons.Calls()[i].Title), "Line Format");
        }
        EXPECT_EQ(open.Settings.GetDelimiter(), c.Delimiter);
        EXPECT_EQ(open.Settings.crEvery, c.StoredCount);
        // The check box is stored even when OK is refused, which shows that the steps after a
        // refusal still ran.
        EXPECT_EQ(open.Settings.useCR, 1);
        // Only a refused OK leaves a window to destroy.
        if (open.Dialog.IsWindow())
            open.Dialog.Destroy(IDCANCEL);
    }
}

// The runtime log's settings: the quotes and the carriage return are
// disabled, yet stored and checked at OK.
TEST(LineFormatDialog, RuntimeLogStillStoresTheDisabledControls)
{
    TOpenLineFormat open(',', 1, true);
    for (const int id : {IDC_LINE_QUOTES, IDE_LINE_CR_EVERY, IDX_LINE_USE_CR})
        EXPECT_FALSE(IsWindowEnabled(open.Item(id))) << id;
    EXPECT_TRUE(IsWindowEnabled(open.Item(IDX_LINE_OTHER)));
    // Setting the text from code works on a disabled control, so the bad count still reaches the
    // check at OK.
    SetWindowTextA(open.Item(IDE_LINE_CR_EVERY), "0");
    BalloonRecorder balloons;
    EXPECT_FALSE(open.Ok());
    EXPECT_EQ(balloons.Calls().size(), 1u);
    EXPECT_EQ(open.Settings.quoteType, 1);
    open.Dialog.Destroy(IDCANCEL);
}
