#pragma once
// Resource ids of the project path dialog (TShowProjectPathDialog). Plain
// macros: the resource script includes this header as well as the code.
// Its "Open Folder" button is the dialog's cancel button, IDCANCEL.

#define IDD_SHOW_PROJECT_PATH "ShowProjectPathDlg"
#define IDT_PROJECT_FOLDER 100
