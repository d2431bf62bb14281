#pragma once
// The edit-field readers: dialogs read the numbers typed into their edit
// controls through these. A reader reads at most maxChars - 1 characters
// (maxChars at most 32), checks the text's form and the value's range, and
// stores the value; it answers 1 when the value is valid and stored, else 0
// (the value may then hold a partial reading). A refusal is shown as an
// error balloon at the edit, inside owner, titled with the caller's name for
// the field and naming the exact reason; the edit gets the focus with its
// text selected. The Id forms take the title as a string id.
//
// The required forms first refuse an empty or blank field with the
// "required" text (the edit gets the focus, nothing is selected), then read
// as the plain reader does.

#include <windows.h>

#include <cstdint>

class TVantikString;

namespace owl {
class TEdit;
}

// A float with the number of decimals the user typed.
struct TFloatDecimals {
    float Value;
    int Decimals;
};

int ReadIntField(HWND owner, owl::TEdit& edit, int& value, int maxChars, const char* title,
                 int minimum, int maximum);
int ReadIntFieldId(HWND owner, owl::TEdit& edit, int& value, int maxChars, int titleId, int minimum,
                   int maximum);
int ValidateRequiredIntField(HWND owner, owl::TEdit& edit, int& value, int maxChars,
                             const char* title, int minimum, int maximum);
int ValidateRequiredIntFieldId(HWND owner, owl::TEdit& edit, int& value, int maxChars, int titleId,
                               int minimum, int maximum);

int ReadUIntField(HWND owner, owl::TEdit& edit, unsigned int& value, int maxChars,
                  const char* title, unsigned int minimum, unsigned int maximum);
int ReadUIntFieldId(HWND owner, owl::TEdit& edit, unsigned int& value, int maxChars, int titleId,
                    unsigned int minimum, unsigned int maximum);
int ValidateRequiredUIntField(HWND owner, owl::TEdit& edit, unsigned int& value, int maxChars,
                              const char* title, unsigned int minimum, unsigned int maximum);
int ValidateRequiredUIntFieldId(HWND owner, owl::TEdit& edit, unsigned int& value, int maxChars,
                                int titleId, unsigned int minimum, unsigned int maximum);

// long and unsigned long are 32 bits wide.
int ReadLongField(HWND owner, owl::TEdit& edit, long& value, int maxChars, const char* title,
                  long minimum, long maximum);
int ReadLongFieldId(HWND owner, owl::TEdit& edit, long& value, int maxChars, int titleId,
                    long minimum, long maximum);
// The text read also goes into text.
int ValidateRequiredLongFieldText(HWND owner, owl::TEdit& edit, long& value, TVantikString& text,
                                  int maxChars, const char* title, long minimum, long maximum);
int ValidateRequiredLongFieldTextId(HWND owner, owl::TEdit& edit, long& value, TVantikString& text,
                                    int maxChars, int titleId, long minimum, long maximum);

int ReadULongField(HWND owner, owl::TEdit& edit, unsigned long& value, int maxChars,
                   const char* title, unsigned long minimum, unsigned long maximum);
int ReadULongFieldId(HWND owner, owl::TEdit& edit, unsigned long& value, int maxChars, int titleId,
                     unsigned long minimum, unsigned long maximum);
int ValidateRequiredULongField(HWND owner, owl::TEdit& edit, unsigned long& value, int maxChars,
                               const char* title, unsigned long minimum, unsigned long maximum);
int ValidateRequiredULongFieldId(HWND owner, owl::TEdit& edit, unsigned long& value, int maxChars,
                                 int titleId, unsigned long minimum, unsigned long maximum);

// No form check: any text that starts with a number reads; the balloon
// names the low bytes of the bounds.
int ReadUCharField(HWND owner, owl::TEdit& edit, unsigned char& value, int maxChars,
                   const char* title, int minimum, int maximum);
int ReadUCharFieldId(HWND owner, owl::TEdit& edit, unsigned char& value, int maxChars, int titleId,
                     int minimum, int maximum);

// The text read goes into text, a buffer of maxChars characters. A text with
// a lower-case 'e' is read in exponent form; otherwise only digits, one '.'
// and a leading '-' may stand between the blanks. Callers that want no bound
// pass minus and plus FLT_MAX.
int ReadFloatField(HWND owner, owl::TEdit& edit, float& value, char* text, int maxChars,
                   const char* title, float minimum, float maximum);
int ReadFloatFieldId(HWND owner, owl::TEdit& edit, float& value, char* text, int maxChars,
                     int titleId, float minimum, float maximum);
int ValidateRequiredFloatField(HWND owner, owl::TEdit& edit, float& value, char* text, int maxChars,
                               const char* title, float minimum, float maximum);
int ValidateRequiredFloatFieldId(HWND owner, owl::TEdit& edit, float& value, char* text,
                                 int maxChars, int titleId, float minimum, float maximum);
// As ReadFloatField, but an empty field passes and leaves value as it was:
// for a number the user may leave out.
int ValidateFloatField(HWND owner, owl::TEdit& edit, float& value, char* text, int maxChars,
                       const char* title, float minimum, float maximum);
// As ReadFloatField without the exponent form; the text goes into text.
int ReadFloatFieldText(HWND owner, owl::TEdit& edit, float& value, TVantikString& text,
                       int maxChars, int titleId, float minimum, float maximum);
int ValidateRequiredFloatFieldTextId(HWND owner, owl::TEdit& edit, float& value,
                                     TVantikString& text, int maxChars, int titleId, float minimum,
                                     float maximum);

// Required in itself: an empty or blank field is refused. Any text that
// starts with a number in range reads, and the decimals typed are counted;
// every other refusal says "Numeric value expected".
int ReadFloatDecimalsField(HWND owner, owl::TEdit& edit, TFloatDecimals& value, int maxChars,
                           const char* title, float minimum, float maximum);
int ReadFloatDecimalsFieldId(HWND owner, owl::TEdit& edit, TFloatDecimals& value, int maxChars,
                             int titleId, float minimum, float maximum);

// A signed 64-bit integer as its low and high 32-bit halves, read from at
// most 62 characters whatever maxChars says. The refusal names the 64-bit
// range under the title "Value error" and leaves the focus where it is.
int ReadInt64Field(HWND owner, owl::TEdit& edit, std::uint32_t& low, std::uint32_t& high,
                   int maxChars, const char* title);
// The text read goes into text (a TVantikString, or a buffer of maxChars
// characters). The buffer form counts only an empty field as missing and
// leaves blanks to the reader.
int ValidateRequiredInt64FieldText(HWND owner, owl::TEdit& edit, std::uint32_t& low,
                                   std::uint32_t& high, TVantikString& text, int maxChars,
                                   const char* title);
int ValidateRequiredInt64Field(HWND owner, owl::TEdit& edit, std::uint32_t& low,
                               std::uint32_t& high, char* text, int maxChars, const char* title);
