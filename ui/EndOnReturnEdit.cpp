#include "ui/EndOnReturnEdit.h"

DEFINE_RESPONSE_TABLE1(TEndOnReturnEdit, owl::TEdit)
    EV_MESSAGE(WM_KEYDOWN, EvKeyDown),
END_RESPONSE_TABLE;

TEndOnReturnEdit::TEndOnReturnEdit(owl::TWindow* parent, int id, const char* text, int x, int y,
                                   int w, int h, int textLimit, bool multiline,
                                   owl::TModule* module)
    : TEdit(parent, id, text, x, y, w, h, textLimit, multiline, module),
      Owner(dynamic_cast<TTextEntryOwner*>(parent))
{}

// Finishing may close the entry and destroy this edit: nothing of the edit
// is touched after it.
LRESULT TEndOnReturnEdit::EvKeyDown(WPARAM key, LPARAM keyData)
{
    if (key == VK_RETURN && Owner != nullptr) {
        Owner->FinishTextEntry();
        return 0;
    }
    return DefaultProcessing({WM_KEYDOWN, 0, WM_KEYDOWN, key, keyData});
}
