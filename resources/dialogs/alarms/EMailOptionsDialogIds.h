#pragma once
// Resource ids of the e-mail recipients dialog (TEMailOptionsDialog). Plain
// macros: the resource script includes this header as well as the code.
// Each add button's list lies at its id less 3.

#define IDD_EMAIL_RECIPIENTS "EMailOptionsDialog"
#define IDG_EMAIL_RECIPIENTS 101
#define IDL_EMAIL_TO 102
#define IDL_EMAIL_CC 103
#define IDL_EMAIL_BCC 104
#define IDB_EMAIL_ADD_TO 105
#define IDB_EMAIL_ADD_CC 106
#define IDB_EMAIL_ADD_BCC 107
#define IDX_EMAIL_EDIT_BEFORE_SEND 108
