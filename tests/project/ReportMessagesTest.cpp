// The pause after each graphic of the dynamic-attribute report and of the
// project export serves the run's progress box only when 50 ms of work
// have passed since it last did; the pause after a window always serves it.

#include "project/ReportMessages.h"

#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/text/ReportBuffer.h"
#include "owl/LongRun.h"
#include "project/GraphicAttributeReport.h"
#include "project/ProjectExport.h"
#include "shapes/Rectangle.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

namespace {

// A window of this thread counting the messages it is served.
class CountingWindow {
  public:
    CountingWindow()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "ReportPauseCounter";
        RegisterClassA(&windowClass);
        Handle = CreateWindowA("ReportPauseCounter", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(Handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CountingWindow() { DestroyWindow(Handle); }
    CountingWindow(const CountingWindow&) = delete;
    CountingWindow& operator=(const CountingWindow&) = delete;

    void Post() const { PostMessageA(Handle, WM_APP, 0, 0); }
    int Served = 0;
    HWND Handle = nullptr;

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<CountingWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self != nullptr && message == WM_APP)
            ++self->Served;
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

class ReportPause : public testing::Test {
  protected:
    ReportPause()
    {
        gReportBuffer = std::make_unique<THugeBufferW>(4096, 2.0F);
        SetReportTickSource([this] { return Now; });
        Graphic.GetOrCreateInterface().SetOperatorAttr(new TDynAttrPopWindow);
    }
    ~ReportPause() override
    {
        SetReportTickSource({});
        gReportBuffer.reset();
    }

    ULONGLONG Now = 100000;
    TRectangle Graphic{10, 20, 40, 60, 1};
    // The report's progress box, which its long run serves.
    CountingWindow Counter;
    owl::TLongRun Run{Counter.Handle};
};

} // namespace

// A graphic with an attribute, reported or exported 0, 49 and 50 ms after
// the window's pause: only the last serves what was posted to the box
// meanwhile.
TEST_F(ReportPause, AGraphicsPauseServesTheQueueOnlyAfter50msOfWork)
{
    struct Walk {
        const char* Name;
        void (*Report)(TGraphic*, void*);
    };
    const Walk walks[] = {
        {"report", ReportGraphicDynamicAttributes},
        {"export", TProjectExport::ExportGraphic},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.Name);
        for (const ULONGLONG work : {0, 49, 50}) {
            SCOPED_TRACE(work);
            DrainPendingMessages();
            Counter.Served = 0;
            Counter.Post();
            Now += work;
            walk.Report(&Graphic, nullptr);
            EXPECT_EQ(Counter.Served, work >= 50 ? 1 : 0);
            DrainPendingMessages();
            EXPECT_EQ(Counter.Served, 1);
        }
    }
}
