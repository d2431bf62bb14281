#pragma once
// A real Win32 push button on a screen window. In the drawing model it is a
// rectangle carrying a caption and an optional font; on screen it owns a
// child window of the system class "BUTTON" over its rectangle in the owner
// window, which the port shows instead of painting it. In the editor the
// control passes its mouse work on to the draw window (controls/ControlProcedure.h).

#include "controls/ControlProcedure.h"
#include "controls/ControlOwner.h"
#include "foundation/text/VantikString.h"
#include "owl/Font.h"
#include "shapes/Rectangle.h"

#include <memory>

class TButtonGraphic : public TRectangle {
  public:
    // The rectangle part (ReadRectangleBasePart), the owner's window id, the
    // caption's byte count and its UTF-16 characters, the has-font word and
    // a 60-byte LOGFONTA when it is set. Files older than "A8.5o" hold the
    // caption as an 8-bit string object instead.
    class Streamer : public owl::TStreamerFor<TButtonGraphic> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // No control, font or caption; option bit 0x1000 cleared.
    TButtonGraphic(owl::TWindow* owner, int x1, int y1, int x2, int y2, int sharedTools);
    explicit TButtonGraphic(owl::streamable_init);
    // Destroys the control.
    ~TButtonGraphic() override;

    // A button of the same owner, then CopyFrom; it has no control yet.
    TGraphic* Clone() const override;
    // The shape's bounds; the control is made when missing and moved over
    // them, and its origin record takes their left and top.
    void GetBounds(TMathRect& out) const override;
    int IsA() const override { return TypeId::TButtonGraphic; }
    const char* NameOf() const override { return "TButtonGraphic"; }
    // Visibility/Blink and Text In only.
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    // Every kind but Read and Clear and the alarm acknowledgement.
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;
    const char* GetTypeLabel() const override { return "Button"; }
    int CanRotate() const override { return 0; }
    // The graphic's lines, the caption, and the font's when there is one.
    void WriteReport() const override;
    // The port shows the control.
    void DrawShape(TPort* port) override;

    // Puts the class procedure back, then hides and destroys the control.
    virtual void DestroyControl();
    // A hidden child of the owner window over the rectangle (shifted by the
    // owner's scroll position) with the caption, subclassed, with the font
    // or the default GUI font. Null without an owner window.
    virtual HWND CreateControl();
    // Replaces the first occurrence of find in the caption; whether it did.
    // (Named apart from the common-dialog macros ReplaceText and ChooseFont.)
    virtual bool ReplaceButtonText(const wchar_t* find, const wchar_t* replacement);
    // Installs the procedure that passes mouse work on to the draw window,
    // or puts the class procedure back.
    virtual void SubclassControl(bool install);

    // A copy of the source: the graphic part, the owner, the font, both
    // captions (none where the source has none) and, when the source has a
    // control, its origin record. This object's control stays, showing the
    // copied font.
    void CopyFrom(const TButtonGraphic& source);
    // CreateControl, for the undo records that give a button back.
    HWND CreateButtonWindow();
    void SetOwnerWindow(owl::TWindow* owner) { Owner.Set(owner); }
    owl::TWindow* GetOwnerWindow() const { return Owner.Get(); }
    // The caption, null when there is none.
    const wchar_t* GetText() const { return Caption.get(); }
    // Replaces the caption by a copy (null: none) and gives the control the
    // text.
    void SetText(const wchar_t* text);
    // Keeps the 8-bit caption and gives the control the text at once; the
    // wide caption stays.
    void SetTextA(const char* text);
    const TVantikString* GetTextA() const { return Caption8.get(); }
    // Shows or hides the control.
    void ShowControl(bool show);
    // The font dialog on the font (or the default GUI font) for the owner;
    // after OK the chosen font becomes the button's and the control's.
    void ChooseButtonFont();
    // Null while the control uses the default GUI font.
    const owl::TFont* GetFont() const { return Font.get(); }
    // Null while no control exists.
    HWND GetControlHandle() const { return Control; }
    // The logical left and top the control was last placed at.
    const TControlOrigin& GetControlOrigin() const { return Origin; }

  protected:
    // The control as CreateControl describes it; with ownFont false it shows
    // the default GUI font whatever the button's font.
    HWND CreateButtonControl(bool ownFont);

  private:
    // The font becomes one made from the LOGFONT, or from the default GUI
    // font's when GDI refuses it.
    void SetFont(const LOGFONTA& logFont);
    // The control takes the font (redrawn), or the default GUI font without
    // one (not redrawn).
    void ApplyFont(const owl::TFont* font) const;

    // The control follows the bounds that GetBounds reports; it is no part
    // of the button's value.
    mutable HWND Control = nullptr;
    TControlOwner Owner;
    std::unique_ptr<owl::TFont> Font;
    std::unique_ptr<TVantikString> Caption8;
    std::unique_ptr<wchar_t[]> Caption;
    // The record the control's user data points at while it exists.
    mutable TControlOrigin Origin;
};

// The graphic as a push button when it is a button or a PID button (which is
// one, with a child window of its own); null for any other.
TButtonGraphic* AsButtonGraphic(TGraphic* graphic);

// The TRectangle part of a hosted control inside its Streamer: the class
// version (1; read only from a versioned stream), then the rectangle's record.
void ReadRectangleBasePart(TRectangle* rectangle, owl::ipstream& is);
void WriteRectangleBasePart(const TRectangle* rectangle, owl::opstream& os);
