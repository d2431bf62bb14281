#pragma once
// The old-style open dialog bound to one folder. Its controls keep the
// system's ids (dlgs.h), which the system's dialog code looks for.
#define IDD_OPEN_IN_FOLDER 9999
