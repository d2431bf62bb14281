#pragma once
// The resizable list dialogs keep their window's rectangle, as they close,
// in a value under the configurator's registry key.

#include "foundation/system/Registry.h"
#include "resources/foundation/StringIds.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

// Expects the value (by its string id) to hold the window's rectangle as
// "left,top,width,height".
inline void ExpectStoredWindowRect(int valueId, const RECT& window)
{
    char stored[64] = {};
    ASSERT_TRUE(ReadRegistryValueById(IDS_REG_CONFIGURATOR_KEY, valueId, stored, sizeof stored));
    char expected[64];
    std::snprintf(expected, sizeof expected, "%d,%d,%d,%d", int(window.left), int(window.top),
                  int(window.right - window.left), int(window.bottom - window.top));
    EXPECT_STREQ(stored, expected);
}
