#include "project/NoInt64Notice.h"

namespace {

TNoInt64Notice Notice = nullptr;

} // namespace

void SetNoInt64Notice(TNoInt64Notice notice) { Notice = notice; }

TNoInt64Notice GetNoInt64Notice() { return Notice; }
