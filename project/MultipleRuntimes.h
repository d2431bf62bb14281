#pragma once
// Whether several runtime programs may run at once: the user's
// "AllowMultiple" value under HKEY_CURRENT_USER
// "SOFTWARE\Vantik\Daskel Runtime", which the General page of the runtime
// setup sheet shows and writes. It is not part of the project, so neither
// the options' comparison nor their undo covers it.

// True only when the value is there and is 1.
bool ReadAllowMultiple();
// Writes 1 or 0, making the key when it is missing. A failure is shown with
// the system's reason under "Error Saving 'Multiple Instances' Value to
// Registry"; false then.
bool WriteAllowMultiple(bool allow);
