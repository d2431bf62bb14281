#pragma once
// TCommonDialog: the frame of the kit's modal common dialogs. A dialog runs
// for a parent window on the caller's data record, which carries the
// dialog's flags in and the user's choice and the extended error out.
// The dialog is owned by the window the modal-owner rule names for the
// parent (ModalOwner.h). While the test hook of a kind of dialog is set,
// Execute hands the run to the hook, with that owner, instead of showing
// the system's dialog.

#include "owl/ModalOwner.h"
#include "owl/MousePress.h"
#include "owl/TestHook.h"
#include "owl/Window.h"

#include <windows.h>

namespace owl {

template <class TDataRecord>
class TCommonDialog {
  public:
    using TData = TDataRecord;

    virtual ~TCommonDialog() = default;
    TCommonDialog(const TCommonDialog&) = delete;
    TCommonDialog& operator=(const TCommonDialog&) = delete;

    // A held mouse press ends first (EndMousePress), whether the hook or
    // the system answers. IDOK when the user confirmed, else IDCANCEL (the
    // data's Error then tells a failure from a plain cancel).
    int Execute()
    {
        EndMousePress();
        const HWND owner = ModalOwner(Parent != nullptr ? Parent->GetHandle() : nullptr);
        Data.Error = 0;
        return TestHook.Run(owner, Data, [this, owner] {
            const TModalRun run(owner);
            return Show(owner);
        });
    }

    static inline TDialogTestHook<TData> TestHook;

  protected:
    TCommonDialog(TWindow* parent, TData& data) : Data(data), Parent(parent) {}

    // Shows the system's dialog for the owner.
    virtual int Show(HWND owner) = 0;

    TData& Data;

  private:
    TWindow* Parent;
};

} // namespace owl
