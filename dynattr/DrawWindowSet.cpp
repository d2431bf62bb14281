/*
 * Keeps the open project's window set in one pointer, never deleted here, and routes lookups and
 * the modified mark through it.
 */
#include "dynattr/DrawWindowSet.h"

namespace {

TDrawWindowSet* Windows = nullptr;

} // namespace

TDrawWindowSet* ProjectDrawWindows() { return Windows; }

void SetProjectDrawWindows(TDrawWindowSet* windows) { Windows = windows; }

TDrawWindowRef* FindDrawWindowById(int id)
{
    return Windows != nullptr ? Windows->FindById(id) : nullptr;
}

void MarkProjectDrawWindowsModified()
{
    // The lambda captures nothing, as it must to convert to the plain function pointer ForEach
    // takes.
    if (Windows != nullptr)
        Windows->ForEach([](TDrawWindowRef* window, void*) { window->SetModified(); }, nullptr);
}
