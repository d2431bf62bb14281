#pragma once
// The printers the alarm logger sends its lines to, through the print
// spooler. The runtime prints raw text to each printer the alarming setup
// selects, and the alarming setup offers the machine's printers to choose
// from; tests put a port of their own in place to record the jobs and the
// enumerations and to make any step fail.

#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

class TAlarmPrinterPort {
  public:
    virtual ~TAlarmPrinterPort() = default;
    // The printer of that name opened with no defaults; null on failure,
    // with the reason as the thread's last error.
    virtual HANDLE Open(const char* name) = 0;
    // A document begun at level 1; false on failure (last error set).
    virtual bool StartDocument(HANDLE printer, const DOC_INFO_1A& info) = 0;
    // Every byte written to the open document; false on failure or when
    // fewer bytes went in.
    virtual bool Write(HANDLE printer, const void* bytes, DWORD count) = 0;
    virtual void EndDocument(HANDLE printer) = 0;
    virtual void Close(HANDLE printer) = 0;
    // EnumPrinters without a name: the printers of the kinds in flags, as
    // records of the level, into the buffer of size bytes; needed and
    // returned as the spooler sets them. False on failure (last error set),
    // also when the buffer is too small.
    virtual bool Enumerate(DWORD flags, DWORD level, BYTE* buffer, DWORD size, DWORD& needed,
                           DWORD& returned) = 0;
};

// The port in use: the spooler unless a port was set.
TAlarmPrinterPort& GetAlarmPrinterPort();
// Null puts the spooler back. The port stays the caller's.
void SetAlarmPrinterPort(TAlarmPrinterPort* port);

// The names of the machine's local and connected printers through the port
// in use, read at level 5 (level 4 before Windows XP): a first enumeration
// sizes the buffer, a second fills it. None when either fails.
std::vector<std::string> AlarmPrinterNames();
