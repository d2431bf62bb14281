#pragma once
// Whether a code is one of a few listed: a type id, an item type, an
// address code.

#include <algorithm>
#include <initializer_list>

inline bool IsOneOf(int value, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), value) != codes.end();
}
