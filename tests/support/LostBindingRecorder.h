#pragma once
// Takes the place of the notice of graphics that lost an alarm-point
// binding for the life of the guard and records the graphics it is told,
// in order; then puts back the notice set before.

#include "alarms/LostBindingNotice.h"

#include <vector>

namespace testing_support {

class LostBindingRecorder {
  public:
    LostBindingRecorder() : Previous(SetLostBindingNotice(&Record)) { Noted().clear(); }
    ~LostBindingRecorder() { SetLostBindingNotice(Previous); }
    LostBindingRecorder(const LostBindingRecorder&) = delete;
    LostBindingRecorder& operator=(const LostBindingRecorder&) = delete;

    const std::vector<TGraphic*>& Graphics() const { return Noted(); }

  private:
    static std::vector<TGraphic*>& Noted()
    {
        static std::vector<TGraphic*> noted;
        return noted;
    }
    static void Record(TGraphic& graphic) { Noted().push_back(&graphic); }

    TLostBindingNotice Previous;
};

} // namespace testing_support
