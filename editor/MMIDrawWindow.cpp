#include "editor/MMIDrawWindow.h"

TMMIDrawWindow::TMMIDrawWindow(owl::TWindow* parent, const char* title, int windowId)
    : TFrameWindow(parent, title), WindowId(windowId)
{}
