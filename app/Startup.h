#pragma once
// Connects the lower layers to the program's own services: the kit reports
// through the program's message box. Called once at start, before any
// window exists.

void ConnectProgramServices();
