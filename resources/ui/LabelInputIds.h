#pragma once
// Resource ids of the label input box: the in-place text entry's one edit.
// Plain macros: the resource script includes this header as well as the
// code.

#define IDD_LABEL_INPUT 8000
#define IDE_LABEL_INPUT_TEXT 4090
