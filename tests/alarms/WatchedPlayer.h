#pragma once
// An alarm sound's player that tells when it is deleted.

#include "alarms/AlarmSound.h"

namespace testing_support {

class WatchedPlayer : public TAlarmSoundPlayer {
  public:
    explicit WatchedPlayer(bool& deleted) : Deleted(deleted) {}
    ~WatchedPlayer() override { Deleted = true; }
    WatchedPlayer(const WatchedPlayer&) = delete;
    WatchedPlayer& operator=(const WatchedPlayer&) = delete;

  private:
    bool& Deleted;
};

} // namespace testing_support
