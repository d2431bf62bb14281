#pragma once
// The system's Explorer-style file dialog builds the path of a confirmed
// name, and any extension it adds, in buffers of MAX_PATH characters of its
// own; under Wine a longer path overruns them and the program dies in the
// dialog, whatever the dialog's set-up. While a guard lives, the
// Explorer-style file dialog that its thread opens refuses such a name at
// OK with "The file name is too long:" and the path (ReportFileNameTooLong)
// and stays open for another name. The dialog's description is left as the
// caller made it. Old-style dialogs cut a long name short themselves and are
// not watched.

#include <windows.h>

#include <commdlg.h>

#include <cstddef>

class TFileDialogNameGuard {
  public:
    // The description the dialog runs on.
    explicit TFileDialogNameGuard(const OPENFILENAMEW& description);
    ~TFileDialogNameGuard();
    TFileDialogNameGuard(const TFileDialogNameGuard&) = delete;
    TFileDialogNameGuard& operator=(const TFileDialogNameGuard&) = delete;

  private:
    static LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK GuardOk(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR guard);
    void Guard(HWND dialog);
    bool Refuses(HWND dialog) const;

    // A dot and the longest extension the dialog may add to a name without
    // one; none when it adds none.
    std::size_t ExtensionRoom;
    HHOOK Hook = nullptr;
};
