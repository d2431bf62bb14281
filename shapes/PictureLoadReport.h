#pragma once
// Why a picture file could not be loaded. A picture loader shows its reason
// in a message box, unless an importer collects it on this thread: the
// importer then reports the failure once, naming the file, with the reason
// the loader gave.

#include <windows.h>

#include <string>

class TPictureLoadReport {
  public:
    // Collects the loaders' reasons on this thread while it lives.
    TPictureLoadReport();
    ~TPictureLoadReport();
    TPictureLoadReport(const TPictureLoadReport&) = delete;
    TPictureLoadReport& operator=(const TPictureLoadReport&) = delete;

    // The first reason a loader gave; empty when none gave one.
    const std::string& Reason() const { return FirstReason; }

  private:
    friend void ReportPictureLoadFailure(HWND, const char*, const char*, UINT);

    std::string FirstReason;
    TPictureLoadReport* Outer;
};

// A loader's reason: kept by the report being collected, else shown.
void ReportPictureLoadFailure(HWND owner, const char* text, const char* caption, UINT flags);
