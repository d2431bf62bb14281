#pragma once
// The timing of a GIF's animation: how long a frame stays on screen, and the
// clock through which the animation thread waits. Every wait of the thread
// also ends at once when its stop event is set, so a stop never waits out a
// frame.

#include <windows.h>

// GDI+ needs the COM property types that the lean Windows header leaves out.
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>
#include <vector>

class TGraphic;

// Milliseconds that the frame stays on screen: its delay in hundredths of a
// second times 10. Delays under 40 ms, and frames without a delay (no
// delay property, or fewer delays than frames), take 100 ms.
DWORD GifFrameDelay(const std::vector<std::uint32_t>& delays, std::uint32_t frame);

// The animation thread's clock. The program waits on the system's; tests
// give the thread one that they step.
class TGifClock {
  public:
    virtual ~TGifClock() = default;
    // Waits the milliseconds, or until the stop event is set; true when the
    // stop event ended the wait.
    virtual bool WaitOrStop(HANDLE stopEvent, DWORD milliseconds) = 0;
};

// The clock of the system: a wait on the stop event with a time-out.
TGifClock& SystemGifClock();

// The picture's own Width x Height pixels of the image into its bounds on
// the device context, alpha scaled by its opacity: a resized picture is cut
// or padded, not scaled. Nothing for a null image or device context.
void DrawCutTranslucent(HDC dc, Gdiplus::GpImage* image, const TGraphic& picture);
