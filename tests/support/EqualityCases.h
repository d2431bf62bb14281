#pragma once
// A table of edits against the equality of a project list or container: each
// case edits a copy of the original and says whether the two still compare
// equal. Both directions are checked, since a comparison that looks only at
// one side's objects misses what the other side alone holds.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace testing_support {

template <class T>
struct TEqualityCase {
    const char* Name;
    std::function<void(T& copy)> Edit;
    bool Equal;
};

// make builds the original anew for each case, copy makes the copy that the
// case edits.
template <class T, class Make, class Copy>
void ExpectEqualities(Make make, Copy copy, const std::vector<TEqualityCase<T>>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<T> original = make();
        const std::unique_ptr<T> edited = copy(*original);
        c.Edit(*edited);
        EXPECT_EQ(original->IsEqual(*edited), c.Equal) << "the original against the edited copy";
        EXPECT_EQ(edited->IsEqual(*original), c.Equal) << "the edited copy against the original";
    }
}

// The copy is the original's clone, as a Configure dialog edits one.
template <class T, class Make>
void ExpectEqualities(Make make, const std::vector<TEqualityCase<T>>& cases)
{
    ExpectEqualities<T>(
        make, [](const T& original) { return std::unique_ptr<T>(original.Clone()); }, cases);
}

} // namespace testing_support
