#pragma once
// Resource ids of the e-mail server dialog (DlgConfigureEMail). Plain
// macros: the resource script includes this header as well as the code.
// The custom server's rows (IDT_EMAIL_SERVER to IDC_EMAIL_SECURITY) lie
// between the server list and the user-name row; the rows from the user
// name down (IDT_EMAIL_USER_NAME to IDE_EMAIL_TEST_RECIPIENT) and the
// buttons move up when they are hidden.

#define IDD_CONFIGURE_EMAIL "ConfigureEMailDialog"
#define IDC_EMAIL_SERVER_PRESET 100
#define IDT_EMAIL_USER_NAME 101
#define IDE_EMAIL_USER_NAME 102
#define IDT_EMAIL_PASSWORD 103
#define IDE_EMAIL_PASSWORD 104
#define IDT_EMAIL_TEST_RECIPIENT 105
#define IDB_EMAIL_TEST 106
#define IDT_EMAIL_STATUS 107
#define IDE_EMAIL_TEST_RECIPIENT 108
#define IDT_EMAIL_SERVER 109
#define IDE_EMAIL_SERVER 110
#define IDT_EMAIL_PORT 111
#define IDE_EMAIL_PORT 112
#define IDT_EMAIL_SECURITY 113
#define IDC_EMAIL_SECURITY 114
