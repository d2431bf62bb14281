#include "dynattr/DynAttrTextIn.h"

#include "dynattr/AttrKinds.h"
#include "platform/VtkODInt64/VtkODInt64.h"

#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace {

std::wstring WideFromAnsi(const char* text)
{
    if (text == nullptr || *text == '\0')
        return {};
    const int size = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(size, 1)), L'\0');
    MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, wide.data(), size);
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

std::wstring Int64Text(const TInt64Value& value)
{
    char text[255] = {};
    VtkInt64ToDecimal(value.Low, value.High, text, sizeof text);
    return WideFromAnsi(text);
}

bool IsZero(const TInt64Value& value) { return value.Low == 0 && value.High == 0; }

} // namespace

TDynAttrTextIn::TDynAttrTextIn() : TDynAttrGraphic(TextInKind) {}

// "Level ###.## m": prefix "Level ", two decimals, suffix " m"; a text
// without '#' is all prefix.
void TDynAttrTextIn::SetFormatText(const wchar_t* text)
{
    const std::wstring format = text != nullptr ? text : L"";
    Prefix.clear();
    Suffix.clear();
    Precision = 0;
    size_t at = format.find(L'#');
    if (at == std::wstring::npos) {
        Prefix = format;
        return;
    }
    if (at > 0 && format[at - 1] == L'.')
        --at;
    Prefix = format.substr(0, at);
    while (at < format.size() && format[at] == L'#')
        ++at;
    if (at < format.size() && format[at] == L'.') {
        size_t decimals = at + 1;
        while (decimals < format.size() && format[decimals] == L'#')
            ++decimals;
        Precision = static_cast<int>(decimals - at - 1);
        if (Precision > 0)
            at = decimals;
    }
    Suffix = format.substr(at);
}

int TDynAttrTextIn::Compose(const std::wstring& valueText)
{
    std::wstring display = Prefix + valueText + Suffix;
    return Remember(DisplayText, display);
}

void TDynAttrTextIn::FormatFloat(float value, int& changed)
{
    wchar_t text[64] = {};
    swprintf(text, 64, L"%0.*f", Precision, static_cast<double>(value));
    changed = Compose(text);
}

void TDynAttrTextIn::FormatInt(int value, int& changed)
{
    changed = Compose(std::to_wstring(value));
}

void TDynAttrTextIn::FormatIntAlt(int value, int& changed)
{
    changed = Compose(value != 0 ? OnText : OffText);
}

void TDynAttrTextIn::FormatString(const char* text, int& changed)
{
    changed = Compose(WideFromAnsi(text));
}

void TDynAttrTextIn::FormatWide(const wchar_t* text, int& changed)
{
    changed = Compose(text != nullptr ? text : L"");
}

void TDynAttrTextIn::FormatInt64(const TInt64Value* value, int& changed)
{
    changed = Compose(Int64Text(*value));
}

void TDynAttrTextIn::FormatInt64Alt(const TInt64Value* value, int& changed)
{
    changed = Compose(IsZero(*value) ? OffText : OnText);
}
