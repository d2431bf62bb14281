#pragma once
// A real Win32 push button on a screen window. In the drawing model it is a
// rectangle carrying a caption; on screen it owns a child window of the
// system class "BUTTON" over its rectangle in the owner window, which the
// port shows instead of painting it.

#include "foundation/text/VantikString.h"
#include "shapes/Rectangle.h"

#include <memory>

namespace owl {
class TWindow;
}

class TButtonGraphic : public TRectangle {
  public:
    // No control, no caption; the focus-frame option bit cleared.
    TButtonGraphic(owl::TWindow* owner, int x1, int y1, int x2, int y2, int sharedTools);
    explicit TButtonGraphic(owl::streamable_init);
    // Destroys the control.
    ~TButtonGraphic() override;

    // A button of the same owner with a copy of the graphic part and the
    // captions; it has no control yet.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TButtonGraphic; }
    const char* NameOf() const override { return "TButtonGraphic"; }
    const char* GetTypeLabel() const override { return "Button"; }
    int CanRotate() const override { return 0; }
    // The port shows the control.
    void DrawShape(TPort* port) override;

    // Destroys the control, if any.
    virtual void DestroyControl();
    // Creates the control: a hidden child of the owner window over the
    // rectangle (shifted by the owner's scroll position), with the caption
    // and the default GUI font. Null without an owner window.
    virtual HWND CreateControl();

    // The graphic part, the owner and each caption the source has; the
    // control stays as it is.
    void CopyFrom(const TButtonGraphic& source);
    // CreateControl.
    HWND CreateControlWindow();
    void SetOwnerWindow(owl::TWindow* owner) { Owner = owner; }
    owl::TWindow* GetOwnerWindow() const { return Owner; }
    // The caption, null when there is none.
    const wchar_t* GetText() const { return Caption.get(); }
    // Replaces the caption by a copy (null: none) and gives the control the
    // text.
    void SetText(const wchar_t* text);
    // Keeps the 8-bit caption and gives the control the text at once; the
    // wide caption stays.
    void SetText8(const char* text);
    const TVantikString* GetText8() const { return Caption8.get(); }
    // Null while no control exists.
    HWND GetControlHandle() const { return Control; }

  private:
    void CopyCaptions(const TButtonGraphic& other);

    HWND Control = nullptr;
    owl::TWindow* Owner = nullptr;
    std::unique_ptr<TVantikString> Caption8;
    std::unique_ptr<wchar_t[]> Caption;
};
