#pragma once
// How a graphic's inside is filled: fill colour, background colour and fill
// pattern. Styles 3 to 30 fill with an 8x8 monochrome pattern bitmap of the
// program whose 0 bits take the fill colour and 1 bits the background
// colour. Styles 3 to 20 have fixed bitmaps. A brush of style 21 to 30 read
// from a file keeps the bitmap name its file gave, so brushes read from
// different files never draw or save with each other's bitmaps; any other
// brush draws with the program-wide bitmap of its style (TEN until the
// program names another).

#include "foundation/Object.h"
#include "graphics/color/LogColor.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <string>

// Fill styles with a meaning of their own; 3 to 20 are the fixed patterns.
enum TBrushStyle : int {
    bsUnknown = 0,
    bsSolid = 1,
    bsInvisible = 2,
    bsFirstPattern = 3,
    bsLastFixedPattern = 20,
    bsFirstNamedPattern = 21,
    bsLastNamedPattern = 30,
};

class TMMIBrush : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TMMIBrush> {
      public:
        using TStreamerFor::TStreamerFor;
        // The fill colour as an object pointer, the style (word), for styles
        // 21 to 30 the word 0 and the bitmap name (8-bit string), then the
        // background colour as an object pointer. Files older than "A4.0u"
        // hold no background colour.
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // A copy of the fill colour, white when none is given; white
    // background; Solid.
    explicit TMMIBrush(const TLogColor* color);
    // No colours, style Solid, for the stream to fill.
    explicit TMMIBrush(owl::streamable_init);
    TMMIBrush(const TMMIBrush&) = delete;
    TMMIBrush& operator=(const TMMIBrush&) = delete;
    ~TMMIBrush() override = default;

    virtual TMMIBrush* Clone() const;
    // Keep a copy of the colour; null changes nothing.
    virtual void SetColor(const TLogColor* color);
    virtual void SetBackColor(const TLogColor* color);

    int IsA() const override { return TypeId::TMMIBrush; }
    const char* NameOf() const override { return "TBrush"; }
    // Same fill and background values and style; for styles 21 to 30 the
    // same bitmap as well.
    bool IsEqual(const Object& other) const override;

    // The colours, null when the brush has none; the brush keeps them.
    TLogColor* GetColor() const { return Color.get(); }
    TLogColor* GetBackColor() const { return BackColor.get(); }
    int GetStyle() const { return Style; }
    void SetStyle(int style) { Style = style; }
    // The bitmap resource name of the style's pattern; empty for styles
    // without one. A resource number read from a file is named "#number".
    std::string GetPatternName() const;

    // The fill colour; the background colour only when this brush has one;
    // the style and its bitmap name. Null is ignored.
    void Assign(const TMMIBrush* other);

    // Appends the brush's lines to the shared report buffer.
    void WriteReport() const;

  private:
    TLogColorPtr Color;
    int Style = bsSolid;
    TLogColorPtr BackColor;
    // The bitmap of styles 21 to 30; empty: the program-wide one.
    std::string PatternName;
};

// The report text of a style (for styles 21 to 30 the brush's bitmap name
// is reported instead).
const wchar_t* BrushStyleText(int style);
// The fixed bitmap name of styles 3 to 20; null for any other style.
const char* FixedPatternName(int style);
// The GDI+ hatch style of styles 3 to 20; -1 for any other style.
int BrushHatchStyle(int style);

// The program-wide bitmap of a style 21 to 30, by resource name ("#number"
// for a resource number); other styles are ignored.
void SetNamedPatternDefault(int style, const std::string& name);

// Loads a pattern bitmap of the program by resource name ("#number" for a
// resource number); null when there is none. The caller deletes it.
HBITMAP LoadPatternBitmap(const std::string& name);

// The GDI brush of a brush: solid for styles 0 and 1, hollow for 2, the
// pattern bitmap for 3 to 30 (setting the device context's text colour to
// the fill colour and its background colour to the background colour),
// none for any other style or a bitmap that cannot be loaded. A brush made
// is aligned to the viewport origin (brush origin = origin AND 7), so
// patterns stay in place when the window scrolls. The caller deletes it.
HBRUSH CreateGdiBrush(HDC dc, const TMMIBrush* brush);

// The program-wide default brush: white fill, white background, Solid.
// Graphics that point at it never delete it.
extern TMMIBrush* gDefaultBrush;
