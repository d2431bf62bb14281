#include "app/ConMainWindow.h"

#include "foundation/streams/FileHeader.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/Help.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ModulePath.h"

TConMainWindow* MainWindow = nullptr;

const char* const MainFrameClassName = "TolvinMMIConfigurator";

namespace {

const char* const HelpFileName = "DaskelHelp.chm";

} // namespace

TConMainWindow::TConMainWindow(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &TConMainWindow::WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = MainFrameClassName;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    RegisterClassA(&windowClass);
    Handle = CreateWindowExA(0, MainFrameClassName, ApplicationName(), WS_OVERLAPPEDWINDOW,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                             nullptr, instance, this);
    MainWindow = this;
    SetMainFrameHandle(Handle);
    HelpFilePath = FolderOfPath(ModuleFileNameA(instance)) + "\\" + HelpFileName;
}

TConMainWindow::~TConMainWindow()
{
    if (MainWindow == this) {
        MainWindow = nullptr;
        SetMainFrameHandle(nullptr);
    }
    if (Handle != nullptr)
        DestroyWindow(Handle);
}

LRESULT CALLBACK TConMainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* frame = reinterpret_cast<TConMainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (frame != nullptr && message == WM_OLDER_PROJECT) {
        frame->OlderProject = true;
        return 0;
    }
    if (message == WM_NCDESTROY && frame != nullptr) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        frame->Handle = nullptr;
        if (MainFrameHandle() == window)
            SetMainFrameHandle(nullptr);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
