/*
 * Keeps a zero-initialised snapshot of the Windows system colours, so a lookup gives the value of
 * the last load, not what Windows holds now.
 */
#include "graphics/model/SystemColors.h"

#include <array>

namespace {

std::array<COLORREF, SystemColorCount> SystemColors{};

} // namespace

void LoadSystemColors()
{
    for (int i = 0; i < SystemColorCount; ++i)
        SystemColors[static_cast<std::size_t>(i)] = GetSysColor(i);
}

COLORREF SystemColorValue(int index)
{
    return index >= 0 && index < SystemColorCount ? SystemColors[static_cast<std::size_t>(index)]
                                                  : 0;
}
