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

void ExpectOneHelpRequest(const HtmlHelpRecorder& help, const std::string& file, UINT command,
                          DWORD_PTR data)
{
    ASSERT_EQ(help.Calls().size(), 1u);
    const THtmlHelpCall& call = help.Calls()[0];
    EXPECT_EQ(call.Caller, GetDesktopWindow());
    EXPECT_EQ(call.File, file);
    EXPECT_EQ(call.Command, command);
    EXPECT_EQ(call.Data, data);
}

void InstallUnexpectedHtmlHelpHook()
{
    SetHtmlHelpTestHook([](const THtmlHelpCall& call) {
        ADD_FAILURE() << "unexpected help request " << call.Command << " for \"" << call.File
                      << "\"";
        return HWND(nullptr);
    });
}
