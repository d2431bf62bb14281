#pragma once
// TWindowOpenDialog ("Open Windows") lists the hidden windows of a set,
// TWindowCloseDialog ("Close Windows") the visible ones; OK appends the
// chosen windows, top to bottom in the list, to the caller's result set,
// for the caller to open or close. Neither changes a window itself.

#include "dialogs/settings/WindowPickList.h"
#include "ui/MMIDialog.h"

class TDrawings;
class TMMIDrawWindow;
class TSubDrawings;

// What both share: the list of the windows the dialog is about, its
// buttons that select all, none or the others, and OK's result.
class TWindowShowPickDialog : public TMMIDialog {
  protected:
    // windows and result are borrowed for the dialog's life.
    TWindowShowPickDialog(owl::TWindow* parent, const char* templateName, bool listVisible,
                          const TDrawings* windows, TSubDrawings* result);

    void SetupWindow() override;
    // The chosen windows appended to the result.
    void AppendChosen() const;

    TWindowPickList List;

  private:
    void CmSelectAll();
    void CmDeselectAll();
    void CmInverse();

    bool ListVisible;
    const TDrawings* Windows;
    TSubDrawings* Result;

    DECLARE_RESPONSE_TABLE(TWindowShowPickDialog);
};

class TWindowOpenDialog : public TWindowShowPickDialog {
  public:
    TWindowOpenDialog(owl::TWindow* parent, const TDrawings* windows, TSubDrawings* result);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TWindowOpenDialog"; }
    // Nothing chosen closes the dialog with an empty result.
    bool CanClose() override;
};

class TWindowCloseDialog : public TWindowShowPickDialog {
  public:
    TWindowCloseDialog(owl::TWindow* parent, const TDrawings* windows, TSubDrawings* result);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TWindowCloseDialog"; }
    // Nothing chosen is refused with a balloon at the list.
    bool CanClose() override;

  protected:
    // The list, with the main frame's active window's line selected.
    void SetupWindow() override;
};
