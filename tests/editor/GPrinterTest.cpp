// The printer: its default printer from WIN.INI, a document's escapes and
// the abort box over the disabled owner, failed escapes, the user's Cancel,
// the point escapes, the page's coordinate spaces and the set-up dialog.

#include "editor/GPrinter.h"

#include "MetafilePrinter.h"
#include "editor/PrinterDialogs.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/model/MathRect.h"
#include "graphics/port/DisplayMetrics.h"
#include "owl/FrameWindow.h"
#include "resources/editor/PrintingIds.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cderr.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using testing_support::Press;
using testing_support::TextOf;

namespace {

class GPrinterTest : public testing::Test {
  protected:
    void SetUp() override
    {
        Owner.Attr().Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        Owner.Attr().W = 300;
        Owner.Attr().H = 200;
        ASSERT_TRUE(Owner.Create());
    }

    HWND AbortBox() const { return gAbortDialog != nullptr ? gAbortDialog->GetHandle() : nullptr; }

    MetafilePrinter Device;
    owl::TFrameWindow Owner{nullptr, "Printer Owner"};
    TGPrinter Printer{&Owner};
};

std::vector<int> Codes(std::initializer_list<int> codes) { return codes; }

TMathRect PixelExtent() { return StandardGraphSpace(guPixels)->GetExtent(); }

} // namespace

TEST(GPrinterSettings, DeviceEntrySplitsIntoDeviceDriverAndPort)
{
    const struct {
        const char* Text;
        bool Complete;
        const char* Device;
        const char* Driver;
        const char* Port;
    } cases[] = {
        {"Printer A,winspool,Ne00:", true, "Printer A", "winspool", "Ne00:"},
        {"Plotter,winspool,LPT1:,extra", true, "Plotter", "winspool", "LPT1:,extra"},
        {",,", true, "", "", ""},
        {"Printer A,winspool", false, "Printer A", "winspool", ""},
        {"Printer A", false, "Printer A", "", ""},
        {"", false, "", "", ""},
    };
    for (const auto& c : cases) {
        TDeviceNames names{"old", "old", "old"};
        EXPECT_EQ(SplitDeviceSettings(c.Text, names), c.Complete) << c.Text;
        EXPECT_EQ(names.Device, c.Device) << c.Text;
        EXPECT_EQ(names.Driver, c.Driver) << c.Text;
        EXPECT_EQ(names.Port, c.Port) << c.Text;
    }
}

// An entry that is not there reads as "None": a device without driver or
// port, which preselects nothing.
TEST(GPrinterSettings, MissingEntryReadsAsNone)
{
    TGPrinter printer(nullptr);
    EXPECT_FALSE(printer.ReadDeviceSettings("Daskel GPrinterTest", "no such key"));
    EXPECT_EQ(printer.GetDeviceName(), "None");
    EXPECT_EQ(printer.GetDriverName(), "");
    EXPECT_EQ(printer.GetPortName(), "");
    EXPECT_FALSE(printer.HasAllNames());
}

// While the document prints, the owner and every other window of the
// thread (a palette here) take no input; both take it again at the end.
TEST_F(GPrinterTest, DocumentPrintsUnderTheAbortBoxAndEndsIt)
{
    const HWND palette = CreateWindowExA(0, "STATIC", "Tools", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40,
                                         Owner.GetHandle(), nullptr, nullptr, nullptr);
    ASSERT_EQ(Printer.StartDoc("Tank Report"), 1);
    EXPECT_TRUE(gPrinting);
    EXPECT_FALSE(IsWindowEnabled(Owner.GetHandle()));
    EXPECT_FALSE(IsWindowEnabled(palette));
    const HWND box = AbortBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(IsWindowVisible(box));
    EXPECT_EQ(GetParent(box), Owner.GetHandle());
    EXPECT_EQ(TextOf(box), "Print");
    EXPECT_EQ(TextOf(GetDlgItem(box, IDT_PRINT_ABORT_TEXT)), "Printing in Progress");
    EXPECT_EQ(TextOf(GetDlgItem(box, IDCANCEL)), "Cancel");
    EXPECT_STREQ(Printer.GetDocumentName(), "Tank Report");
    ASSERT_EQ(Device.SentCodes(), Codes({SETABORTPROC, STARTDOC}));
    EXPECT_EQ(Device.AbortProc, &PrinterAbortProc);
    EXPECT_EQ(Device.Sent[1].Input, "Tank Report");
    EXPECT_NE(Printer.GetDC(), nullptr);

    Device.Answers[ENDDOC] = 7;
    EXPECT_EQ(Printer.EndDoc(), 7);
    EXPECT_EQ(Device.SentCodes(), Codes({SETABORTPROC, STARTDOC, NEWFRAME, ENDDOC}));
    EXPECT_FALSE(gPrinting);
    EXPECT_TRUE(IsWindowEnabled(Owner.GetHandle()));
    EXPECT_TRUE(IsWindowEnabled(palette));
    DestroyWindow(palette);
    EXPECT_EQ(gAbortDialog, nullptr);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(Printer.GetDC(), nullptr);
    EXPECT_EQ(Printer.GetDocumentName(), nullptr);

    // Without a document there is nothing to end.
    EXPECT_EQ(Printer.EndDoc(), 0);
    EXPECT_EQ(Device.Sent.size(), 4u);
}

// A document that does not start leaves nothing behind; one whose abort
// procedure could not be set keeps its context (and the printing flag) for
// EndDoc.
TEST_F(GPrinterTest, DocumentThatDoesNotStart)
{
    const struct {
        const char* Name;
        bool RefuseContext;
        int AbortProcAnswer;
        int StartAnswer;
        std::vector<int> Sent;
        bool KeepsContext;
    } cases[] = {
        {"no context", true, 1, 1, {}, false},
        {"job refused", false, 1, 0, {SETABORTPROC, STARTDOC}, false},
        {"no abort procedure", false, 0, 1, {SETABORTPROC}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MetafilePrinter device;
        device.RefuseContexts = c.RefuseContext;
        device.Answers = {{SETABORTPROC, c.AbortProcAnswer}, {STARTDOC, c.StartAnswer}};
        TGPrinter printer(&Owner);
        EXPECT_EQ(printer.StartDoc("Report"), 0);
        EXPECT_EQ(device.SentCodes(), c.Sent);
        EXPECT_EQ(printer.GetDC() != nullptr, c.KeepsContext);
        EXPECT_EQ(gPrinting, c.KeepsContext);
        EXPECT_EQ(printer.GetDocumentName() != nullptr, c.KeepsContext);
        EXPECT_EQ(gAbortDialog, nullptr);
        EXPECT_TRUE(IsWindowEnabled(Owner.GetHandle()));
        printer.EndDoc();
        EXPECT_FALSE(gPrinting);
        EXPECT_EQ(printer.GetDC(), nullptr);
    }
}

// A failed escape shows the text for its code and stops the document: EndDoc
// sends nothing more.
TEST_F(GPrinterTest, FailedEscapeIsReportedAndStopsPrinting)
{
    const std::pair<int, std::wstring> cases[] = {
        {-5, L"Out of Memory"},     {-4, L"Disk Full"},     {-3, L"Print Job Aborted"},
        {-2, L"Print Job Aborted"}, {-1, L"General Error"}, {-9, L"General Error"},
    };
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        MetafilePrinter device;
        device.Answers[NEWFRAME] = code;
        TGPrinter printer(&Owner);
        ASSERT_EQ(printer.StartDoc("Report"), 1);
        MessageBoxRecorder boxes;
        EXPECT_EQ(printer.NewFrame(), code);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, text);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Printer Error");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_TYPEMASK, UINT(MB_OKCANCEL));
        EXPECT_EQ(boxes.Calls()[0].Owner, Owner.GetHandle());
        EXPECT_FALSE(gPrinting);

        EXPECT_EQ(printer.EndDoc(), 0);
        EXPECT_EQ(device.SentCodes(), Codes({SETABORTPROC, STARTDOC, NEWFRAME}));
        EXPECT_TRUE(IsWindowEnabled(Owner.GetHandle()));
        EXPECT_EQ(boxes.Calls().size(), 1u);
    }
}

// Cancel gives the owner back its input at once; the page printing next
// reports the aborted job.
TEST_F(GPrinterTest, CancelInTheAbortBoxEndsTheJobAtTheNextPage)
{
    ASSERT_EQ(Printer.StartDoc("Report"), 1);
    const HWND box = AbortBox();
    ASSERT_NE(box, nullptr);
    Press(box, IDCANCEL);
    EXPECT_FALSE(gPrinting);
    EXPECT_EQ(gAbortDialog, nullptr);
    EXPECT_TRUE(IsWindowEnabled(Owner.GetHandle()));
    EXPECT_FALSE(IsWindow(box));

    MessageBoxRecorder boxes;
    EXPECT_EQ(Printer.NewFrame(), -2);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Print Job Aborted");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Printer Error");
}

// The user cancels while the spooler waits on the last page: the abort
// procedure hands the click to the box and tells the spooler to drop the
// job, and the document still sends ENDDOC.
TEST_F(GPrinterTest, CancelWhileThePageSpoolsStillEndsTheDocument)
{
    ASSERT_EQ(Printer.StartDoc("Report"), 1);
    std::vector<BOOL> spoolerAnswers;
    Device.WhileSpooling[NEWFRAME] = [&] {
        const HDC dc = Printer.GetDC();
        spoolerAnswers.push_back(Device.AbortProc(dc, 0));
        PostMessageA(AbortBox(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     LPARAM(GetDlgItem(AbortBox(), IDCANCEL)));
        spoolerAnswers.push_back(Device.AbortProc(dc, 0));
        EXPECT_TRUE(IsWindowEnabled(Owner.GetHandle()));
    };
    Device.Answers[ENDDOC] = 5;
    MessageBoxRecorder boxes;
    EXPECT_EQ(Printer.EndDoc(), 5);
    EXPECT_EQ(spoolerAnswers, (std::vector<BOOL>{TRUE, FALSE}));
    EXPECT_EQ(Device.SentCodes(), Codes({SETABORTPROC, STARTDOC, NEWFRAME, ENDDOC}));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Print Job Aborted");
    EXPECT_EQ(gAbortDialog, nullptr);
    EXPECT_TRUE(IsWindowEnabled(Owner.GetHandle()));
}

TEST_F(GPrinterTest, PointEscapesAnswerTheDriversPoint)
{
    // Without a document every escape fails quietly.
    TMathRect page(1, 2, 3, 4);
    Printer.GetPhysicalPageRect(&page);
    EXPECT_TRUE(page.IsEqual(TMathRect(0, 0, 0, 0)));
    EXPECT_EQ(Printer.IsEscapeSupported(NEWFRAME), -1);
    EXPECT_TRUE(Device.Sent.empty());

    ASSERT_EQ(Printer.StartDoc("Report"), 1);
    Device.Point = {4800, 6600};
    Printer.GetPhysicalPageRect(&page);
    EXPECT_TRUE(page.IsEqual(TMathRect(0, 0, 4800, 6600)));
    TMMIPoint point;
    EXPECT_EQ(Printer.GetScalingFactor(&point), 1);
    EXPECT_TRUE(point.IsEqual(TMMIPoint(4800, 6600)));
    EXPECT_EQ(Printer.GetPrintingOffset(&point), 1);
    EXPECT_TRUE(point.IsEqual(TMMIPoint(4800, 6600)));
    EXPECT_EQ(Device.Sent.back().Code, GETPRINTINGOFFSET);

    // A driver that cannot tell answers (0, 0); an offset of (0, 0) is given
    // in the printer's logical units.
    Device.Answers[GETSCALINGFACTOR] = 0;
    Device.Answers[GETPRINTINGOFFSET] = 0;
    EXPECT_EQ(Printer.GetScalingFactor(&point), 0);
    EXPECT_TRUE(point.IsEqual(TMMIPoint(0, 0)));
    TGraphSpace space(guPixels, 1);
    const TMathRect window(100, 200, 1100, 1200);
    space.SetWindowRect(&window);
    space.SetViewportRect(&window);
    Printer.SetGraphSpace(&space);
    Printer.SetGraphSpace(nullptr);
    EXPECT_EQ(Printer.GetPrintingOffset(&point), 0);
    EXPECT_TRUE(point.IsEqual(TMMIPoint(100, 200)));

    EXPECT_EQ(Printer.IsEscapeSupported(NEWFRAME), 1);
    EXPECT_EQ(Device.Sent.back().Code, QUERYESCSUPPORT);
    EXPECT_EQ(Device.Sent.back().Input, std::string("\x01\x00", 2));
}

// Drawing on the page measures the standard spaces on the printer; giving
// the context back measures the display again.
TEST_F(GPrinterTest, PrinterContextSwitchesTheStandardSpacesToThePage)
{
    const TMMIPoint odd(123, 45);
    BuildStandardGraphSpaces(odd, TMMIPoint(12, 3));
    EXPECT_EQ(Printer.GetPrinterDC(), nullptr);
    EXPECT_TRUE(PixelExtent().IsEqual(TMathRect(0, 0, 123, 45)));

    ASSERT_EQ(Printer.StartDoc("Report"), 1);
    const HDC dc = Printer.GetPrinterDC();
    ASSERT_EQ(dc, Printer.GetDC());
    EXPECT_TRUE(PixelExtent().IsEqual(
        TMathRect(0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES))));

    BuildStandardGraphSpaces(odd, TMMIPoint(12, 3));
    Printer.ReleasePrinterDC(dc);
    TMMIPoint pixels;
    TMMIPoint millimetres;
    ReadDisplayMetrics(&pixels, &millimetres);
    EXPECT_TRUE(PixelExtent().IsEqual(TMathRect(0, 0, pixels.X, pixels.Y)));
    Printer.EndDoc();
}

// Set-up preselects the printer only when all three names are known, and
// takes the names of the printer chosen with OK; a cancelled or failed run
// keeps the names.
TEST_F(GPrinterTest, SetupTakesTheChosenPrinter)
{
    ASSERT_FALSE(Printer.ReadDeviceSettings("Daskel GPrinterTest", "no such key"));
    struct TRun {
        DWORD Flags;
        std::vector<std::string> Preselected;
    };
    std::vector<TRun> runs;
    int answer = IDOK;
    DWORD error = 0;
    CommonDialogRecorder<owl::TPrintDialog> dialogs([&](owl::TPrintData& data) {
        runs.push_back({data.Flags, {}});
        if (data.DevNames != nullptr)
            runs.back().Preselected = {data.GetDriverName(), data.GetDeviceName(),
                                       data.GetOutputName()};
        const std::string run = std::to_string(runs.size());
        data.SetDevNames(("driver " + run).c_str(), ("Printer " + run).c_str(),
                         ("LPT" + run + ":").c_str());
        data.Error = error;
        return answer;
    });
    const std::vector<std::string> chosen = {"driver 1", "Printer 1", "LPT1:"};
    const auto names = [this] {
        return std::vector<std::string>{Printer.GetDriverName(), Printer.GetDeviceName(),
                                        Printer.GetPortName()};
    };
    Printer.Setup();
    EXPECT_EQ(names(), chosen);

    answer = IDCANCEL;
    Printer.Setup();
    EXPECT_EQ(names(), chosen);
    answer = IDOK;
    error = PDERR_PRINTERNOTFOUND;
    Printer.Setup();
    EXPECT_EQ(names(), chosen);

    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Flags, DWORD(PD_PRINTSETUP));
    EXPECT_TRUE(runs[0].Preselected.empty());
    EXPECT_EQ(runs[1].Preselected, chosen);
    EXPECT_EQ(runs[2].Preselected, chosen);
    EXPECT_EQ(dialogs.Calls(), std::vector<HWND>(3, Owner.GetHandle()));
}

// The kit transfers nothing for these controls: the buffer stays as it was.
TEST(ChooseDlg, ShowsTheInstalledPrintersList)
{
    unsigned char buffer[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    TChooseDlg dialog(nullptr, buffer);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Choose Printer");
    EXPECT_EQ(TextOf(dialog.GetDlgItem(IDT_CHOOSE_PRINTER_LABEL)), "Installed Printers ");
    char listClass[16] = "";
    GetClassNameA(dialog.GetDlgItem(IDL_CHOOSE_PRINTER_LIST), listClass, sizeof listClass);
    EXPECT_STRCASEEQ(listClass, "ListBox");
    EXPECT_EQ(TextOf(dialog.GetDlgItem(IDOK)), "OK");
    EXPECT_EQ(TextOf(dialog.GetDlgItem(IDCANCEL)), "Cancel");
    Press(dialog, IDOK);
    EXPECT_EQ(dialog.GetReturnValue(), IDOK);
    const unsigned char untouched[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_TRUE(std::equal(std::begin(buffer), std::end(buffer), untouched));
}
