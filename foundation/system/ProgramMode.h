#pragma once
// Which program runs the shared code: the configurator or the runtime. Code
// that both programs share takes the configurator's path only in
// configurator mode, and the runtime's path (asking for a window's password,
// say) only in runtime mode. Each program sets its own mode at start; both
// are clear before that.

bool IsConfiguratorMode();
void SetConfiguratorMode(bool configurator);
bool IsRuntimeMode();
void SetRuntimeMode(bool runtime);
