#pragma once
// The Text In attribute (kind 11): shows the tag value as the text of a
// label or button. The label's own text is the format: the text before a
// run of '#' is the prefix, the text after it the suffix, and the '#' after
// a '.' count the decimals. In discrete mode an integer value shows the On
// text when it is non-zero and the Off text when it is zero.

#include "dynattr/DynAttrGraphic.h"

#include <string>

class TDynAttrTextIn : public TDynAttrGraphic {
  public:
    TDynAttrTextIn();

    TDynAttrTextIn* Clone() const override { return new TDynAttrTextIn(*this); }
    int IsA() const override { return TypeId::TDynAttrTextIn; }
    const char* NameOf() const override { return "TDynAttrTextIn"; }

    // Takes a text as the display format.
    void SetFormatText(const wchar_t* text);

    // Each composes the display text from the value; changed is 1 when the
    // text differs from the one before.
    void FormatFloat(float value, int& changed);
    // Decimal.
    void FormatInt(int value, int& changed);
    // The On or Off text; used while the format flag is set.
    void FormatIntAlt(int value, int& changed);
    void FormatString(const char* text, int& changed);
    void FormatWide(const wchar_t* text, int& changed);
    void FormatInt64(const TInt64Value* value, int& changed);
    void FormatInt64Alt(const TInt64Value* value, int& changed);

    const wchar_t* GetDisplayText() const { return DisplayText.c_str(); }
    // Set in discrete mode: integer values choose the On or Off text.
    int GetFormatFlag() const { return ValueKind == 0 ? 1 : 0; }

    // 0 discrete, any other value shows the number.
    int ValueKind = 1;
    // 0 left, 1 centre, 2 right: the edge of the graphic that stays.
    int Justification = 0;
    std::wstring OnText;
    std::wstring OffText;

  private:
    // The display text of the value's text; whether it changed.
    int Compose(const std::wstring& valueText);

    std::wstring Prefix;
    std::wstring Suffix;
    int Precision = 0;
    std::wstring DisplayText;
};
