#pragma once
// Tests answer the modal common dialogs in place of the user. Each kind of
// dialog has one hook: while it is set, every run of such a dialog is handed
// to it with the dialog's owner and data instead of being shown; the hook
// changes the data as the user's choice would and its answer (IDOK,
// IDCANCEL) is the dialog's result. An empty hook shows real dialogs again.

#include <windows.h>

#include <functional>
#include <utility>

namespace owl {

template <class TData>
class TDialogTestHook {
  public:
    using THook = std::function<int(HWND owner, TData& data)>;

    void Set(THook hook) { Hook = std::move(hook); }

    // The hook's answer when one is set, else what showing the real dialog
    // answers.
    template <class TShow>
    int Run(HWND owner, TData& data, TShow show) const
    {
        return Hook ? Hook(owner, data) : show();
    }

  private:
    THook Hook;
};

} // namespace owl
