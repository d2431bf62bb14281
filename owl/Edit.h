#pragma once
// TEdit: an edit control, with an optional validator that filters the keys
// typed and checks the text on focus loss and on OK.

#include "owl/Static.h"
#include "owl/Validator.h"

#include <memory>

namespace owl {

class TEdit : public TStatic {
  public:
    // textLimit counts the terminating NUL: 6 lets the user type 5
    // characters. 0 (and 1) leave the system's limit.
    TEdit(TWindow* parent, int resourceId, int textLimit = 0, TModule* module = nullptr);
    TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, int textLimit = 0,
          bool multiline = false, TModule* module = nullptr);

    // At most maxChars characters can be typed; 0 sets the system's limit.
    void LimitText(int maxChars);
    void GetSelection(int& start, int& end) const;
    // Selects start..end; end -1 selects to the end of the text, start -1
    // removes the selection.
    void SetSelection(int start, int end);
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;
    // Whether the user changed the text since it was set or ClearModify.
    bool IsModified() const;
    void ClearModify();

    // The edit owns its validator; null removes it.
    void SetValidator(std::unique_ptr<TValidator> validator);
    TValidator* GetValidator() const { return Validator.get(); }
    // Whether the text passes the validator; true without one and for an
    // edit that is hidden or disabled, which the user cannot correct. A
    // refused text, when reportError is set, shows the validator's message
    // and gets the focus with all of it selected.
    bool IsValid(bool reportError);
    // Closing asks the validator first.
    bool CanClose() override;

  protected:
    const char* GetClassName() const override { return "EDIT"; }
    void SetupWindow() override;
    LRESULT EvChar(WPARAM character, LPARAM keyData);
    LRESULT EvKillFocus(WPARAM nextFocus, LPARAM);

  private:
    // Whether losing the focus to this window should check the text: it must
    // stay in the edit's dialog and not go to Cancel.
    bool ChecksOnFocusTo(HWND next) const;

    std::unique_ptr<TValidator> Validator;
    // Set while a refusal is shown and the focus is taken back: no edit
    // reports another refusal meanwhile (the focus moves would otherwise
    // make two refused edits take the focus from each other forever).
    static thread_local bool Reporting;

    DECLARE_RESPONSE_TABLE(TEdit);
};

} // namespace owl
