#pragma once
// Which program runs the shared code: the configurator or the runtime. Code
// that both programs share takes the runtime's path (asking for a window's
// password, say) only in runtime mode. Only the runtime program sets it; the
// configurator leaves it clear.

bool IsRuntimeMode();
void SetRuntimeMode(bool runtime);
