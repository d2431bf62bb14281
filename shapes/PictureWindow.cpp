/*
 * Forwards window look-ups to one installed function, held in a single pointer that every thread
 * shares.
 */
#include "shapes/PictureWindow.h"

namespace {

TPictureWindow* (*DrawWindowFinder)(int windowId) = nullptr;

} // namespace

TPictureWindow* FindDrawWindowById(int windowId)
{
    return DrawWindowFinder != nullptr ? DrawWindowFinder(windowId) : nullptr;
}

void SetDrawWindowFinder(TPictureWindow* (*finder)(int windowId)) { DrawWindowFinder = finder; }
