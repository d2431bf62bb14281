#pragma once
// TChooseFontDialog: the common font dialog.

#include "owl/CommonDialog.h"

#include <windows.h>
#include <commdlg.h>

namespace owl {

struct TChooseFontData {
    // CF_ flags as ChooseFont takes them.
    DWORD Flags = 0;
    // The extended error of a failed run (CommDlgExtendedError); 0 after OK
    // or a plain cancel.
    DWORD Error = 0;
    // The printer whose fonts CF_PRINTERFONTS and CF_BOTH list.
    HDC DC = nullptr;
    // The starting font with CF_INITTOLOGFONTSTRUCT; the chosen one after OK.
    LOGFONTA LogFont = {};
    // The chosen size in tenths of a point, after OK.
    int PointSize = 0;
    // The text colour with CF_EFFECTS.
    COLORREF Color = 0;
    // The sizes offered with CF_LIMITSIZE, in points.
    int SizeMin = 0;
    int SizeMax = 0;
};

class TChooseFontDialog : public TCommonDialog<TChooseFontData> {
  public:
    TChooseFontDialog(TWindow* parent, TData& data) : TCommonDialog(parent, data) {}

  protected:
    int Show(HWND owner) override;
};

} // namespace owl
