#pragma once
// A printer for tests, which have none: its device contexts are enhanced
// metafiles, and it answers the escapes as a driver would, each with the
// answer the test scripts (1 when none). It stands in for the system's
// printer device while it lives.

#include "editor/GPrinter.h"

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class MetafilePrinter : public TPrinterDevice {
  public:
    struct TEscape {
        int Code;
        std::string Input;
    };

    MetafilePrinter() { SetPrinterDevice(this); }
    ~MetafilePrinter() override { SetPrinterDevice(nullptr); }
    MetafilePrinter(const MetafilePrinter&) = delete;
    MetafilePrinter& operator=(const MetafilePrinter&) = delete;

    HDC CreateDC(const char* driver, const char* device, const char* port, const DEVMODEA*) override
    {
        Opened.push_back({Text(driver), Text(device), Text(port)});
        return RefuseContexts ? nullptr : CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    }

    // SETABORTPROC hands over the abort procedure, which the test's
    // spooling (WhileSpooling) may call; the point escapes fill in the
    // scripted point.
    int Escape(HDC, int code, int inputSize, const char* input, void* output) override
    {
        if (code == SETABORTPROC) {
            AbortProc = reinterpret_cast<ABORTPROC>(const_cast<char*>(input));
            Sent.push_back({code, {}});
        } else {
            Sent.push_back(
                {code,
                 input != nullptr ? std::string(input, std::size_t(inputSize)) : std::string()});
        }
        if (const auto spool = WhileSpooling.find(code); spool != WhileSpooling.end())
            spool->second();
        const auto answer = Answers.find(code);
        const int result = answer != Answers.end() ? answer->second : 1;
        if (output != nullptr && result > 0)
            *static_cast<POINT*>(output) = Point;
        return result;
    }

    // A metafile knows no documents: the name is kept and the job starts.
    int StartDoc(HDC, const DOCINFOA* info) override
    {
        Documents.push_back(Text(info->lpszDocName));
        return 1;
    }

    std::vector<int> SentCodes() const
    {
        std::vector<int> codes;
        for (const TEscape& escape : Sent)
            codes.push_back(escape.Code);
        return codes;
    }

    // The names each device context was made for: driver, device, port.
    std::vector<std::vector<std::string>> Opened;
    std::vector<TEscape> Sent;
    std::vector<std::string> Documents;
    std::map<int, int> Answers;
    std::map<int, std::function<void()>> WhileSpooling;
    POINT Point = {};
    ABORTPROC AbortProc = nullptr;
    bool RefuseContexts = false;

  private:
    static std::string Text(const char* text) { return text != nullptr ? text : "(null)"; }
};
