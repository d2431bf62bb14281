#pragma once
// The program-wide project-closing flag: set while a project object is
// being destroyed, clear once one is constructed. The project sets and
// clears it; threads that draw or poll for the project's objects end when
// they see it set. Any thread may read it.

bool IsProjectClosing();
void SetProjectClosing(bool closing);
