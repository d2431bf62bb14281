#include "ui/HtmlHelp.h"

#include "foundation/system/LibraryFunction.h"
#include "foundation/system/RegistryKey.h"

#include <string>

namespace {

using THtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

// Where the control is registered: the in-process server of its class.
const char* const ControlServerKey =
    "CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";
const char* const ControlFileName = "hhctrl.ocx";

THtmlHelpTestHook TestHook;

// The registered file of the control, environment references expanded;
// empty when it is not registered.
std::string RegisteredControlFile()
{
    char stored[MAX_PATH];
    if (!TRegistryKey::Open(HKEY_CLASSES_ROOT, ControlServerKey)
             .ReadString(nullptr, stored, sizeof stored))
        return {};
    char expanded[MAX_PATH];
    const DWORD length = ExpandEnvironmentStringsA(stored, expanded, sizeof expanded);
    return length > 0 && length <= sizeof expanded ? expanded : stored;
}

HMODULE LoadControl()
{
    const std::string registered = RegisteredControlFile();
    HMODULE control = registered.empty() ? nullptr : LoadLibraryA(registered.c_str());
    return control != nullptr ? control : LoadLibraryA(ControlFileName);
}

// The control stays loaded for the rest of the process; a control that
// could not be loaded is not tried again.
THtmlHelpFunction ControlHtmlHelp()
{
    static const THtmlHelpFunction function = [] {
        const HMODULE control = LoadControl();
        if (control == nullptr)
            return THtmlHelpFunction(nullptr);
        return LibraryFunction<THtmlHelpFunction>(control, "HtmlHelpA");
    }();
    return function;
}

} // namespace

void SetHtmlHelpTestHook(THtmlHelpTestHook hook) { TestHook = std::move(hook); }

HWND WINAPI HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data)
{
    if (TestHook)
        return TestHook({caller, file != nullptr ? file : "", command, data});
    const THtmlHelpFunction function = ControlHtmlHelp();
    return function != nullptr ? function(caller, file, command, data) : nullptr;
}
