#include "MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 0x80 ? char(c) : '?';
    return narrow;
}

} // namespace

MessageBoxRecorder::MessageBoxRecorder(std::deque<int> answers) : Answers(std::move(answers))
{
    SetMessageBoxTestHook([this](const TMessageBoxCall& call) {
        Recorded.push_back(call);
        if (Answers.empty())
            return IDOK;
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    InstallUnexpectedMessageBoxHook();
}

void InstallUnexpectedMessageBoxHook()
{
    SetMessageBoxTestHook([](const TMessageBoxCall& call) {
        ADD_FAILURE() << "unexpected message box \"" << Narrow(call.Caption) << "\": "
                      << Narrow(call.Text);
        return IDCANCEL;
    });
}
