// The library's entry points (ordinals 12, 14 and 27). No server stands
// behind them: a group is "added" by keeping its callbacks, which the test
// hook fires; the answers are the scripted ones, else success.

#include "platform/VantikOpcItf/dll/LibraryState.h"

#include <cwchar>

namespace vantikopc {

// Answers the three ordinals from a single LibraryState, created on the first call of State() and
// shared by the entry points here. Each of them locks that state, settles its answer and appends a
// record of the call before returning. Adding a group also files its callbacks under the client
// group handle, which is the key a delivery later looks them up by.
LibraryState& State()
{
    static LibraryState state;
    return state;
}

} // namespace vantikopc

using vantikopc::State;

namespace {

// Zeroes the record, so fields an ordinal doesn't use read as 0; only serverGroup starts at -1,
// since a release has no group handle.
VtkOpcTestCall NewCall(int ordinal, HRESULT result)
{
    VtkOpcTestCall call = {};
    call.ordinal = ordinal;
    call.serverGroup = -1;
    call.result = result;
    return call;
}

} // namespace

HRESULT VtkOpcReleaseServer(int32_t serverHandle)
{
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    VtkOpcTestCall call = NewCall(12, S_OK);
    call.serverHandle = serverHandle;
    state.calls.push_back(call);
    return S_OK;
}

HRESULT VtkOpcAddGroup(int32_t serverHandle, const wchar_t* name, int32_t active, DWORD updateRate,
                       void* clientGroup, const LONG*, const float*, DWORD,
                       VtkOpcDataChangeCallback onDataChange,
                       VtkOpcReadCompleteCallback onReadComplete,
                       VtkOpcWriteCompleteCallback onWriteComplete, void*, int32_t* serverGroup,
                       DWORD* revisedRate)
{
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    vantikopc::AddGroupAnswer answer{S_OK, -1};
    // A scripted answer is used up by one call and doesn't advance the counter: after one scripted
    // call, the next unscripted one still gets handle 1.
    if (!state.addGroupAnswers.empty()) {
        answer = state.addGroupAnswers.front();
        state.addGroupAnswers.pop_front();
    } else {
        answer.serverGroup = state.nextServerGroup++;
    }
    // The handle decides here, not the result: a scripted failure with handle 5 still writes 5 and
    // keeps the callbacks. Adding the same clientGroup again replaces its earlier callbacks.
    if (answer.serverGroup != -1) {
        if (serverGroup != nullptr)
            *serverGroup = answer.serverGroup;
        state.groups[clientGroup] = {onDataChange, onReadComplete, onWriteComplete};
    }
    if (revisedRate != nullptr && answer.result >= 0)
        *revisedRate = updateRate;

    VtkOpcTestCall call = NewCall(14, answer.result);
    call.serverHandle = serverHandle;
    if (name != nullptr) {
        // wcsncpy writes no terminator when the name has 63 characters or more, hence the explicit
        // one.
        std::wcsncpy(call.groupName, name, 63);
        call.groupName[63] = L'\0';
    }
    call.active = active;
    call.updateRate = updateRate;
    call.clientGroup = clientGroup;
    call.serverGroup = answer.serverGroup;
    state.calls.push_back(call);
    return answer.result;
}

HRESULT VtkOpcRefreshGroup(int32_t serverGroup, int32_t source, DWORD transactionId,
                           DWORD* cancelId)
{
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (cancelId != nullptr)
        *cancelId = transactionId;
    VtkOpcTestCall call = NewCall(27, state.refreshResult);
    call.serverGroup = serverGroup;
    call.source = source;
    call.transactionId = transactionId;
    state.calls.push_back(call);
    return state.refreshResult;
}
