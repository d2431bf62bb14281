/*
 * Copies the caption and path it is given, puts them on the dialog once the base has set the
 * window up, and reduces the modal result to whether OK ended it.
 */
#include "dialogs/tags/DlgStrategyNotFoundError.h"

#include "resources/dialogs/tags/StrategyNotFoundIds.h"

// A null text is kept as an empty string, since a std::string cannot be built from a null pointer.
TDlgStrategyNotFoundError::TDlgStrategyNotFoundError(owl::TWindow* parent, const char* caption,
                                                     const char* message)
    : TMMIDialog(parent, IDD_STRATEGY_NOT_FOUND), Caption(caption != nullptr ? caption : ""),
      Message(message != nullptr ? message : "")
{}

void TDlgStrategyNotFoundError::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SetCaption(Caption.c_str());
    SetDlgItemTextA(GetHandle(), IDT_STRATEGY_NOT_FOUND_MESSAGE, Message.c_str());
}

bool ShowStrategyNotFoundError(owl::TWindow* owner, const char* text, const char* path)
{
    return TDlgStrategyNotFoundError(owner, text, path).Execute() == IDOK;
}
