#pragma once
// The settings record a test makes a draw window from: a new window's
// settings with the name and id given.

#include "project/WindowProperties.h"

#include <cstdint>
#include <memory>

namespace testing_support {

inline std::unique_ptr<TWindowProperties> WindowPropertiesFor(const wchar_t* name, int id)
{
    auto properties = std::make_unique<TWindowProperties>();
    properties->SetName(name);
    properties->WindowId = static_cast<std::uint32_t>(id);
    return properties;
}

} // namespace testing_support
