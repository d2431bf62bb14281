#include "owl/Except.h"

#include <utility>

namespace owl {

TXBase::TXBase(std::string message) : Message(std::move(message)) {}

TXOutOfMemory::TXOutOfMemory() : TXBase("Out of memory") {}

} // namespace owl
