#include "project/NoInt64Notice.h"

namespace {

TNoInt64Notice Int64Notice = nullptr;

} // namespace

void SetNoInt64Notice(TNoInt64Notice notice) { Int64Notice = notice; }

TNoInt64Notice GetNoInt64Notice() { return Int64Notice; }
