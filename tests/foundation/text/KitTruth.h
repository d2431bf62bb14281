#pragma once
// The truth values the text kit's int answers use: -1 for true, 0 for false.

namespace testing_support {

inline constexpr int True = -1;
inline constexpr int False = 0;

} // namespace testing_support
