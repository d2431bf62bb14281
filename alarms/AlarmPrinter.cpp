#include "alarms/AlarmPrinter.h"

namespace {

class TSpoolerPrinterPort : public TAlarmPrinterPort {
  public:
    HANDLE Open(const char* name) override
    {
        HANDLE printer = nullptr;
        if (OpenPrinterA(const_cast<char*>(name), &printer, nullptr) == 0)
            return nullptr;
        return printer;
    }
    bool StartDocument(HANDLE printer, const DOC_INFO_1A& info) override
    {
        DOC_INFO_1A copy = info;
        return StartDocPrinterA(printer, 1, reinterpret_cast<LPBYTE>(&copy)) != 0;
    }
    bool Write(HANDLE printer, const void* bytes, DWORD count) override
    {
        DWORD written = 0;
        return WritePrinter(printer, const_cast<void*>(bytes), count, &written) != 0
            && written == count;
    }
    void EndDocument(HANDLE printer) override { EndDocPrinter(printer); }
    void Close(HANDLE printer) override { ClosePrinter(printer); }
};

TSpoolerPrinterPort SpoolerPort;
TAlarmPrinterPort* CurrentPort = nullptr;

} // namespace

TAlarmPrinterPort& GetAlarmPrinterPort()
{
    return CurrentPort != nullptr ? *CurrentPort : SpoolerPort;
}

void SetAlarmPrinterPort(TAlarmPrinterPort* port) { CurrentPort = port; }
