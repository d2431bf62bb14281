#pragma once
// TGPrinter: the program's printer. It knows which printer to use (the
// system's default printer from WIN.INI until the user picks another),
// carries the print dialog's data, opens a device context for a document and
// drives the document with printer escapes, keeps the "Printing in Progress"
// box up while a document prints and reports printing errors. The drawing
// port binds to its device context to draw on paper; while it does, the
// standard coordinate spaces measure the printer's page.

#include "foundation/Object.h"
#include "graphics/port/PortOutputs.h"
#include "owl/LongRun.h"
#include "owl/PrintDialog.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

namespace owl {
class TWindow;
}

class TAbortDlg;
class TGraphSpace;
class TMathRect;
class TMMIPoint;

// The calls that reach a printer's driver. The program hands them to GDI;
// the test machines have no printer, so tests put a device of their own in
// place that makes metafile contexts and answers the escapes as a driver
// would.
class TPrinterDevice {
  public:
    virtual ~TPrinterDevice() = default;

    virtual HDC CreateDC(const char* driver, const char* device, const char* port,
                         const DEVMODEA* mode);
    virtual int Escape(HDC dc, int code, int inputSize, const char* input, void* output);
    virtual int StartDoc(HDC dc, const DOCINFOA* info);
};

// The device in use: the system's until a test installs its own; null puts
// the system's back.
TPrinterDevice& PrinterDevice();
void SetPrinterDevice(TPrinterDevice* device);

// Set while a document prints and nobody cancelled it; the abort procedure
// tells the spooler to drop the job once it is clear.
extern bool gPrinting;
// The box of the document that prints, null when none.
extern TAbortDlg* gAbortDialog;

// The abort procedure of every document: keeps the program's windows and the
// abort box working while the spooler waits, and answers the printing flag.
BOOL CALLBACK PrinterAbortProc(HDC dc, int code);

// The three names of a WIN.INI device entry, "device,driver,port": the text
// up to the first comma, up to the next comma, and the rest. A missing comma
// leaves the names after it empty and answers false, as does empty text.
struct TDeviceNames {
    std::string Device;
    std::string Driver;
    std::string Port;
};
bool SplitDeviceSettings(const std::string& text, TDeviceNames& names);

class TGPrinter : public Object, public TPortPrinter {
  public:
    // Reads the default printer from the [windows] device entry. The owner
    // (the main frame) owns the abort box and its messages; while a
    // document prints the box is up as a modal window of the kit, which
    // holds every other window of the thread from input.
    explicit TGPrinter(owl::TWindow* owner);
    ~TGPrinter() override;
    TGPrinter(const TGPrinter&) = delete;
    TGPrinter& operator=(const TGPrinter&) = delete;

    // The print set-up dialog, preselecting the printer's names when it has
    // all three; the names of the printer chosen with OK replace them.
    virtual void Setup();
    // With a document open, measures the standard spaces on the printer's
    // page first; null without a document.
    HDC GetPrinterDC() override;
    // The standard spaces measure the display again.
    void ReleasePrinterDC(HDC dc) override;
    // Opens a document of that name: above 0 while it prints; 0 when no
    // device context can be made or the job does not start.
    virtual int StartDoc(const char* name);
    virtual int NewFrame();
    virtual int EndDoc();
    virtual void FlushOutput();
    // The user's cancel: the abort procedure drops the job.
    virtual void Abort();
    // The escape on the document's context; -1 without one. A negative
    // answer is reported and stops printing.
    virtual int Escape(int code, int inputSize, const void* input, void* output);
    virtual int IsEscapeSupported(int code);
    virtual void GetPhysicalPageRect(TMathRect* rect);
    // An escape that answers a point; the point is (0, 0) when it fails.
    virtual int EscapeToPoint(int code, const void* input, TMMIPoint* point);
    virtual int GetPrintingOffset(TMMIPoint* point);
    virtual int GetScalingFactor(TMMIPoint* point);
    // Keeps a copy; null is ignored.
    virtual void SetGraphSpace(TGraphSpace* space);

    int IsA() const override { return TypeId::TGPrinter; }
    const char* NameOf() const override { return "TGPrinter"; }
    bool IsEqual(const Object& other) const override { return &other == this; }

    // Takes the abort box down and gives the windows back their input.
    virtual void EndAbortDialog();
    // Installs the abort procedure and puts the abort box up over the
    // windows it holds; false when either fails.
    virtual bool SetAbortProc();
    // The windows take input again while the abort box is still up (its
    // Cancel), so that the owner is activated when the box goes.
    void EndPrintRun();
    // Kind 3 is an escape's failure: a box with the text for its code.
    virtual void ReportError(int kind, int code);

    // Reads a [section] key entry of WIN.INI into the three names.
    bool ReadDeviceSettings(const char* section, const char* key);
    // The print dialog's data names the printer when all three names are
    // known; otherwise the dialog offers the system's default.
    void PreselectPrinter();
    // The names of the printer chosen in the print dialog replace the
    // printer's.
    void TakeChosenPrinter();

    owl::TWindow* GetOwner() const { return Owner; }
    const std::string& GetDeviceName() const { return Names.Device; }
    const std::string& GetDriverName() const { return Names.Driver; }
    const std::string& GetPortName() const { return Names.Port; }
    bool HasAllNames() const;
    owl::TPrintData& GetPrintData() { return PrintData; }
    // Null outside a document.
    const char* GetDocumentName() const { return DocumentName ? DocumentName->c_str() : nullptr; }
    HDC GetDC() const { return Dc; }

  private:
    HWND OwnerHandle() const;
    // The abort box comes down, the document's name and context go.
    void CloseDocument();

    std::string Settings;
    owl::TWindow* Owner;
    std::optional<std::string> DocumentName;
    TDeviceNames Names;
    std::unique_ptr<TGraphSpace> GraphSpace;
    owl::TPrintData PrintData;
    HDC Dc = nullptr;
    ABORTPROC AbortProc = nullptr;
    // The abort box this printer put up; it outlives its window until the
    // document ends.
    std::unique_ptr<TAbortDlg> AbortDialog;
    // The print job's long run over the box while it is up.
    std::optional<owl::TLongRun> PrintRun;
};
