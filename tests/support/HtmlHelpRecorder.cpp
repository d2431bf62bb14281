/*
 * Puts in a help hook that notes each request and returns the window set by AnswerWith; a
 * recorder's end installs the failing hook, not whichever hook was there before.
 */
#include "HtmlHelpRecorder.h"

#include <gtest/gtest.h>

HtmlHelpRecorder::HtmlHelpRecorder()
{
    SetHtmlHelpTestHook([this](const THtmlHelpCall& call) {
        Recorded.push_back(call);
        return Answer;
    });
}

HtmlHelpRecorder::~HtmlHelpRecorder() { InstallUnexpectedHtmlHelpHook(); }

void InstallUnexpectedHtmlHelpHook()
{
    SetHtmlHelpTestHook([](const THtmlHelpCall& call) {
        ADD_FAILURE() << "unexpected help request " << call.Command << " for \"" << call.File
                      << "\"";
        return HWND(nullptr);
    });
}
