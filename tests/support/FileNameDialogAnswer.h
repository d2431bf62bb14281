#pragma once
// Stands in for the user at the narrow file-name dialogs a test causes: keeps
// what the last one offered and picks the test's answer, or cancels while
// the answer is empty.

#include "ui/FileDialogs.h"

#include "support/CommonDialogRecorder.h"

#include <windows.h>

#include <string>
#include <vector>

class FileNameDialogAnswer {
  public:
    // What the last dialog offered, and whose it was.
    struct TOffer {
        bool Save = false;
        std::string Title, Extension, Folder;
        // The filter's parts in order: a description, then its pattern.
        std::vector<std::string> Filter;
        DWORD FilterIndex = 0, Flags = 0, BufferSize = 0;
        HWND Owner = nullptr;
    };

    // The file the next dialogs choose; empty cancels them.
    std::string Answer;

    const TOffer& Seen() const { return Offer; }
    // The owner window of each run.
    const std::vector<HWND>& Calls() const { return Recorder.Calls(); }

  private:
    static const char* TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

    TOffer Offer;
    CommonDialogRecorder<TFileNameDialogA> Recorder{[this](TFileNameDataA& data) {
        const OPENFILENAMEA& ofn = data.Ofn;
        Offer = {data.Save,
                 TextOrEmpty(ofn.lpstrTitle),
                 TextOrEmpty(ofn.lpstrDefExt),
                 TextOrEmpty(ofn.lpstrInitialDir),
                 {},
                 ofn.nFilterIndex,
                 ofn.Flags,
                 ofn.nMaxFile,
                 ofn.hwndOwner};
        for (const char* part = ofn.lpstrFilter; part != nullptr && *part != '\0';
             part += lstrlenA(part) + 1)
            Offer.Filter.push_back(part);
        if (Answer.empty())
            return IDCANCEL;
        lstrcpynA(data.Ofn.lpstrFile, Answer.c_str(), int(data.Ofn.nMaxFile));
        return IDOK;
    }};
};
