#pragma once
// Context help through the HTML Help control. The program does not import
// the control: HtmlHelpA (declared by <htmlhelp.h>, and reached through its
// HtmlHelp macro) is defined here and hands each request to the control's
// own HtmlHelpA, loaded on first use from the control's registered location,
// else from "hhctrl.ocx". When the control cannot be loaded, requests do
// nothing and answer null. Tests record the requests instead of opening
// help windows.

#include <windows.h>

#include <htmlhelp.h>

#include <functional>
#include <string>

// A help request as it would be made: the calling window, the compiled help
// file, the command (HH_HELP_CONTEXT ...) and its data.
struct THtmlHelpCall {
    HWND Caller;
    std::string File;
    UINT Command;
    DWORD_PTR Data;
};

// While a hook is set, every request is handed to it instead of the control,
// and its answer (the help window, or null) is returned. An empty hook
// makes real requests again.
using THtmlHelpTestHook = std::function<HWND(const THtmlHelpCall&)>;
void SetHtmlHelpTestHook(THtmlHelpTestHook hook);
