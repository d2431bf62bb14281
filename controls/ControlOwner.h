#pragma once
// The draw window that owns a hosted control, as the kit window whose client
// area holds the control, and its window id, which a control read from a
// window file whose window was not found keeps and writes back.

#include "dynattr/DrawWindowSet.h"
#include "owl/Window.h"

using TControlOwner = TDrawWindowLink<owl::TWindow>;
