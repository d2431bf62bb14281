/*
 * Runs a print job through printer escapes on a device context that lives from StartDoc to EndDoc.
 * The printer's names come from the profile or the setup dialog; StartDoc creates the context from
 * them, sets the abort procedure, opens the abort box and starts the document. The job's escapes
 * pass through one method, which reports failures and stops the job. The global gPrinting joins
 * the parts: Abort or a failed escape clears it, and the abort procedure then answers FALSE.
 */
#include "editor/GPrinter.h"

#include "editor/PrinterDialogs.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/model/MathRect.h"
#include "graphics/port/DisplayMetrics.h"
#include "owl/Window.h"

#include <cstring>

bool gPrinting = false;
// An unowned alias of the printer's AbortDialog; EndAbortDialog nulls it before the dialog is
// destroyed.
TAbortDlg* gAbortDialog = nullptr;

namespace {

// The escapes the printer sends.
constexpr int EscNewFrame = 1;
constexpr int EscFlushOutput = 6;
constexpr int EscQuerySupport = 8;
constexpr int EscSetAbortProc = 9;
constexpr int EscStartDoc = 10;
constexpr int EscEndDoc = 11;
constexpr int EscPhysicalPageSize = 12;
constexpr int EscPrintingOffset = 13;
constexpr int EscScalingFactor = 14;

// The kind of error ReportError shows: a failed escape.
constexpr int EscapeFailure = 3;

// The answer NewFrame gives when the user cancelled while the page printed.
constexpr int JobAborted = -2;

TPrinterDevice SystemDevice;
TPrinterDevice* InstalledDevice = nullptr;

// An empty name becomes a null pointer, so CreateDC is given no name instead of an empty one.
const char* NameOrNull(const std::string& name) { return name.empty() ? nullptr : name.c_str(); }

const char* EscapeErrorText(int code)
{
    switch (code) {
        case -5:
            return "Out of Memory";
        case -4:
            return "Disk Full";
        case -3:
        case -2:
            return "Print Job Aborted";
        default:
            return "General Error";
    }
}

} // namespace

HDC TPrinterDevice::CreateDC(const char* driver, const char* device, const char* port,
                             const DEVMODEA* mode)
{
    return CreateDCA(driver, device, port, mode);
}

int TPrinterDevice::Escape(HDC dc, int code, int inputSize, const char* input, void* output)
{
    return ::Escape(dc, code, inputSize, input, output);
}

int TPrinterDevice::StartDoc(HDC dc, const DOCINFOA* info) { return StartDocA(dc, info); }

TPrinterDevice& PrinterDevice()
{
    return InstalledDevice != nullptr ? *InstalledDevice : SystemDevice;
}

void SetPrinterDevice(TPrinterDevice* device) { InstalledDevice = device; }

// The spooler calls this while it waits: the job's run serves the abort
// box (its Cancel) and paints; nothing else runs inside the job.
BOOL CALLBACK PrinterAbortProc(HDC, int)
{
    if (gPrinting)
        owl::TLongRun::LetMessagesThrough();
    // The flag is read again here because the messages just served may have cleared it.
    return gPrinting ? TRUE : FALSE;
}

// "Laser,winspool,LPT1:" gives device Laser, driver winspool and port LPT1:. With fewer than two
// commas the result is false, but the parts found so far stay in names.
bool SplitDeviceSettings(const std::string& text, TDeviceNames& names)
{
    names = {};
    if (text.empty())
        return false;
    const std::size_t first = text.find(',');
    names.Device = text.substr(0, first);
    if (first == std::string::npos)
        return false;
    const std::size_t second = text.find(',', first + 1);
    // Without a second comma the count is huge, and substr cuts it at the end of the text.
    names.Driver = text.substr(first + 1, second - (first + 1));
    if (second == std::string::npos)
        return false;
    names.Port = text.substr(second + 1);
    return true;
}

TGPrinter::TGPrinter(owl::TWindow* owner)
    : Owner(owner), GraphSpace(std::make_unique<TGraphSpace>(guPixels, 1))
{
    ReadDeviceSettings("windows", "device");
}

TGPrinter::~TGPrinter()
{
    if (Dc != nullptr)
        EndDoc();
}

HWND TGPrinter::OwnerHandle() const { return owl::HandleOf(Owner); }

bool TGPrinter::HasAllNames() const
{
    return !Names.Device.empty() && !Names.Driver.empty() && !Names.Port.empty();
}

bool TGPrinter::ReadDeviceSettings(const char* section, const char* key)
{
    char text[1024] = "";
    // The default "None" has no comma, so driver and port stay empty and PreselectPrinter has
    // nothing to preselect.
    GetProfileStringA(section, key, "None", text, sizeof text);
    Settings = text;
    return SplitDeviceSettings(Settings, Names);
}

void TGPrinter::PreselectPrinter()
{
    if (HasAllNames())
        PrintData.SetDevNames(Names.Driver.c_str(), Names.Device.c_str(), Names.Port.c_str());
}

void TGPrinter::TakeChosenPrinter()
{
    Names.Driver = PrintData.GetDriverName();
    Names.Device = PrintData.GetDeviceName();
    Names.Port = PrintData.GetOutputName();
}

void TGPrinter::Setup()
{
    PrintData.Flags = PD_PRINTSETUP;
    PreselectPrinter();
    if (owl::TPrintDialog(Owner, PrintData).Execute() == IDOK && PrintData.Error == 0)
        TakeChosenPrinter();
}

HDC TGPrinter::GetPrinterDC()
{
    // The standard graph spaces are rebuilt from the printer's pixels and millimetres. Pair this
    // with ReleasePrinterDC, which rebuilds them from the display's metrics and leaves the context
    // open for EndDoc.
    if (Dc != nullptr)
        BuildStandardGraphSpaces(
            TMMIPoint(GetDeviceCaps(Dc, HORZRES), GetDeviceCaps(Dc, VERTRES)),
            TMMIPoint(GetDeviceCaps(Dc, HORZSIZE), GetDeviceCaps(Dc, VERTSIZE)));
    return Dc;
}

void TGPrinter::ReleasePrinterDC(HDC)
{
    TMMIPoint pixels;
    TMMIPoint millimetres;
    ReadDisplayMetrics(&pixels, &millimetres);
    BuildStandardGraphSpaces(pixels, millimetres);
}

int TGPrinter::StartDoc(const char* name)
{
    GlobalCompact(0);
    // The settings are a global memory handle, so the pointer holds only while locked; the lock
    // spans just the creation of the context.
    const auto* mode = PrintData.DevMode != nullptr
        ? static_cast<const DEVMODEA*>(GlobalLock(PrintData.DevMode))
        : nullptr;
    Dc = PrinterDevice().CreateDC(NameOrNull(Names.Driver), NameOrNull(Names.Device),
                                  NameOrNull(Names.Port), mode);
    if (mode != nullptr)
        GlobalUnlock(PrintData.DevMode);
    if (Dc == nullptr)
        return 0;

    DocumentName = name != nullptr ? name : "";
    // Set before the abort procedure is installed: that procedure answers FALSE while the flag is
    // false, which would cancel the job as it starts.
    gPrinting = true;
    int result = 0;
    if (SetAbortProc()) {
        result = Escape(EscStartDoc, int(DocumentName->size()), DocumentName->c_str(), nullptr);
        gPrinting = result > 0;
    }
    // A job whose abort procedure could not be set keeps its context for
    // EndDoc.
    if (!gPrinting)
        CloseDocument();
    return result;
}

int TGPrinter::NewFrame()
{
    const int result = Escape(EscNewFrame, 0, nullptr, nullptr);
    // A positive result with the flag cleared means the job was cancelled during the escape. A
    // negative result was already reported by Escape, so it's passed on without a second message.
    if (!gPrinting && result >= 1) {
        ReportError(EscapeFailure, JobAborted);
        return JobAborted;
    }
    return result;
}

// The cancelled job still gets ENDDOC, so that the spooler drops it.
int TGPrinter::EndDoc()
{
    if (Dc == nullptr)
        return 0;
    // The last page is ended here, before the document itself.
    int result = gPrinting ? NewFrame() : 0;
    if (result > 0 || result == JobAborted)
        result = Escape(EscEndDoc, 0, nullptr, nullptr);
    gPrinting = false;
    CloseDocument();
    return result;
}

void TGPrinter::CloseDocument()
{
    // The box goes first, while the context still exists. Nulling Dc afterwards makes later
    // escapes return -1 and keeps the destructor from ending the job twice.
    EndAbortDialog();
    DocumentName.reset();
    DeleteDC(Dc);
    Dc = nullptr;
}

void TGPrinter::FlushOutput() { Escape(EscFlushOutput, 0, nullptr, nullptr); }

void TGPrinter::Abort() { gPrinting = false; }

int TGPrinter::Escape(int code, int inputSize, const void* input, void* output)
{
    if (Dc == nullptr)
        return -1;
    const int result =
        PrinterDevice().Escape(Dc, code, inputSize, static_cast<const char*>(input), output);
    // Clearing the flag makes the abort procedure answer FALSE from now on, and EndDoc then sends
    // no further page.
    if (result < 0) {
        ReportError(EscapeFailure, result);
        gPrinting = false;
    }
    return result;
}

int TGPrinter::IsEscapeSupported(int code)
{
    // The query takes the escape number as a 16-bit value, so the size passed is 2.
    const short escape = short(code);
    return Escape(EscQuerySupport, sizeof escape, &escape, nullptr);
}

void TGPrinter::GetPhysicalPageRect(TMathRect* rect)
{
    TMMIPoint size;
    EscapeToPoint(EscPhysicalPageSize, nullptr, &size);
    rect->SetCorners(0, 0, size.X, size.Y);
}

int TGPrinter::EscapeToPoint(int code, const void* input, TMMIPoint* point)
{
    POINT answer = {};
    const int result = Escape(code, 0, input, &answer);
    // A failed or unsupported escape yields (0, 0), so GetPhysicalPageRect then gives an empty
    // rectangle.
    if (result < 1)
        point->Set(0, 0);
    else
        point->Set(answer.x, answer.y);
    return result;
}

int TGPrinter::GetPrintingOffset(TMMIPoint* point)
{
    const int result = EscapeToPoint(EscPrintingOffset, nullptr, point);
    if (result == 0)
        GraphSpace->DeviceToLogical(point, *point);
    return result;
}

int TGPrinter::GetScalingFactor(TMMIPoint* point)
{
    return EscapeToPoint(EscScalingFactor, nullptr, point);
}

void TGPrinter::SetGraphSpace(TGraphSpace* space)
{
    // The printer keeps its own clone, and the caller keeps its space. Null leaves the current one
    // in place.
    if (space != nullptr)
        GraphSpace.reset(space->Clone());
}

void TGPrinter::EndAbortDialog()
{
    const HWND owner = OwnerHandle();
    // The run was started with the box's window handle, so it ends before that window closes. The
    // null test below covers a job that failed before the box was made.
    EndPrintRun();
    if (gAbortDialog != nullptr)
        gAbortDialog->CloseWindow(IDCANCEL);
    gAbortDialog = nullptr;
    AbortDialog.reset();
    if (owner != nullptr)
        SetFocus(owner);
}

bool TGPrinter::SetAbortProc()
{
    AbortProc = &PrinterAbortProc;
    if (Escape(EscSetAbortProc, 0, reinterpret_cast<const void*>(AbortProc), nullptr) <= 0)
        return false;
    AbortDialog = std::make_unique<TAbortDlg>(Owner, this);
    gAbortDialog = AbortDialog.get();
    if (!AbortDialog->Create())
        return false;
    // The run needs the box's handle, which exists only once Create has succeeded.
    PrintRun.emplace(AbortDialog->GetHandle());
    return true;
}

void TGPrinter::EndPrintRun() { PrintRun.reset(); }

void TGPrinter::ReportError(int kind, int code)
{
    // The button pressed in the box is ignored; a code of -2 shows "Print Job Aborted".
    if (kind == EscapeFailure)
        ShowMessageBox(OwnerHandle(), EscapeErrorText(code), "Printer Error", MB_OKCANCEL);
}
