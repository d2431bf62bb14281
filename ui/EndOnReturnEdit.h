#pragma once
// TEndOnReturnEdit: the edit of a draw window's in-place text entry. Return
// finishes the entry (the draw window's FinishTextEntry) instead of reaching
// the edit; every other key is the edit's. Each edit keeps its own draw
// window, so several can be open at once.

#include "owl/Edit.h"

// A window with an in-place text entry that Return finishes; the draw
// window is one.
class TTextEntryOwner {
  public:
    virtual void FinishTextEntry() = 0;

  protected:
    ~TTextEntryOwner() = default;
};

class TEndOnReturnEdit : public owl::TEdit {
  public:
    // The parent is the window whose entry Return finishes; under a parent
    // that is no TTextEntryOwner Return is an ordinary key.
    TEndOnReturnEdit(owl::TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                     int textLimit = 0, bool multiline = false, owl::TModule* module = nullptr);

  protected:
    LRESULT EvKeyDown(WPARAM key, LPARAM keyData);

  private:
    TTextEntryOwner* Owner;

    DECLARE_RESPONSE_TABLE(TEndOnReturnEdit);
};
