#pragma once
// The text object of a window: one line of text drawn with a text pen from
// its first corner. The rectangle is not drawn by the user but measured:
// the second corner is the first corner plus the size of the text on the
// screen. Setting the text or the text pen collapses the label (both
// corners equal) until the next measurement; a collapsed label is measured
// when it is next drawn or invalidated. Pasted text of several lines
// becomes one label per line (SplitIntoLines).
//
// The rectangle measures font kinds 1, 2 and 6 in their stock fonts, as
// the port selects them and as the window file keeps the rectangle; the
// text is drawn in the font built from the text pen for every kind, which
// may be wider or taller. The measurement therefore also takes the size of
// the text as drawn, and what is repainted and hit is the rectangle
// together with the area the text covers (GetPaintedBounds).
//
// The label owns its texts and, unless it is the shared default, its text
// pen. A label's text setters never change the shared default text pen:
// the label first takes a copy of its own.

#include "foundation/text/VantikString.h"
#include "graphics/model/Graphic.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <optional>
#include <string>

class TPicture;

class TMMILabel : public TGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TMMILabel> {
      public:
        using TStreamerFor::TStreamerFor;
        // The graphic as a base part; the text pen (object pointer, null for
        // the shared default); the text's length in bytes (word) and its
        // UTF-16 units. Files before "A8.5o" hold an 8-bit string instead.
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Collapsed at (x, y). sharedTools 0 gives the label a text pen of its
    // own, else it uses the shared default. An empty text is no text.
    TMMILabel(int x, int y, const wchar_t* text, int sharedTools);
    explicit TMMILabel(owl::streamable_init);
    ~TMMILabel() override;

    TMMILabel* Clone() const override;
    // Graphic, text and the other label's measured size.
    void CopyLabelFrom(const TMMILabel* other);

    // Dragging an edge scales the label about its left-top edge: the right
    // edge keeps the text height, the bottom edge scales it by whole lines.
    // A label of width (height) 0 does not change.
    TMMIPoint& SetBottom(int y) override;
    void SetRight(int x) override;
    // The rectangle, and the text height by the vertical percentage.
    void ScaleByRatio(TScaleRatio x, TScaleRatio y) override;

    int IsA() const override { return TypeId::TMMILabel; }
    const char* NameOf() const override { return "TLabel"; }
    // Text colour, visibility, rotation, positions and Text In; no line or
    // fill colour, size, percent fill, alarm point or engine status.
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    // All but Alarm Ack and Display Control Engine Status.
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;
    const char* GetTypeLabel() const override { return "Text"; }

    // A label has no outline and no fill.
    void SetFillColor(const TLogColor*) override {}
    void SetBrushColor(const TLogColor*) override {}
    void SetBrushStyle(int) override {}
    void SetLineColor(const TLogColor*) override {}
    void SetPenColor(const TLogColor*) override {}
    void SetPenStyle(int) override {}
    void SetPenTransparency(int) override {}
    void SetPenWidth(int) override {}
    // Sets the changed flag when the value differs from the text colour.
    void SetTextColor(const TLogColor* color) override;
    void SetTextPenColor(const TLogColor* color) override;
    void SetTextBackColor(const TLogColor* color) override;
    void SetTextFont(int kind, const char* face) override;
    void SetTextTransparency(int value) override;
    // 0 clears the style; other bits toggle.
    void SetTextStyle(int bits) override;
    void ToggleTextStyle(int bits) override;
    void SetTextHeight(int height) override;
    // The painted bounds hold the point (reach into r): a click on text
    // drawn beyond the rectangle hits the label.
    bool ContainsPoint(const TMMIPoint& point) const override;
    bool IntersectsRect(const TMathRect* r) const override;
    // A label turns also while locked.
    int CanRotate() const override { return 1; }
    void SetTextLogFont(int kind, const LOGFONTA* font) override;
    // A copy of the pen, or the shared default for null or the default;
    // collapses the label.
    void SetTextPen(TTextPen* textPen) override;

    void Invalidate(TPort* port) override;
    // Draws with whatever text pen the port holds.
    void DrawWithPortTools(TPort* port) override;
    // A collapsed label is drawn (and so measured) also outside the
    // repaint area.
    void Draw(TPort* port) override;
    void InvalidateNoErase(TPort* port) override;

    // The text in the ANSI code page when it has at most size - 2
    // characters, else "".
    void GetText(char* out, unsigned size) const override;
    // UTF-16 units of the text; 0 without text.
    int GetTextLength() const override;
    // The first size units, NUL-padded, and a NUL at out[size].
    void GetTextW(wchar_t* out, unsigned size) const override;

    // The graphic's report, then the text, the Read / Clear text and the
    // text pen.
    void WriteReport() const override;

    // One new label (own text pen, this label's values) per CR LF
    // separated line into the group, each below the one before.
    void SplitIntoLines(TPicture* group) const;
    // Measures the text in display pixels, whatever the space: (5, 5) when
    // it measures nothing. 1 when the display's information context opened,
    // 0 when it did not.
    int MeasureOnDisplay(const TGraphSpace* space);
    // p = the first corner moved down by the text height and a sixth.
    void NextLinePosition(TMMIPoint* p) const;
    // Collapsed, on the shared default text pen, or the text pen changed.
    int NeedsMeasure() const;
    // 8-bit text in the ANSI code page, kept beside its wide form.
    void SetLabelText(const char* text);
    void SetLabelTextW(const wchar_t* text);
    // Replaces the first occurrence; whether there was one.
    bool ReplaceLabelText(const wchar_t* find, const wchar_t* replacement);
    // The second corner = the first + size; a rotated label is measured
    // from its unrotated start. Clears the text pen's changed flag.
    void SetExtent(const TMMIPoint* size);
    // The size of the text in the font it is drawn with, taken with each
    // measurement; (0, 0) while the label is not measured. Not stored.
    void SetDrawnSize(const TMMIPoint& size) { DrawnSize = size; }
    // The bounds together with the area the drawn text covers: what a
    // repaint of the label takes in.
    void GetPaintedBounds(TMathRect& area) const;

    // Shrinks the text height until the text fits the width, or grows it
    // until it just no longer does. Ends at height 1 and at
    // MaxFitTextHeight; an empty text keeps its height.
    void FitTextToWidth();
    // Keeps a copy of the text unless a non-empty one is kept already.
    void KeepTextCopy();

    // The Text In attribute takes the text as its format, and a label that
    // needs it is measured in the window's space, before the graphic's
    // preparation.
    void PrepareRuntime(TRuntimeWindow* window) override;

    // The shown text, null without one.
    const wchar_t* GetWideText() const { return Wide ? Wide->c_str() : nullptr; }
    // The 8-bit text last set with SetLabelText, null otherwise.
    const char* GetNarrowText() const { return Narrow ? Narrow->c_str() : nullptr; }
    const wchar_t* GetSavedText() const { return Saved ? Saved->c_str() : nullptr; }
    const TVantikString& GetReadClearText() const { return ReadClearText; }

    // The largest text height FitTextToWidth grows to.
    static constexpr int MaxFitTextHeight = 1000;

  private:
    // The text pen to change: the shared default is first replaced by a
    // copy of the label's own.
    TTextPen* WritableTextPen();
    // The text pen to read from; the shared default while there is none.
    const TTextPen& ReadableTextPen() const;
    // Both corners at the text's start.
    void Collapse();
    // Where the drawn text lies, from the size drawn; false while the label
    // is not measured.
    bool GetDrawnTextArea(TMathRect& area) const;
    // Drops the text pen the label owns; the label is left on the shared
    // default.
    void ReleaseTextPen();

    std::optional<std::string> Narrow;
    std::optional<std::wstring> Wide;
    std::optional<std::wstring> Saved;
    // Reported as the Read / Clear text; not stored.
    TVantikString ReadClearText;
    TMMIPoint DrawnSize;
};
