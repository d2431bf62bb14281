#pragma once
// TEndOnReturnEdit: the edit of a draw window's in-place text entry. Return
// finishes the entry (TConDrawWindow::FinishTextEntry) instead of reaching
// the edit; every other key is the edit's. Each edit keeps its own draw
// window, so several can be open at once.

#include "owl/Edit.h"

class TConDrawWindow;

class TEndOnReturnEdit : public owl::TEdit {
  public:
    // The parent is the draw window whose entry Return finishes; under any
    // other parent Return is an ordinary key.
    TEndOnReturnEdit(owl::TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                     int textLimit = 0, bool multiline = false, owl::TModule* module = nullptr);

  protected:
    LRESULT EvKeyDown(WPARAM key, LPARAM keyData);

  private:
    TConDrawWindow* Owner;

    DECLARE_RESPONSE_TABLE(TEndOnReturnEdit);
};
