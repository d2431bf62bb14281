#pragma once
// TSystemDialog: a run of one of the system's common dialogs that the window
// kit does not wrap (file names, colours, folders). The record holds the
// structure exactly as the system call gets it, so a test hook sees what the
// user would have been shown and answers by changing it as the dialog would.
// The dialog is owned by the window the kit's modal-owner rule names for
// the record's owner (owl/ModalOwner.h), which the record then holds. While
// the kind's test hook is set, every run goes to the hook instead of the
// system.

#include "owl/ModalOwner.h"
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
    // overload declared beside it; the record gives and takes its owner
    // through Owner and SetOwner.
    static int Execute(TData& data)
    {
        owl::EndMousePress();
        data.SetOwner(owl::ModalOwner(data.Owner()));
        return TestHook.Run(data.Owner(), data, [&data] {
            const owl::TModalRun run(data.Owner());
            return ShowSystemDialog(data);
        });
    }

    static inline owl::TDialogTestHook<TData> TestHook;
};
