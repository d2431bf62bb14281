#pragma once
// The two 32-bit halves in which a 64-bit value crosses the library's
// interface, and the status a result carries with it.

#include <cstdint>

namespace vtkint64 {

inline std::int64_t Join(std::uint32_t low, std::uint32_t high)
{
    return static_cast<std::int64_t>((std::uint64_t{high} << 32) | low);
}

// Writes the halves of value through the pointers that are not null.
inline void Split(std::int64_t value, std::uint32_t* low, std::uint32_t* high)
{
    const auto bits = static_cast<std::uint64_t>(value);
    if (low != nullptr)
        *low = static_cast<std::uint32_t>(bits);
    if (high != nullptr)
        *high = static_cast<std::uint32_t>(bits >> 32);
}

struct Result {
    int Status;
    std::int64_t Value;
};

// Hands a result to the caller: the value through the halves, the status as
// the answer.
inline int Deliver(Result result, std::uint32_t* low, std::uint32_t* high)
{
    Split(result.Value, low, high);
    return result.Status;
}

} // namespace vtkint64
