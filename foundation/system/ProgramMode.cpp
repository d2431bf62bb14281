#include "foundation/system/ProgramMode.h"

namespace {

bool RuntimeMode = false;

} // namespace

bool IsRuntimeMode() { return RuntimeMode; }

void SetRuntimeMode(bool runtime) { RuntimeMode = runtime; }
