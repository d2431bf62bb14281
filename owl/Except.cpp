#include "owl/Except.h"

#include <utility>

namespace owl {

TXBase::TXBase(std::string message) : Message(std::move(message)) {}

TXOutOfMemory::TXOutOfMemory() : TXBase("Out of memory") {}

TXGdi::TXGdi(std::string message) : TXBase(std::move(message)) {}

} // namespace owl
