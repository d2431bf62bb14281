#include "foundation/text/TrendNumber.h"

#include <cstdio>
#include <cstring>

namespace {

// Fixed form is kept for the large values only: small ones read better in
// "%g" form.
constexpr float FixedAbove = 10000.0f;
constexpr std::size_t MostDecimalsShown = 3;

// Cuts the text at its point when only zeros follow it.
void DropZeroDecimals(char* text)
{
    char* last = text + std::strlen(text);
    while (last > text && last[-1] == '0')
        --last;
    if (last > text && last[-1] == '.')
        last[-1] = '\0';
}

// The characters after the first point, up to the next point or the end.
std::size_t CharactersAfterPoint(const char* text)
{
    const char* point = std::strchr(text, '.');
    if (point == nullptr)
        return 0;
    const char* next = std::strchr(point + 1, '.');
    return next != nullptr ? std::size_t(next - point - 1) : std::strlen(point + 1);
}

} // namespace

void FormatTrendNumber(float value, char* out, int precision)
{
    if (value > FixedAbove) {
        std::snprintf(out, TrendNumberSize, "%.*f", precision, double(value));
        DropZeroDecimals(out);
        return;
    }
    std::snprintf(out, TrendNumberSize, "%g", double(value));
    if (CharactersAfterPoint(out) > MostDecimalsShown)
        std::snprintf(out, TrendNumberSize, "%.1e", double(value));
}
