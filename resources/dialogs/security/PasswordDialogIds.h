#pragma once
// Resource ids of the password dialog (TPasswordDialog). Plain macros: the
// resource script includes this header as well as the code.

#define IDD_PASSWORD "PasswordDialog"
#define IDE_PASSWORD 101
#define IDE_PASSWORD_CONFIRM 102
