#pragma once
// Records the balloon tips a test causes instead of showing them.

#include "platform/XBalloonMsg/XBalloonMsg.h"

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

  private:
    std::vector<TBalloonCall> Recorded;
};
