#pragma once
// TSystemDialog: a run of one of the system's common dialogs that the window
// kit does not wrap (file names, colours, folders). The record holds the
// structure exactly as the system call gets it, so a test hook sees what the
// user would have been shown and answers by changing it as the dialog would.
// While the kind's test hook is set, every run goes to the hook instead of
// the system.

#include "owl/MousePress.h"
#include "owl/TestHook.h"

#include <windows.h>

template <class TDataRecord>
class TSystemDialog {
  public:
    using TData = TDataRecord;

    // A held mouse press ends first (owl::EndMousePress), whether the hook
    // or the system answers. IDOK when the user confirmed, else IDCANCEL
    // (the record's Error then tells a failure from a plain cancel). The
    // record's type selects the system call through the ShowSystemDialog
    // overload declared beside it.
    static int Execute(TData& data)
    {
        owl::EndMousePress();
        return TestHook.Run(data.Owner(), data, [&data] { return ShowSystemDialog(data); });
    }

    static inline owl::TDialogTestHook<TData> TestHook;
};
