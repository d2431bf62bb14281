#pragma once
// Resource ids of the Windows credentials prompt (TCredentialsDialog).
// Plain macros: the resource script includes this header as well as the
// code.

#define IDD_CREDENTIALS "CredentialsDialog"
#define IDT_CREDENTIALS_SEARCHING 101
#define IDE_CREDENTIALS_PASSWORD 102
#define IDE_CREDENTIALS_DOMAIN 103
#define IDE_CREDENTIALS_USER 104
