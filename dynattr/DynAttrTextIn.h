#pragma once
// The Text In attribute (kind 11): shows the bound tag's value as the text
// of a label or button. The label's own text is the format: the text before
// its run of '#' is the prefix, the text after it the suffix, the '#' count
// the digits before and after the point. A value shows as a number in one
// of four forms, or, in discrete mode, as the On text for a non-zero value
// and the Off text for zero; text values show as they come.
//
// Every text has a buffer of fixed size (the deadband 11 characters, the On
// and Off texts 63, the prefix and suffix 255, the display 1023); longer
// input is cut to the buffer.

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/TagValueKind.h"
#include "foundation/text/Int64Value.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <optional>
#include <string>

class TDynAttrTextIn : public TDynAttrGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrTextIn> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The characters each buffer holds, its terminator not counted.
    static constexpr int DeadbandTextLength = 11;
    static constexpr int OnOffTextLength = 63;
    static constexpr int FormatPartLength = 255;
    static constexpr int DisplayTextLength = 1023;

    enum TNumberFormat : int { nfDecimal = 0, nfHexadecimal = 1, nfBinary = 2, nfExponent = 3 };
    enum TJustification : int { jLeft = 0, jCenter = 1, jRight = 2 };

    // Kind 11, deadband "0", showing the value, empty On and Off texts.
    TDynAttrTextIn();
    // The same without On and Off texts, for the stream to fill.
    explicit TDynAttrTextIn(owl::streamable_init);
    ~TDynAttrTextIn() override;

    // The header, the tag description, the setup lines and the
    // justification.
    void AppendReport(THugeBufferW& report) const override;
    TDynAttrTextIn* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrTextIn; }
    const char* NameOf() const override { return "TDynAttrTextIn"; }
    // The attribute base, then every setting; each of the On and Off texts
    // absent on both sides or equal. The format parts are not compared.
    bool IsEqual(const Object& other) const override;
    // The next value updates the text; a configured tag's value type sets a
    // last value that no real value matches.
    void ResetLastValue() override;
    // The attribute base and every setting; the format parts stay. A null
    // source changes nothing.
    void AssignFrom(const TDynAttrTextIn* source);

    // Parses a format: prefix, '#' digits before and after the point,
    // suffix. The 8-bit form is taken in the ANSI code page.
    void SetFormat(const wchar_t* text);
    void SetFormat(const char* text);
    // 0..3 (TNumberFormat); any other number changes nothing.
    void SetNumberFormat(int format);
    int GetNumberFormat() const { return numberFormat; }

    // Each composes the display text from a value when the value counts as
    // new; changed tells whether it did. The graphic calls the discrete
    // forms when valueKind is 0 (Discrete).
    void EvaluateDiscrete(int value, int& changed);
    void EvaluateInt(int value, int& changed);
    void EvaluateFloat(float value, int& changed);
    void EvaluateDiscreteInt64(const TInt64Value& value, int& changed);
    void EvaluateInt64(const TInt64Value& value, int& changed);
    void EvaluateString(const char* text, int& changed);
    void EvaluateWideString(const wchar_t* text, int& changed);
    // Whether integer values show the On and Off texts.
    bool IsDiscrete() const { return valueKind.Get() == 0; }

    // The composed text; empty before the first value.
    const wchar_t* GetDisplayText() const { return displayText.c_str(); }
    const std::wstring& GetPrefixText() const { return prefixText; }
    const std::wstring& GetSuffixText() const { return suffixText; }
    int GetWidth() const { return width; }
    int GetPrecision() const { return precision; }

    const std::string& GetDeadbandText() const { return deadbandText; }
    // Cut to DeadbandTextLength characters; null stores "".
    void SetDeadbandText(const char* text);
    // Null when absent. The setters cut to OnOffTextLength characters and
    // store null for a null text.
    const wchar_t* GetOnText() const { return onText ? onText->c_str() : nullptr; }
    const wchar_t* GetOffText() const { return offText ? offText->c_str() : nullptr; }
    void SetOnText(const wchar_t* text);
    void SetOffText(const wchar_t* text);

    // The minimum change of a number that updates the text; 0 updates on any
    // change.
    float deadband = 0.0F;
    // 0 (Discrete) shows the On and Off texts; any other kind the value.
    TTagValueKind valueKind;
    // TJustification: the edge of the graphic that stays when the text
    // changes; any value above 1 is Right.
    int justification = jLeft;
    // Whether the On and Off texts exist, for 64-bit discrete values: set
    // when the attribute is read or assigned.
    int hasOnText = 0;
    int hasOffText = 0;

  private:
    // The display text becomes prefix, value text and suffix; changed is 1.
    void Compose(const std::wstring& valueText, int& changed);
    // The number texts of each value form in the number format.
    std::wstring IntText(int value) const;
    std::wstring FloatText(float value) const;
    std::wstring Int64Text(const TInt64Value& value) const;
    // "%*.*e" of the value with the format's width and precision.
    std::wstring ExponentText(double value) const;
    // A number whose difference from the last accepted one reaches the
    // deadband (any difference when there is none) counts as new.
    bool IsNewNumber(double value, std::optional<double> last) const;

    std::string deadbandText = "0";
    std::optional<std::wstring> onText;
    std::optional<std::wstring> offText;
    std::wstring displayText;
    std::wstring prefixText;
    std::wstring suffixText;
    int width = 0;
    int precision = 0;
    int forceUpdate = 0;
    int numberFormat = nfDecimal;
};

// The exponent of an exponent form keeps its sign and two digits: of three
// or more digits the first goes ("1.5e+003" becomes "1.5e+03").
std::string WithTwoDigitExponent(std::string text);
