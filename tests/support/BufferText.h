#pragma once
// The text a wide buffer holds; empty while it holds none.

#include "foundation/text/HugeBuffer.h"

#include <string>

namespace testing_support {

inline std::wstring TextOf(const THugeBufferW& buffer)
{
    return buffer.GetText() != nullptr ? buffer.GetText() : L"";
}

} // namespace testing_support
