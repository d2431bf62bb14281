#pragma once
// What the frame is given while a long run (the dynamic-attribute report,
// the project export) has its progress box up: a window standing for the
// main frame records each command and click it serves and whether the
// run was going on then; a message box's modal loop is run as the system
// runs it, as a box of the run.

#include "foundation/system/MainFrame.h"
#include "owl/ModalOwner.h"
#include "resources/app/MenuCommandIds.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Whether a window of this thread has the caption.
inline bool ThreadShowsCaption(const char* caption)
{
    struct TSearch {
        const char* Caption;
        bool Found;
    } search = {caption, false};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) {
            auto& found = *reinterpret_cast<TSearch*>(data);
            char text[64] = "";
            GetWindowTextA(window, text, sizeof text);
            found.Found = found.Found || std::string(text) == found.Caption;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// A shown top-level window registered as the main frame while it lives.
class WatchedFrame {
  public:
    // Whether the run is going on, asked at each command and click.
    explicit WatchedFrame(std::function<bool()> running) : Running(std::move(running))
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "ReportWatchedFrame";
        RegisterClassA(&windowClass);
        Handle = CreateWindowA("ReportWatchedFrame", "Watched frame", WS_OVERLAPPEDWINDOW, 0, 0,
                               200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(Handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ShowWindow(Handle, SW_SHOWNOACTIVATE);
        SetMainFrameHandle(Handle);
    }
    ~WatchedFrame()
    {
        SetMainFrameHandle(nullptr);
        DestroyWindow(Handle);
    }
    WatchedFrame(const WatchedFrame&) = delete;
    WatchedFrame& operator=(const WatchedFrame&) = delete;

    // File > Close Project as the menu posts it, and a click in the frame.
    void PostCloseProject() const { PostMessageA(Handle, WM_COMMAND, CM_CLOSE_PROJECT, 0); }
    void PostClick() const
    {
        PostMessageA(Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    }
    // Serves what waits in the thread's queue, as the program's loop does
    // once the run is over.
    static void ServeQueue()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }

    struct Served {
        UINT Message;
        WPARAM Param;
        bool DuringRun;
    };
    std::vector<Served> Log;
    HWND Handle = nullptr;

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<WatchedFrame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self != nullptr && (message == WM_COMMAND || message == WM_LBUTTONDOWN))
            self->Log.push_back({message, wParam, self->Running()});
        return DefWindowProcA(window, message, wParam, lParam);
    }

    std::function<bool()> Running;
};

// Nothing was served during the run; the program's loop then serves the
// Close Project, and the click, input given to the frame while the run
// held it, was dropped.
inline void ExpectCloseServedAfterTheRunAndClickDropped(WatchedFrame& frame)
{
    EXPECT_TRUE(frame.Log.empty()) << "the frame was served during the run";
    EXPECT_TRUE(IsWindowEnabled(frame.Handle));
    WatchedFrame::ServeQueue();
    ASSERT_EQ(frame.Log.size(), 1u);
    EXPECT_EQ(frame.Log[0].Message, UINT(WM_COMMAND));
    EXPECT_EQ(frame.Log[0].Param, WPARAM(CM_CLOSE_PROJECT));
    EXPECT_FALSE(frame.Log[0].DuringRun);
}

// The system's modal loop of a dialog box, as a message box shown now for
// the owner it was given runs it, until the loop has taken every message
// posted before: the box ends itself at its first timer tick, which comes
// only once no posted message is left. It is a modal run of the kit, as a
// box really shown is, so that a long run it is shown in serves it. It is
// never shown.
inline void RunModalLoop(HWND owner)
{
    struct alignas(4) TTemplate {
        DLGTEMPLATE Dialog;
        WORD Menu, Class, Title;
    } box = {{WS_POPUP, 0, 0, 0, 0, 40, 20}, 0, 0, 0};
    const owl::TModalRun run(owner);
    DialogBoxIndirectParamA(
        GetModuleHandleA(nullptr), &box.Dialog, owner,
        [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
            if (message == WM_INITDIALOG)
                SetTimer(dialog, 1, 1, nullptr);
            else if (message == WM_TIMER)
                EndDialog(dialog, 0);
            return message == WM_INITDIALOG;
        },
        0);
}

} // namespace testing_support
