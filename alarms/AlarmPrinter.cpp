/*
 * Passes print jobs and printer enumeration to the Windows print spooler behind a replaceable
 * port. A job runs from Open through StartDocument, Write and EndDocument to Close, and the port
 * leaves that order to its caller. Listing the names goes through whichever port is current at the
 * time. The current port is one unguarded pointer for the whole process.
 */
#include "alarms/AlarmPrinter.h"

#include "foundation/system/SystemChecks.h"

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
        // StartDocPrinterA wants a writable pointer, so it gets a copy and the caller's record
        // stays const.
        DOC_INFO_1A copy = info;
        return StartDocPrinterA(printer, 1, reinterpret_cast<LPBYTE>(&copy)) != 0;
    }
    bool Write(HANDLE printer, const void* bytes, DWORD count) override
    {
        DWORD written = 0;
        // WritePrinter can report success after taking only part of the data, so the count is
        // checked as well.
        return WritePrinter(printer, const_cast<void*>(bytes), count, &written) != 0
            && written == count;
    }
    void EndDocument(HANDLE printer) override { EndDocPrinter(printer); }
    void Close(HANDLE printer) override { ClosePrinter(printer); }
    bool Enumerate(DWORD flags, DWORD level, BYTE* buffer, DWORD size, DWORD& needed,
                   DWORD& returned) override
    {
        return EnumPrintersA(flags, nullptr, level, buffer, size, &needed, &returned) != 0;
    }
};

TSpoolerPrinterPort SpoolerPort;
TAlarmPrinterPort* CurrentPort = nullptr;

} // namespace

TAlarmPrinterPort& GetAlarmPrinterPort()
{
    return CurrentPort != nullptr ? *CurrentPort : SpoolerPort;
}

void SetAlarmPrinterPort(TAlarmPrinterPort* port) { CurrentPort = port; }

// The first call, without a buffer, fails for want of room and says how
// much is needed; a machine without printers needs none.
std::vector<std::string> AlarmPrinterNames()
{
    TAlarmPrinterPort& port = GetAlarmPrinterPort();
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    // The level fixes the record type, so the casts below must follow the same choice.
    const DWORD level = IsBeforeWindowsXP() ? 4 : 5;
    DWORD needed = 0;
    DWORD returned = 0;
    port.Enumerate(flags, level, nullptr, 0, needed, returned);
    std::vector<std::string> names;
    if (needed == 0)
        return names;
    // Sized in bytes: the name strings lie in this buffer along with the records, so they are
    // copied out before it goes.
    std::vector<BYTE> buffer(needed);
    returned = 0;
    if (!port.Enumerate(flags, level, buffer.data(), needed, needed, returned))
        return names;
    for (DWORD i = 0; i < returned; ++i) {
        const char* name = level == 4
            ? reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data())[i].pPrinterName
            : reinterpret_cast<const PRINTER_INFO_5A*>(buffer.data())[i].pPrinterName;
        if (name != nullptr)
            names.emplace_back(name);
    }
    return names;
}
