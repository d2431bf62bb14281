// DaskelRun.basic.exe, the stand-in for the runtime program (see
// ../DaskelRun.h for the hand-off, the log and the script). It records the
// block's text, each open command and its command line, and starts
// minimised or answers late as the script says; it plays no project.

#include "platform/DaskelRun/DaskelRun.h"

#include "platform/StandInLog.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Plays the runtime's side of the hand-off on a single thread. WinMain reads the script once,
// before the window exists: the minimised flag goes to ShowWindow, and the delay reaches the
// window procedure through the global AnswerLateMs. From then on the message loop drives
// everything, and what arrives is written to the log through RunLog.
struct TRunScript {
    bool Minimised = false;
    DWORD LateMs = 0;
};

// A missing variable, an unreadable file or an unknown word all leave the defaults: a normal
// window and no delay.
TRunScript ReadRunScript()
{
    TRunScript script;
    const std::string path = stand_in::Environment(daskel_run::ScriptVariable);
    FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return script;
    char word[16] = "";
    unsigned long value = 0;
    // "late 1500" yields two fields and a delay of 1500 ms; "late" alone yields one field, so the
    // delay stays 0. The width 15 leaves room for the terminator in word.
    const int fields = std::fscanf(file, "%15s %lu", word, &value);
    std::fclose(file);
    if (fields >= 1 && std::strcmp(word, "minimised") == 0)
        script.Minimised = true;
    else if (fields == 2 && std::strcmp(word, "late") == 0)
        script.LateMs = value;
    return script;
}

void RunLog(const std::string& line) { stand_in::Log(daskel_run::LogVariable, line); }

void ReadBlock()
{
    const HANDLE block = OpenFileMappingA(FILE_MAP_READ, FALSE, daskel_run::BlockName);
    if (block == nullptr) {
        RunLog("no block " + std::to_string(GetLastError()));
        return;
    }
    const auto* text = static_cast<const char*>(
        MapViewOfFile(block, FILE_MAP_READ, 0, 0, daskel_run::BlockSize));
    if (text != nullptr) {
        // The length is bounded by the view, so a text that fills the block without a terminator
        // is not read past its end.
        RunLog("block " + std::string(text, strnlen(text, daskel_run::BlockSize)));
        UnmapViewOfFile(text);
    }
    CloseHandle(block);
}

// Milliseconds to wait before answering ReadBlockMessage; 0 answers at once. WinMain sets it
// before creating the window.
DWORD AnswerLateMs = 0;

LRESULT CALLBACK RuntimeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case daskel_run::ReadBlockMessage:
            ReadBlock();
            // The block is already logged at this point. The sleep holds the window's only thread,
            // so a sender waiting in SendMessage stays blocked and later messages wait too.
            if (AnswerLateMs != 0)
                Sleep(AnswerLateMs);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == daskel_run::OpenProjectCommand)
                RunLog("command 24332");
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    const TRunScript script = ReadRunScript();
    AnswerLateMs = script.LateMs;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = RuntimeWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = daskel_run::WindowClass;
    if (RegisterClassA(&windowClass) == 0)
        return 1;
    const HWND window = CreateWindowA(daskel_run::WindowClass, "DaskelRun", WS_OVERLAPPEDWINDOW,
                                      40, 40, 320, 200, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return 1;
    ShowWindow(window, script.Minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
    RunLog(std::string("started ") + GetCommandLineA());
    MSG message;
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; the comparison ends the loop on both.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
