#include "editor/ConDrawWindow.h"

#include "shapes/Chosen.h"

TConDrawWindow::TConDrawWindow(owl::TWindow* parent, const TWindowProperties* properties)
    : TMMIDrawWindow(parent, properties)
{
}

TConDrawWindow::~TConDrawWindow() = default;

void TConDrawWindow::ShowDrawWindow(int cmdShow) { OpenWindow(cmdShow, true, false); }
void TConDrawWindow::SetTool(int) {}
int TConDrawWindow::GetTool() const { return 301; }
int TConDrawWindow::GetSelectionCount() const { return 0; }
TChosen* TConDrawWindow::GetSelection() const { return nullptr; }
bool TConDrawWindow::IsTypingText() const { return false; }
void TConDrawWindow::SetScaleWithWindow(bool) {}
int TConDrawWindow::ShowsGrid() const { return 0; }
int TConDrawWindow::SnapsToGrid() const { return 0; }
bool TConDrawWindow::HasGrid() const { return false; }

void TConDrawWindow::FinishTextEntry() { SendMessage(WM_LBUTTONUP, 0, 0); }
