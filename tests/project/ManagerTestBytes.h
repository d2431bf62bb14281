#pragma once
// Managers whose records stay short, and those records as bytes.

#include "dynattr/DynAttrPopWindow.h"
#include "project/WindowManager.h"

#include "dynattr/AttrTestBytes.h"
#include "support/StreamBytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace testing_support {

// The bytes an object pointer takes, without the stream's version prefix.
template <class T>
Bytes PointerBytes(const T* object)
{
    const Bytes written = Written([&](owl::opstream& os) { os << object; });
    return Bytes(written.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), written.end());
}

// A window manager without a container, named and numbered, whose Windows
// attribute is bound to a plain tag, so its record stays short.
inline std::unique_ptr<TWindowManager> BareManager(const wchar_t* name, std::uint32_t id)
{
    auto manager = std::make_unique<TWindowManager>();
    const TDynamicObject bare;
    manager->CopyBaseFrom(&bare);
    manager->GetName().Assign(name, 0);
    manager->SetId(id);
    BindPlainTag(manager->GetWindowAction());
    return manager;
}

inline Bytes BareManagerRecord(const std::wstring& name, std::uint32_t id)
{
    return NewRecord("TWindowManager",
                     Concat({
                         Word32(1),    // the dynamic-object part's version
                         NullPointer,  // no container
                         Word32(1),    // flags: enabled
                         NewRecord("TVantikStringW", WideText(name)),
                         Word32(id),
                         NewRecord("TDynAttrPopWindow",
                                   Concat({BasePart(5),
                                           Word32(0),                           // no entries
                                           Word32(0), Word32(0), Word32(0)})),  // the rules
                     }));
}

} // namespace testing_support
