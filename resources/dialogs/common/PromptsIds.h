#pragma once
// Resource ids of the operator prompts: the value prompts with and without
// a keypad, the string prompts with and without a keyboard, and the discrete
// prompt. Plain macros: the resource script includes this header as well as
// the code. A key's id is what it types: its character code, or for a key
// that moves or deletes, 1000 more than its key code.

#define IDD_PROMPT_VALUE "PromptValueDialog"
#define IDD_PROMPT_VALUE_KEYPAD "PromptValueWithKeypadDialog"
#define IDD_PROMPT_STRING "PromptStringDialog"
#define IDD_PROMPT_STRING_KEYBOARD "PromptStringWithKeyboardDialog"
#define IDD_PROMPT_DISCRETE "PromptDiscreteDialog"

// Every prompt's message.
#define IDE_PROMPT_MESSAGE 101

// The value prompts.
#define IDE_PROMPT_VALUE 102
#define IDT_PROMPT_MINIMUM 103
#define IDT_PROMPT_MAXIMUM 104
#define IDG_KEYPAD_ENTRY 2000
#define IDG_KEYPAD_KEYS 2001
#define IDB_KEYPAD_BACKSPACE 8
#define IDB_KEYPAD_MINUS 45
#define IDB_KEYPAD_POINT 46
#define IDB_KEYPAD_0 48
#define IDB_KEYPAD_1 49
#define IDB_KEYPAD_2 50
#define IDB_KEYPAD_3 51
#define IDB_KEYPAD_4 52
#define IDB_KEYPAD_5 53
#define IDB_KEYPAD_6 54
#define IDB_KEYPAD_7 55
#define IDB_KEYPAD_8 56
#define IDB_KEYPAD_9 57
#define IDB_KEY_LEFT 1037
#define IDB_KEY_RIGHT 1039
#define IDB_KEY_DELETE 1046

// The string prompts.
#define IDE_PROMPT_STRING_MESSAGE 301
#define IDE_PROMPT_STRING_MASKED 302
#define IDE_PROMPT_STRING_PLAIN 303
#define IDX_KEYBOARD_SHIFT 400
#define IDB_KEYBOARD_SHIFT 401
#define IDB_KEYBOARD_INSERT 500
#define IDE_KEYBOARD_CODE 501
#define IDG_KEYBOARD_KEYS 600
#define IDG_KEYBOARD_INSERT 601
#define IDG_KEYBOARD_EDIT_KEYS 602
#define IDG_KEYBOARD_ENTRY 603
#define IDB_KEY_BACKSPACE 1008

// The discrete prompt.
#define IDB_PROMPT_SET 102
#define IDB_PROMPT_CLEAR 103
