#include "FailureReportRecorder.h"

namespace {

// The reporter is a plain function; it records into the live recorder.
FailureReportRecorder* Current = nullptr;

} // namespace

FailureReportRecorder::FailureReportRecorder()
    : Previous(owl::SetUnhandledExceptionReporter(&Record))
{
    Current = this;
}

FailureReportRecorder::~FailureReportRecorder()
{
    Current = nullptr;
    owl::SetUnhandledExceptionReporter(Previous);
}

void FailureReportRecorder::Record(const char* text) { Current->Recorded.push_back(text); }
