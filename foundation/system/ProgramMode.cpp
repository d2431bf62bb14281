/*
 * Holds two independent flags, both false at first; setting one does not clear the other.
 */
#include "foundation/system/ProgramMode.h"

namespace {

bool ConfiguratorMode = false;
bool RuntimeMode = false;

} // namespace

bool IsConfiguratorMode() { return ConfiguratorMode; }

void SetConfiguratorMode(bool configurator) { ConfiguratorMode = configurator; }

bool IsRuntimeMode() { return RuntimeMode; }

void SetRuntimeMode(bool runtime) { RuntimeMode = runtime; }
