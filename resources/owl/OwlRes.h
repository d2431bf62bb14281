#pragma once
// Resource ids of the window kit's own templates.

#define IDD_OWL_INPUT 32500
#define IDT_OWL_INPUT_PROMPT 32501
#define IDE_OWL_INPUT_TEXT 32502
