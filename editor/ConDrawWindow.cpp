#include "editor/ConDrawWindow.h"

void TConDrawWindow::FinishTextEntry() { SendMessage(WM_LBUTTONUP, 0, 0); }
