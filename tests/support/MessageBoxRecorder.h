#pragma once
// Records the message boxes a test causes and answers them, so no test ever
// waits on a modal box.

#include "foundation/ui/MessageBox.h"

#include <deque>
#include <functional>
#include <vector>

class MessageBoxRecorder {
  public:
    using TWhileShown = std::function<void(const TMessageBoxCall&)>;

    // Answers each box with the next queued answer, IDOK when none is left;
    // the action runs for each box where the box would be up, before it is
    // answered.
    explicit MessageBoxRecorder(std::deque<int> answers = {}, TWhileShown whileShown = {});
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<TMessageBoxCall>& Calls() const { return Recorded; }

  private:
    std::deque<int> Answers;
    TWhileShown WhileShown;
    std::vector<TMessageBoxCall> Recorded;
};

// The hook every test program starts with, and that a recorder puts back
// when it ends: a box nobody expected is reported as a test failure and
// answered IDCANCEL.
void InstallUnexpectedMessageBoxHook();
// Makes the hook the one for boxes nobody expected, from now on, and installs
// it: a program that runs no test cases (a bench) reports such boxes its own
// way.
void SetUnexpectedMessageBoxHook(TMessageBoxTestHook hook);
