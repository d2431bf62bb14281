#pragma once
// Resource ids of the prompt that asks whether clearing an operator-driven
// kind with several instances clears the selected one or all of them
// (DlgClearOneOrAll). Plain macros: the resource script includes this header
// as well as the code.

#define IDD_CLEAR_ONE_OR_ALL "ClearOneOrAllDialog"

#define IDR_CLEAR_SELECTED_ONLY 101
#define IDR_CLEAR_ALL 102
