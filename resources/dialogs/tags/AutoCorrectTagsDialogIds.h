#pragma once
// Resource ids of the AutoCorrect Tags progress dialog
// (TAutoCorrectTagsDialog). Plain macros: the resource script includes this
// header as well as the code. Its Cancel button is IDCANCEL.

#define IDD_AUTOCORRECT_TAGS "AutoCorrectTagDialog"
#define IDT_AUTOCORRECT_STATUS 101
// "Do you want to run the 'Tools->Regenerate IO Scanner Tags' command ...?"
#define IDS_AUTOCORRECT_REGENERATE_QUESTION 2017
