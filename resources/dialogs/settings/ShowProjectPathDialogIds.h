#pragma once
// Resource ids of the project path dialog (TShowProjectPathDialog). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_SHOW_PROJECT_PATH "ShowProjectPathDlg"
#define IDT_PROJECT_FOLDER 100
// Not the cancel id: Esc and the close box close the dialog, they do not
// open the folder.
#define IDB_OPEN_PROJECT_FOLDER 101
