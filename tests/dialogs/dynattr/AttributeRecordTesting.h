#pragma once
// An attribute an editor left, written as the window file writes it and
// read back: what the editor stored must survive its record.

#include "dynattr/DynamicAttr.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

template <class TAttr>
void ExpectRecordRoundTrip(const TAttr& attr)
{
    const Bytes bytes =
        Written([&](owl::opstream& os) { os << static_cast<const TDynamicAttr*>(&attr); });
    const std::unique_ptr<TAttr> read = ReadDamagedPointer<TAttr>(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(attr));
}

} // namespace testing_support
