#pragma once
// No C++ exception may unwind through a frame of Windows. Every procedure and
// callback handed to Windows runs its work through GuardCallback: what the
// work throws is caught there, at the boundary, reported once through the
// reporter, and Windows gets the default answer for the message instead.
//
//   LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
//   {
//       return owl::GuardCallback(
//           {"window procedure", window, msg},
//           [&] { return DefWindowProcA(window, msg, wParam, lParam); },
//           [&] { return Dispatch(window, msg, wParam, lParam); });
//   }

#include <windows.h>

#include <type_traits>

namespace owl {

// Where a callback was when its work failed; names it in the report.
struct TCallbackSite {
    // What kind of callback: "window procedure", "dialog procedure" ...
    const char* Callback;
    // The window it served (its kit object or class is named), or null.
    HWND Window = nullptr;
    // The message, or a hook's code.
    UINT Message = 0;
};

// Shows a failure that a callback caught. The text names the callback, the
// window, the message and what was thrown; the program carries on. Until the
// program sets its own (and after null) the kit writes the text to the
// debugger output and shows it in a plain box of the kit's box place
// (ModalBox.h).
using TUnhandledExceptionReporter = void (*)(const char* text);
// Returns the reporter set before, so that it can be put back.
TUnhandledExceptionReporter SetUnhandledExceptionReporter(TUnhandledExceptionReporter reporter);

// Reports the exception being handled; called inside a catch block only.
void ReportCaughtException(const TCallbackSite& site) noexcept;

// What a dialog procedure or a common dialog's hook answers for a message it
// leaves to the dialog manager: FALSE, but TRUE for WM_INITDIALOG, so that
// the manager gives the focus to the first control.
inline INT_PTR DialogManagerAnswer(UINT msg) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

// Runs the callback's work and returns its answer. When the work throws, the
// failure is reported and the default answer is returned: a value, or a
// function that computes it (DefWindowProc's answer), run only then; it must
// not throw. The inner guard of a nested dispatch has caught the failure
// already, so an outer guard never sees it again.
template <class TDefault, class TWork>
auto GuardCallback(const TCallbackSite& site, TDefault&& defaultAnswer, TWork&& work) noexcept
    -> decltype(work())
{
    try {
        return work();
    } catch (...) {
        ReportCaughtException(site);
    }
    if constexpr (std::is_invocable_v<TDefault>)
        return defaultAnswer();
    else
        return defaultAnswer;
}

} // namespace owl
