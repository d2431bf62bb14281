// The program the launch tests start. With arguments it writes its own path
// and then each argument, one a line, and "end", into the file its last
// argument names (or, when the environment's DASKEL_LAUNCH_RECORD names a
// file, into that one: a command line the program makes itself, such as a
// folder browser's, ends with no file name), and ends. Without arguments it shows one window, in the
// show state it was started with, until the window is closed.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WriteArguments()
{
    const char* record = std::getenv("DASKEL_LAUNCH_RECORD");
    FILE* out = std::fopen(record != nullptr ? record : __argv[__argc - 1], "w");
    if (out == nullptr)
        return 1;
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::fprintf(out, "%s\n", path);
    for (int i = 1; i < __argc; ++i)
        std::fprintf(out, "%s\n", __argv[i]);
    std::fprintf(out, "end\n");
    return std::fclose(out) == 0 ? 0 : 1;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    if (__argc > 1)
        return WriteArguments();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "DaskelLaunchTarget";
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    if (RegisterClassA(&windowClass) == 0)
        return 1;
    HWND window =
        CreateWindowA("DaskelLaunchTarget", "Launch Target", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, 320, 200, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return 1;
    ShowWindow(window, show);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
