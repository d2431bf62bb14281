// A stand-in for the HTML Help control, for the tests that drive the real
// program: registered in the control's place, it is what the program
// loads. It opens no help; it appends each request, as "command data" on a
// line, to the file that the environment variable DASKEL_HELP_RECORD names.

#include <windows.h>

#include <cstdio>

extern "C" __declspec(dllexport) HWND WINAPI HtmlHelpA(HWND, LPCSTR, UINT command, DWORD_PTR data)
{
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("DASKEL_HELP_RECORD", path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return nullptr;
    if (FILE* record = std::fopen(path, "ab")) {
        std::fprintf(record, "%u %llu\n", command, static_cast<unsigned long long>(data));
        std::fclose(record);
    }
    return nullptr;
}
