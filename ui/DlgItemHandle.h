#pragma once
// DlgItemHandle: one control of a dialog, named by its id and a field name
// (such as "User Name"), whose wide text it reads and writes. Attached, it
// subclasses the control with a procedure that passes every message on
// unchanged and keeps the address of its field name in the control's user
// data; it takes both back when it goes.

#include "foundation/text/VantikString.h"

#include <windows.h>

class DlgItemHandle {
  public:
    DlgItemHandle(int id, const char* text);
    ~DlgItemHandle();
    DlgItemHandle(const DlgItemHandle&) = delete;
    DlgItemHandle& operator=(const DlgItemHandle&) = delete;

    // Finds the control in the dialog; false when the dialog has none.
    bool Attach(HWND dialog);
    // Nothing before Attach.
    void SetTextW(const wchar_t* text) const;
    // At most size - 1 characters of the control's text; the number read.
    int GetTextW(HWND dialog, wchar_t* buffer, int size) const;

    HWND GetHandle() const { return Handle; }
    int GetId() const { return Id; }
    const TVantikString& GetText() const { return Text; }

  private:
    static LRESULT CALLBACK PassOnProc(HWND control, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);
    void Detach();

    HWND Handle = nullptr;
    int Id;
    TVantikString Text{16};
};
