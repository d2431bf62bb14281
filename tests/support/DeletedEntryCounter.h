#pragma once
// Counts what a dialog's list boxes tell it of their entries as they go
// (WM_DELETEITEM): a list destroyed with entries that still hold data tells
// its dialog of each of them, one message per entry.

#include <windows.h>

#include <commctrl.h>

namespace testing_support {

class DeletedEntryCounter {
  public:
    explicit DeletedEntryCounter(HWND dialog) : Dialog(dialog)
    {
        SetWindowSubclass(Dialog, &Count, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    ~DeletedEntryCounter()
    {
        if (IsWindow(Dialog))
            RemoveWindowSubclass(Dialog, &Count, 0);
    }
    DeletedEntryCounter(const DeletedEntryCounter&) = delete;
    DeletedEntryCounter& operator=(const DeletedEntryCounter&) = delete;

    int Entries() const { return Told; }

  private:
    static LRESULT CALLBACK Count(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data)
    {
        if (msg == WM_DELETEITEM)
            ++reinterpret_cast<DeletedEntryCounter*>(data)->Told;
        if (msg == WM_NCDESTROY)
            RemoveWindowSubclass(window, &Count, 0);
        return DefSubclassProc(window, msg, wParam, lParam);
    }

    HWND Dialog;
    int Told = 0;
};

} // namespace testing_support
