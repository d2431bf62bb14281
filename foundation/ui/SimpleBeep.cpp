/*
 * Sends each beep to a replaceable process-wide hook, or to MessageBeep while that hook is empty.
 */
#include "foundation/ui/SimpleBeep.h"

#include <windows.h>

#include <utility>

namespace {

TSimpleBeepTestHook SimpleBeepHook;

} // namespace

void SimpleBeep()
{
    if (SimpleBeepHook)
        SimpleBeepHook();
    else
        MessageBeep(0xFFFFFFFF);
}

void SetSimpleBeepTestHook(TSimpleBeepTestHook hook) { SimpleBeepHook = std::move(hook); }
