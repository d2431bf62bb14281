#pragma once
// How a graphic's text is drawn: text and background colours, style bits,
// height and a font kind with an optional face name, or a complete logical
// font chosen in the font dialog, and whether the text background is
// transparent. The drawing port builds a GDI font from it.
//
// Font kinds 11 to 20 carry a face name from the file they were read from;
// each text pen keeps its own, so pens read from different files never draw
// or save with each other's faces. A pen that no file gave a face takes the
// program-wide face of its kind. Kind 11 draws with the pen's TrueType face
// name instead and only keeps the kind's face to write it back.

#include "foundation/Object.h"
#include "graphics/color/LogColor.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <string>

// Style bits.
enum TTextStyle : int {
    tsNormal = 0,
    tsBold = 1,
    tsItalic = 2,
    tsStrikeout = 4,
    tsUnderline = 8,
};

// Font kinds with a meaning of their own.
enum TFontKind : int {
    fkPropSansSerif = 7,
    fkTrueType = 11,
    fkLastNamed = 20,
};

// The longest face name kept.
inline constexpr int FaceNameLength = 31;

class TTextPen : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TTextPen> {
      public:
        using TStreamerFor::TStreamerFor;
        // Text and background colours (object pointers); style, height, kind
        // (words); for kinds 11 to 20 the kind's face name (8-bit string,
        // null when empty); reserved word and transparency; the face name
        // (8-bit string, from "A4.0n"); the 60 bytes of the logical font and
        // the use-logical-font flag (from "A8.6c").
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Copies of the colours, black text and white background when none are
    // given; style Normal, the default text height, kind 7, transparent.
    TTextPen(const TLogColor* textColor, const TLogColor* backColor);
    // As above without colours, for the stream to fill.
    explicit TTextPen(owl::streamable_init);
    TTextPen(const TTextPen&) = delete;
    TTextPen& operator=(const TTextPen&) = delete;
    ~TTextPen() override = default;

    virtual TTextPen* Clone() const;
    virtual void SetStyle(int bits);
    // Every bit of bits is set in the style (no bits: true).
    virtual bool HasStyle(int bits) const { return (Style & bits) == bits; }
    // Keep a copy of the colour; null changes nothing.
    virtual void SetColor(const TLogColor* color);
    virtual void SetHeight(int height);
    // The kind and the face name (cut to 31 characters); the pen builds its
    // font from its fields again.
    virtual void SetFont(int kind, const char* face);
    virtual void SetBackColor(const TLogColor* color);

    int IsA() const override { return TypeId::TTextPen; }
    const char* NameOf() const override { return "TTextPen"; }
    // The very same pen, or the same kind, use-logical-font flag and logical
    // font (byte for byte), and for kinds 12 to 20 the same face. Colours,
    // style, height and the TrueType face name are not compared.
    bool IsEqual(const Object& other) const override;

    TLogColor* GetColor() const { return TextColor.get(); }
    TLogColor* GetBackColor() const { return BackColor.get(); }
    int GetStyle() const { return Style; }
    int GetHeight() const { return Height; }
    int GetKind() const { return Kind; }
    int GetReserved() const { return Reserved; }
    int GetTransparency() const { return Transparency; }
    void SetTransparency(int transparency) { Transparency = transparency; }
    // The height alone, the font not marked changed: the holder keeps the
    // size it has (a label's fitted or scaled text).
    void SetHeightUnmarked(int height) { Height = height; }
    bool IsChanged() const { return Changed; }
    // The holder has measured the font as it stands.
    void ClearChanged() { Changed = false; }
    const std::string& GetFaceName() const { return FaceName; }
    // The face named by the file for kinds 11 to 20; empty when none.
    const std::string& GetKindFace() const { return KindFace; }
    // The 60 bytes as set or read, written back unchanged; the face name
    // need not end in a NUL. BuildLogFont gives the form for GDI.
    const LOGFONTA& GetLogFont() const { return LogFont; }
    bool UsesLogFont() const { return UseLogFont != 0; }

    // Everything but the colours copied, the colours as copies; changed.
    // Null is ignored.
    void Assign(const TTextPen* other);
    // The kind and a complete logical font to use instead of the fields.
    void SetLogFont(int kind, const LOGFONTA& font);

    // Appends the text pen's lines to the shared report buffer.
    void WriteReport() const;

    // SYSTEM_FONT for kinds 1 and 2, SYSTEM_FIXED_FONT for kind 6, which the
    // port selects instead of a font of its own; -1 for the other kinds.
    int StockFont() const;
    // The logical font the pen stands for: the stored one (its face name
    // terminated) when it uses it, else one built from the style, height and
    // kind.
    LOGFONTA BuildLogFont() const;
    // CreateFontIndirect of BuildLogFont; the caller deletes it.
    HFONT CreateGdiFont() const;
    // The size of the text on the device context in the font of
    // CreateGdiFont, the one a label is drawn with for every kind: cx and cy
    // in logical units, no tab stops.
    SIZE DrawnTextExtent(HDC dc, const wchar_t* text, int length) const;
    // The text colour, and the background mode (with the background colour
    // when opaque).
    void ApplyTextColors(HDC dc) const;

  private:
    // The pen's own face of kinds 11 to 20, else the program-wide one.
    const std::string& KindFaceInUse() const;

    TLogColorPtr TextColor;
    TLogColorPtr BackColor;
    int Style = tsNormal;
    int Height = 0;
    int Kind = fkPropSansSerif;
    // Kept, copied and streamed; nothing reads it.
    int Reserved = 1;
    int Transparency = 1;
    bool Changed = false;
    std::string FaceName;
    LOGFONTA LogFont = {};
    int UseLogFont = 0;
    std::string KindFace;
};

// The program-wide face of a kind 11 to 20 (a copy, cut to 31 characters;
// null empties it); other kinds are ignored.
void SetTableFaceName(int kind, const char* face);

// The report text of a font kind.
const wchar_t* FontKindText(int kind);
// The report text of a style: one of the single bits, else "Normal".
const wchar_t* TextStyleText(int style);

// The character height of the display's system font, measured once at
// start-up; new text pens take it. 0 (the font mapper's default size) until
// then, so the program-wide default text pen has height 0.
extern int gDefaultTextHeight;

// The program-wide default text pen. Graphics that point at it never
// delete it.
extern TTextPen* gDefaultTextPen;
