#pragma once
// Records the balloon tips a test causes instead of showing them.

#include "platform/XBalloonMsg/XBalloonMsg.h"

#include <string>
#include <vector>

class BalloonRecorder {
  public:
    BalloonRecorder();
    // Real balloons are shown again.
    ~BalloonRecorder();
    BalloonRecorder(const BalloonRecorder&) = delete;
    BalloonRecorder& operator=(const BalloonRecorder&) = delete;

    const std::vector<TBalloonCall>& Calls() const { return Recorded; }
    void Clear() { Recorded.clear(); }
    // The titles of the balloons, in the order they came up.
    std::vector<std::string> Titles() const;

    // Checks that exactly one balloon came up: an error balloon at the
    // control with the title and text.
    void ExpectOnlyError(HWND control, const char* title, const char* text) const;

  private:
    std::vector<TBalloonCall> Recorded;
};
