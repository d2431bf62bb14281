#pragma once
// Strings of the program's start-up: the application's name and the refusal
// of a strategy-database library of the wrong release.

#define IDS_APPLICATION_NAME 2750
#define IDS_WRONG_STRATEGY_LIBRARY 9700
