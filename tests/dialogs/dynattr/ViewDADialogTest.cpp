// The attribute report viewer driven as the user drives it: the report
// lines of every selected graphic built in memory (nothing written beside
// the project, the shared buffer left empty), and "View in Notepad" writing
// a temporary file through the file-operation layer, one at a time, with
// each failure told and nothing started after a failed write.

#include "dialogs/dynattr/ViewDADialog.h"

#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/text/ReportBuffer.h"
#include "project/GraphicAttributeReport.h"
#include "resources/dialogs/dynattr/ViewDADialogIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include "support/DialogDriving.h"
#include "support/FailingFileOperations.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using testing_support::ListEntries;
using testing_support::OwnerRecorder;
using testing_support::Press;
using testing_support::ReadWholeFile;

namespace {

// Checks the viewer at two levels: the function that cuts a report text into list lines is run
// against a table, and the dialog itself is opened on two selected rectangles that carry an
// operator attribute. The fixture fills the report globals first; a test then calls Open and reads
// the list box back, and the Notepad tests go on to look at the recorded program starts, the
// message boxes and the temporary file. Recorders and failing file operations are local objects,
// so the place where a test creates them decides which steps they see.
const std::string ViewDaDashes(40, '-');

TEST(AttributeReportLines, ReadTheReportTextAsTheViewerListsIt)
{
    const std::wstring longLine(300, L'x');
    struct Case {
        const wchar_t* Name;
        std::wstring Text;
        std::vector<std::string> Lines;
    };
    // Blanks at the end of a line count: carriage return and line feed become one blank apiece, so
    // "c\n" ends in one and "x\r\n" in two. The two tabs before a heading give two blanks and the
    // heading rule adds four more, hence six, while the hot-key line keeps just its two. The 300
    // characters split into 254 and 46, and only the second piece has the two blanks, since the
    // cut itself adds none.
    const Case cases[] = {
        {L"empty lines, dashes and the window line are left out",
         L"\r\n\r\n-------------------------\r\nIn Window \"Main\"\r\nRectangle\r\n",
         {"Rectangle  "}},
        {L"tabs and line ends become blanks", L"a\tb\r\nc\n", {"a b  ", "c "}},
        {L"the attribute headings stand indented after an empty line",
         L"\t\tController-Driven Dynamic Attribute:\r\nx\r\n\t\tOperator-Driven Dynamic "
         L"Attribute:\r\n",
         {"", "      Controller-Driven Dynamic Attribute:  ", "x  ", "",
          "      Operator-Driven Dynamic Attribute:  "}},
        {L"the hot-key line is no heading",
         L"\t\tOperator Driven Dynamic Attribute HotKey:  F1\r\n",
         {"  Operator Driven Dynamic Attribute HotKey:  F1  "}},
        {L"a longer line is read in two pieces",
         longLine + L"\r\n",
         {std::string(254, 'x'), std::string(46, 'x') + "  "}},
        {L"a last line without its end", L"end", {"end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.Name, c.Name + wcslen(c.Name)));
        EXPECT_EQ(AttributeReportListLines(c.Text.c_str()), c.Lines);
    }
    EXPECT_TRUE(AttributeReportListLines(nullptr).empty());
}

class AttributeReportViewer : public testing::Test {
  protected:
    AttributeReportViewer()
    {
        gReportBuffer = std::make_unique<THugeBufferW>(4096, 2.0F);
        gReportWindowName = L"Main";
        for (int index = 0; index < 2; ++index) {
            // The rectangles start at 0 and 10 and are 5 wide and high, so their report lines
            // differ in X alone and a swapped order would show.
            auto* rectangle = new TRectangle(10 * index, 0, 10 * index + 5, 5, 1);
            rectangle->GetOrCreateInterface().SetOperatorAttr(new TDynAttrPopWindow);
            Window.Add(rectangle);
            Selection.Add(rectangle);
        }
    }
    ~AttributeReportViewer() override
    {
        gReportBuffer.reset();
        gReportWindowName.clear();
    }

    std::vector<std::string> Lines() const
    {
        return ListEntries(GetDlgItem(Dialog->GetHandle(), IDL_VIEW_DA_LINES));
    }
    // ASSERT_TRUE leaves only this function when creation fails; the calling test runs on.
    void Open()
    {
        Dialog = std::make_unique<TViewDADialog>(&Owner, &Selection);
        ASSERT_TRUE(Dialog->Create());
    }
    // The file a recorded start of Notepad names, its quotes taken off.
    static std::string NotepadFileOf(const TProgramLaunch& launch)
    {
        const std::wstring& line = launch.CommandLine;
        // The search starts one before the closing quote, or it would find that one. For "n"
        // "f.txt", 11 characters with the quotes, it starts at 9 and finds the opening quote at 4;
        // the name is then the 11 - 4 - 2 = 5 characters from 5 on.
        const std::size_t open = line.rfind(L'"', line.size() - 2);
        const std::wstring file = line.substr(open + 1, line.size() - open - 2);
        return std::string(file.begin(), file.end());
    }

    OwnerRecorder Owner;
    TPicture Window{1};
    TChosen Selection{1};
    // Declared last and so destroyed first, while the owner and the selection it was given
    // pointers to still exist.
    std::unique_ptr<TViewDADialog> Dialog;
};

TEST_F(AttributeReportViewer, ListsEachGraphicsReportClosedByTheDashedLine)
{
    Open();
    EXPECT_EQ(testing_support::TextOf(Dialog->GetHandle()), "Dynamic Attributes");
    EXPECT_EQ(Dialog->GetHelpContextId(IDL_VIEW_DA_LINES), 0);
    EXPECT_EQ(Dialog->GetHelpContextId(IDB_VIEW_DA_NOTEPAD), 0);
    THugeBufferW windowsReport(256, 0);
    TDynAttrPopWindow().AppendReport(windowsReport);
    // The attribute's own report goes through the same line function, so the expected block
    // follows its wording instead of repeating it here.
    const std::vector<std::string> windowsLines = AttributeReportListLines(windowsReport.GetText());
    std::vector<std::string> expected;
    // X stands right-aligned in three places, so 0 takes two leading blanks and 10 takes one.
    for (const char* x : {"  0", " 10"}) {
        expected.push_back(std::string("Rectangle X = ") + x + "  Y =   0  W =   5  H =   5  ");
        expected.insert(expected.end(), {"", "      Operator-Driven Dynamic Attribute:  "});
        expected.insert(expected.end(), windowsLines.begin(), windowsLines.end());
        expected.insert(expected.end(), {"", ViewDaDashes, ""});
    }
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(gReportBuffer->Length(), 0);

    const HFONT font =
        HFONT(SendMessageA(GetDlgItem(Dialog->GetHandle(), IDL_VIEW_DA_LINES), WM_GETFONT, 0, 0));
    // Zeroed so that a list without a font of its own leaves an empty face name and fails the
    // comparison.
    LOGFONTA shown = {};
    GetObjectA(font, sizeof shown, &shown);
    EXPECT_STREQ(shown.lfFaceName, "Courier New");
}

// Nothing goes through a file while the list is built: with every file
// operation failing, both graphics are still listed.
TEST_F(AttributeReportViewer, BuildsTheListWithoutAnyFile)
{
    testing_support::FailingFileOperations failing({.At = 1, .Stop = true});
    // Installed before Open, because the list is built while the dialog opens.
    testing_support::InstalledFileOperations installed(failing);
    Open();
    int blocks = 0;
    for (const std::string& line : Lines())
        blocks += line == ViewDaDashes ? 1 : 0;
    EXPECT_EQ(blocks, 2);
    EXPECT_EQ(failing.Count(), 0);
    EXPECT_EQ(gReportBuffer->Length(), 0);
}

TEST_F(AttributeReportViewer, NotepadGetsTheLinesAndOnlyTheLastFileIsKept)
{
    LaunchRecorder launches;
    Open();
    Press(*Dialog, IDB_VIEW_DA_NOTEPAD);
    Press(*Dialog, IDB_VIEW_DA_NOTEPAD);
    ASSERT_EQ(launches.Calls().size(), 2u);
    const std::string first = NotepadFileOf(launches.Calls()[0]);
    const std::string second = NotepadFileOf(launches.Calls()[1]);
    EXPECT_NE(first, second);
    EXPECT_EQ(launches.Calls()[1].CommandLine,
              L"\"" + SystemNotepad() + L"\" \"" + std::wstring(second.begin(), second.end())
                  + L"\"");
    // The second press has removed the file of the first.
    EXPECT_EQ(GetFileAttributesA(first.c_str()), INVALID_FILE_ATTRIBUTES);
    std::string expected;
    // The blanks that stand for the report's line ends stay in the file, so "x  " is written as
    // those three characters and then a real line end.
    for (const std::string& line : Lines())
        expected += line + "\r\n";
    EXPECT_EQ(ReadWholeFile(second), expected);
    EXPECT_NE(second.find("DAt"), std::string::npos);

    // The second file must be read before this point, as it goes away with the dialog.
    Dialog->Destroy();
    Dialog.reset();
    EXPECT_EQ(GetFileAttributesA(second.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(AttributeReportViewer, AFailedStartNamesTheNotepadTried)
{
    LaunchRecorder launches({false});
    MessageBoxRecorder boxes;
    Open();
    const std::vector<std::string> before = Lines();
    Press(*Dialog, IDB_VIEW_DA_NOTEPAD);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Cannot open " + SystemNotepad());
    // The mask drops the button flags. The icon value 0x30 covers two bits, so the stop icon 0x10
    // or the question icon 0x20 would not compare equal.
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONEXCLAMATION, UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(Lines(), before);
}

// A file that cannot be written is told, and Notepad is not started on
// what is there.
TEST_F(AttributeReportViewer, AFailedWriteIsToldAndStartsNothing)
{
    LaunchRecorder launches;
    MessageBoxRecorder boxes;
    Open();
    // Installed only after Open, with write steps alone selected, so the first write made by the
    // button press is the one that fails.
    testing_support::FailingFileOperations failing({.At = 1, .Kinds = testing_support::WriteStep});
    testing_support::InstalledFileOperations installed(failing);
    Press(*Dialog, IDB_VIEW_DA_NOTEPAD);
    EXPECT_TRUE(launches.Calls().empty());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text.rfind(L"The report file cannot be written:\n", 0), 0u);
    // The fixed sentence with its line feed is 35 characters long; what follows is the path, and
    // no partly written file may remain there.
    const std::wstring named = boxes.Calls()[0].Text.substr(35);
    EXPECT_EQ(GetFileAttributesW(named.c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
