/*
 * Keeps one program-wide callback for lost bindings; setting it returns the previous one, so a
 * caller can restore it.
 */
#include "alarms/LostBindingNotice.h"

#include <utility>

namespace {

TLostBindingNotice LostBindingNotice = nullptr;

} // namespace

TLostBindingNotice SetLostBindingNotice(TLostBindingNotice notice)
{
    return std::exchange(LostBindingNotice, notice);
}

void NoteLostBinding(TGraphic& graphic)
{
    if (LostBindingNotice != nullptr)
        LostBindingNotice(graphic);
}
