#pragma once
// The controller of the computer's domain, as the dialogs that offer or ask
// for Windows accounts look it up through the installed account directory.

#include <windows.h>

#include <string>

// True with the controller's name, empty when the domain has none (a
// workgroup: no error). Any other failure shows the system's text in the box
// "Unable to find domain controller" and answers false.
bool FindDomainController(HWND owner, const std::wstring& domain, std::wstring& controller);
