#pragma once
// Connects the lower layers to the program's own services: the kit reports
// refused input and the failures its callbacks caught through the program's
// message box (failures also to the abort log). Called once at start, before
// any window exists.

void ConnectProgramServices();

// COM, then the picture helper library (DaskelPng), which starts GDI+ for
// the pictures. Called at start, before any picture is imported or drawn.
void InitializeComAndPictures();
// The two again, in the same order: COM, then the picture helper library.
void UninitializeComAndPictures();
