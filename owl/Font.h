#pragma once
// TFont: an owned GDI font, made from a LOGFONT or from its main fields.
// Creation that fails throws TXGdi.

#include <windows.h>

namespace owl {

class TFont {
  public:
    explicit TFont(const LOGFONTA& logFont);
    TFont(const char* face, int height, int width = 0, int escapement = 0, int orientation = 0,
          int weight = FW_NORMAL, BYTE pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE,
          bool italic = false, bool underline = false, bool strikeout = false,
          BYTE charSet = DEFAULT_CHARSET);
    // A font of its own with the other's LOGFONT.
    TFont(const TFont& other);
    TFont& operator=(const TFont&) = delete;
    ~TFont();

    HFONT GetHandle() const { return Handle; }
    operator HFONT() const { return Handle; }
    LOGFONTA GetLogFont() const;

  private:
    HFONT Handle;
};

} // namespace owl
