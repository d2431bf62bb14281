#include "app/ToolBar.h"

#include "editor/ConDrawWindow.h"

TToolBar::TToolBar(owl::TWindow* parent) : TGWindow(parent, "ToolBar") {}
TToolBar::~TToolBar() = default;
void TToolBar::SelectTool(int) {}
void TToolBar::ShowPosition(const TMMIPoint&) {}
void TToolBar::ShowSize(int, int) {}
void TToolBar::ClearSize() {}
void TToolBar::PlaceUnderMenu() {}
void TToolBar::RestorePosition() {}
void TToolBar::CloseScalePrompt() {}
bool TToolBar::IsTypingText(const TConDrawWindow* window) { return window->IsTypingText(); }
bool IsUrlControl(const TGraphic*) { return false; }
