#pragma once
// Stands in for the user at the file-name dialogs a test causes: keeps what
// the last one offered and picks the test's answer, or cancels while the
// answer is empty. The program runs the dialogs wide; the offer's texts are
// given in the ANSI code page, as the 8-bit callers passed them.

#include "foundation/text/TextBuffer.h"
#include "ui/FileDialogs.h"

#include "support/CommonDialogRecorder.h"

#include <windows.h>

#include <algorithm>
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
        // The file name the dialog starts with.
        std::string File;
    };

    // The file the next dialogs choose, in the ANSI code page; empty cancels
    // them. WideAnswer, when set, is chosen instead: a name the code page
    // may not hold, or a multiple selection (the folder, then the names,
    // each ended by a NUL).
    std::string Answer;
    std::wstring WideAnswer;

    const TOffer& Seen() const { return Offer; }
    // The owner window of each run.
    const std::vector<HWND>& Calls() const { return Recorder.Calls(); }

  private:
    static std::string Narrowed(const wchar_t* text)
    {
        return text != nullptr ? daskel::detail::WideToAnsi(text) : std::string();
    }

    TOffer Offer;
    CommonDialogRecorder<TFileNameDialogW> Recorder{[this](TFileNameDataW& data) {
        const OPENFILENAMEW& ofn = data.Ofn;
        Offer = {data.Save,
                 Narrowed(ofn.lpstrTitle),
                 Narrowed(ofn.lpstrDefExt),
                 Narrowed(ofn.lpstrInitialDir),
                 {},
                 ofn.nFilterIndex,
                 ofn.Flags,
                 ofn.nMaxFile,
                 ofn.hwndOwner,
                 Narrowed(ofn.lpstrFile)};
        for (const wchar_t* part = ofn.lpstrFilter; part != nullptr && *part != L'\0';
             part += lstrlenW(part) + 1)
            Offer.Filter.push_back(Narrowed(part));
        const std::wstring chosen =
            !WideAnswer.empty() ? WideAnswer : daskel::detail::AnsiToWide(Answer.c_str());
        if (chosen.empty())
            return IDCANCEL;
        // A multiple selection's answer holds its NUL-separated names; the
        // terminator behind it ends the list.
        const std::size_t count = std::min(chosen.size() + 1, std::size_t(data.Ofn.nMaxFile));
        std::copy_n(chosen.c_str(), count, data.Ofn.lpstrFile);
        if (count > 0)
            data.Ofn.lpstrFile[count - 1] = L'\0';
        return IDOK;
    }};
};
