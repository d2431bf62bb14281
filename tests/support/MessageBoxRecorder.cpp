/*
 * Replaces message boxes with a hook that records and answers them. A recorder installs its own
 * hook while it lives, and its destructor installs the one for unexpected boxes.
 */
#include "MessageBoxRecorder.h"
#include "NarrowText.h"

#include <gtest/gtest.h>

using testing_support::Narrow;

MessageBoxRecorder::MessageBoxRecorder(std::deque<int> answers, TWhileShown whileShown)
    : Answers(std::move(answers)), WhileShown(std::move(whileShown))
{
    // The hook captures this object, so it must be replaced before the members are destroyed.
    SetMessageBoxTestHook([this](const TMessageBoxCall& call) {
        Recorded.push_back(call);
        // Runs before the answer is taken from the queue.
        if (WhileShown)
            WhileShown(call);
        if (Answers.empty())
            return IDOK;
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder() { InstallUnexpectedMessageBoxHook(); }

namespace {

TMessageBoxTestHook UnexpectedBoxHook = [](const TMessageBoxCall& call) {
    ADD_FAILURE() << "unexpected message box \"" << Narrow(call.Caption)
                  << "\": " << Narrow(call.Text);
    return IDCANCEL;
};

} // namespace

void InstallUnexpectedMessageBoxHook() { SetMessageBoxTestHook(UnexpectedBoxHook); }

void SetUnexpectedMessageBoxHook(TMessageBoxTestHook hook)
{
    // Stored as well as installed, so recorders ending later put this hook back.
    UnexpectedBoxHook = std::move(hook);
    InstallUnexpectedMessageBoxHook();
}
