#pragma once
// The program's name as it captions its own messages. The application sets
// it at start-up; until then it is empty.

const char* ApplicationName();
void SetApplicationName(const char* name);
