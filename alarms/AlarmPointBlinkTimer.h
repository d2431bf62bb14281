#pragma once
// The run time's flashing of graphics whose Alarm Point attribute is
// flashing: one window-less timer whose every tick walks the alarm-point
// database and hides or shows, in turn, each graphic linked to a point. A
// tick stops the timer while no point has linked graphics. Only the run
// time starts it.

#include <windows.h>

class TAlarmPoint;
class TGraphic;

class AlarmPointBlinkTimer {
  public:
    // The identifier asked of SetTimer; without a window the system gives
    // its own.
    static constexpr UINT_PTR RequestedTimerId = 98765;

    AlarmPointBlinkTimer() = default;
    // Kills the timer when it still runs.
    ~AlarmPointBlinkTimer();
    AlarmPointBlinkTimer(const AlarmPointBlinkTimer&) = delete;
    AlarmPointBlinkTimer& operator=(const AlarmPointBlinkTimer&) = delete;

    // The tick interval in milliseconds and the tick function; null ticks
    // the program's timer (OnBlinkTimer).
    void Configure(UINT interval, TIMERPROC callback);
    // Sets the timer unless it runs.
    void Start();
    // Kills the timer when it runs.
    void Stop();
    bool IsActive() const { return active != 0; }
    UINT_PTR GetTimerId() const { return timerId; }
    UINT GetInterval() const { return interval; }
    TIMERPROC GetCallback() const { return callback; }

    // One tick: until some point has linked graphics, a tick that finds none
    // stops the timer; otherwise every point's graphics take the blink phase,
    // which is then inverted. Answers the phase the next tick applies.
    int Tick();
    int GetBlinkPhase() const { return blinkPhase; }
    // Applies *phase to the graphics of every point of the database.
    void ApplyBlinkPhase(int* phase);

  private:
    // Shows or hides the point's graphics; a call nested in another (from a
    // graphic's redraw) only inverts *phase.
    void BlinkAlarmPointGraphics(TAlarmPoint* point, int* phase);
    static void ApplyPhase(TGraphic* graphic, int phase);
    static bool AnyPointHasLinkedGraphics();

    UINT_PTR timerId = 0;
    UINT interval = 0;
    int active = 0;
    TIMERPROC callback = nullptr;
    int blinkPhase = 1;
    int graphicsKnown = 0;
    // 1 while free.
    int reentryGuard = 1;
};

// The program's blink timer.
AlarmPointBlinkTimer& ProgramBlinkTimer();
// The default tick: ticks the program's timer; the arguments are not used.
void CALLBACK OnBlinkTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
