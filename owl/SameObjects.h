#pragma once
// The comparison of two sequences of owned objects that the project's lists
// and containers share, so that an edit on either side (an object added,
// removed, changed or moved) tells them apart.

#include <algorithm>
#include <iterator>

namespace owl {

// Whether the sequences are as long as each other and hold, place for
// place, equal objects (the object's IsEqual) or both none.
template <class TFirst, class TSecond>
bool SameObjects(const TFirst& first, const TSecond& second)
{
    return std::equal(
        std::begin(first), std::end(first), std::begin(second), std::end(second),
        [](const auto& a, const auto& b) { return a && b ? a->IsEqual(*b) : !a && !b; });
}

} // namespace owl
