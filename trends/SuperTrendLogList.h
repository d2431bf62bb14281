#pragma once
// How a SuperTrend asks the operator for one of its log files: the log-file
// list is a dialog, which the application installs here at start-up.

#include <string>

namespace owl {
class TWindow;
}

class TSuperTrend;

// Runs the list modally over parent; true when a file was chosen, its path
// then in path. namesOnly and convertToCsv are handed to the list as they
// came.
using TSuperTrendLogListRunner = bool (*)(owl::TWindow* parent, TSuperTrend& trend,
                                          std::string& path, int namesOnly, int convertToCsv);
// Null (the start) leaves every choice cancelled.
void SetSuperTrendLogListRunner(TSuperTrendLogListRunner runner);
bool RunSuperTrendLogList(owl::TWindow* parent, TSuperTrend& trend, std::string& path,
                          int namesOnly, int convertToCsv);
