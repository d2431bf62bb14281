#pragma once
// Connects the lower layers to the program's own services: the kit reports
// refused input and the failures its callbacks caught through the program's
// message box (failures also to the abort log). Called once at start, before
// any window exists.

void ConnectProgramServices();
