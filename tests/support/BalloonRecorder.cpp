#include "BalloonRecorder.h"

BalloonRecorder::BalloonRecorder()
{
    SetBalloonTestHook([this](const TBalloonCall& call) { Recorded.push_back(call); });
}

BalloonRecorder::~BalloonRecorder() { SetBalloonTestHook({}); }
