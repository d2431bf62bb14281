/*
 * Creates, copies and frees GDI fonts. Each constructor ends in the one that takes a LOGFONTA,
 * whose handle comes from CreateFontOrThrow, so a constructed font holds a non-null handle until
 * its destructor deletes it. A copy reads the LOGFONTA back from GDI and creates a second font
 * from it, so no handle gets two owners.
 */
#include "owl/Font.h"

#include "owl/Except.h"

#include <cstring>
#include <string>

namespace owl {

namespace {

HFONT CreateFontOrThrow(const LOGFONTA& logFont)
{
    const HFONT font = CreateFontIndirectA(&logFont);
    if (font == nullptr) {
        // A face name that fills the whole array has no terminator, so strnlen bounds the read.
        const std::string face(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
        throw TXGdi("Unable to create the font \"" + face + "\"");
    }
    return font;
}

LOGFONTA LogFontOf(const char* face, int height, int width, int escapement, int orientation,
                   int weight, BYTE pitchAndFamily, bool italic, bool underline, bool strikeout,
                   BYTE charSet)
{
    LOGFONTA logFont = {};
    logFont.lfHeight = height;
    logFont.lfWidth = width;
    logFont.lfEscapement = escapement;
    logFont.lfOrientation = orientation;
    logFont.lfWeight = weight;
    logFont.lfItalic = italic;
    logFont.lfUnderline = underline;
    logFont.lfStrikeOut = strikeout;
    logFont.lfCharSet = charSet;
    logFont.lfPitchAndFamily = pitchAndFamily;
    // Copying one character less than the array holds keeps the zero from the initializer at its
    // end: a 40-character name is cut to 31. A null face leaves the name empty.
    if (face != nullptr)
        std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
    return logFont;
}

} // namespace

TFont::TFont(const LOGFONTA& logFont) : Handle(CreateFontOrThrow(logFont)) {}

TFont::TFont(const char* face, int height, int width, int escapement, int orientation, int weight,
             BYTE pitchAndFamily, bool italic, bool underline, bool strikeout, BYTE charSet)
    : TFont(LogFontOf(face, height, width, escapement, orientation, weight, pitchAndFamily, italic,
                      underline, strikeout, charSet))
{}

TFont::TFont(const TFont& other) : TFont(other.GetLogFont()) {}

TFont::~TFont() { DeleteObject(Handle); }

LOGFONTA TFont::GetLogFont() const
{
    LOGFONTA logFont = {};
    GetObjectA(Handle, sizeof logFont, &logFont);
    return logFont;
}

} // namespace owl
