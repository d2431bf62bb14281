/*
 * Builds the exceptions, each handing its text down to TXBase, and turns a type_info into a
 * readable type name.
 */
#include "owl/Except.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace owl {

TXBase::TXBase(std::string message) : Message(std::move(message)) {}

TXOutOfMemory::TXOutOfMemory() : TXBase("Out of memory") {}

TXGdi::TXGdi(std::string message) : TXBase(std::move(message)) {}

TXUnstreamable::TXUnstreamable(std::string message, const TStreamableBase* object)
    : TXBase(std::move(message)), Unstreamable(object)
{}

std::string TypeNameOf(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer releases it with free.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : type.name();
}

} // namespace owl
