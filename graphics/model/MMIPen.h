#pragma once
// How a graphic's outline is drawn: colour, width, line style, raster
// operation and background mode. Every graphic holds one; the program-wide
// default pen serves the graphics that have none of their own.

#include "foundation/Object.h"
#include "graphics/color/LogColor.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <span>

// Line styles.
enum TPenStyle : int {
    psNull = 0,
    psSolid = 1,
    psDashed = 2,
    psDot = 3,
    psDashDot = 4,
    psDashDotDot = 5,
    psInvisible = 6,
    psNullSolid = 7,
};

// Index of the copy mix mode in the raster-operation table.
inline constexpr int PenRopCopy = 1;
// Background modes: 1 transparent, anything else opaque.
inline constexpr int ToolTransparent = 1;
inline constexpr int ToolOpaque = 2;

class TMMIPen : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TMMIPen> {
      public:
        using TStreamerFor::TStreamerFor;
        // The colour as an object pointer, then style, width, raster
        // operation and transparency (words, style before width).
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Width 0, Solid, copy, transparent; a copy of the colour, black when
    // none is given.
    explicit TMMIPen(const TLogColor* color);
    // All fields zero and no colour, for the stream to fill.
    explicit TMMIPen(owl::streamable_init);
    TMMIPen(const TMMIPen&) = delete;
    TMMIPen& operator=(const TMMIPen&) = delete;
    ~TMMIPen() override = default;

    virtual TMMIPen* Clone() const;
    // Keeps a copy of the colour; null changes nothing.
    virtual void SetColor(const TLogColor* color);

    int IsA() const override { return TypeId::TMMIPen; }
    const char* NameOf() const override { return "TPen"; }
    // Same colour value, width, style, raster operation and transparency.
    bool IsEqual(const Object& other) const override;

    // The colour, null when the pen has none; the pen keeps owning it.
    TLogColor* GetColor() const { return Color.get(); }
    int GetWidth() const { return Width; }
    void SetWidth(int width) { Width = width; }
    int GetStyle() const { return Style; }
    void SetStyle(int style) { Style = style; }
    int GetRop() const { return Rop; }
    void SetRop(int rop) { Rop = rop; }
    int GetTransparency() const { return Transparency; }
    void SetTransparency(int transparency) { Transparency = transparency; }

    // The colour (null ignored), then width, style, raster operation and
    // transparency copied.
    void Assign(const TMMIPen* other);

    // Appends the pen's lines to the shared report buffer.
    void WriteReport() const;

    // A GDI pen of the style, width and colour value; the caller deletes it.
    HPEN CreateGdiPen() const;
    // The pen's mix mode (SetROP2) and background mode (SetBkMode), which
    // decides whether the gaps of dashed lines and hatched fills drawn
    // afterwards show the background colour.
    void ApplyDrawingModes(HDC dc) const;

  private:
    int Width = 0;
    TLogColorPtr Color;
    int Style = 0;
    int Rop = 0;
    int Transparency = 0;
};

// The report text and GDI pen style of a line style; styles outside 0..7
// are taken as style 0.
const wchar_t* PenStyleText(int style);
int GdiPenStyle(int style);
// The GDI+ dash pattern of a line style in multiples of the line width;
// empty for a solid line.
std::span<const float> PenDashPattern(int style);
// The SetROP2 mix mode of a raster-operation index; an index outside 0..8
// copies.
int PenRop2Mode(int rop);

// The program-wide default pen: black, width 0, Solid, copy, transparent.
// Graphics that point at it never delete it.
extern TMMIPen* gDefaultPen;
