#pragma once

#include <cstdint>

// Milliseconds from one tick count to a later one; unsigned arithmetic keeps
// the span right across a wrap-around of the counter.
inline std::uint32_t TickSpan(std::uint32_t earlier, std::uint32_t later)
{
    return later - earlier;
}
