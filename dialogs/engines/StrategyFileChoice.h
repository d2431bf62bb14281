#pragma once
// Choosing a control engine's strategy file in the open-file dialog, asked
// again after a file that is no strategy.

#include <windows.h>

#include <string>

// The path chosen, which need not exist; empty when the user cancelled. A
// file whose extension is neither "gml" nor "idb" (any case) is refused with
// the message refusal, captioned "Severe Warning!", and the dialog opens
// again. An empty initialFolder gives the dialog none.
std::string ChooseStrategyFile(HWND owner, const std::string& initialFolder, const char* refusal);
