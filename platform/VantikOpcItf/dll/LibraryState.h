#pragma once
// What the library keeps between calls: the groups added with their
// callbacks, the scripted answers and the record of calls, shared by the
// entry points and the test hook under one mutex.

#include "platform/VantikOpcItf/VantikOpcItf.h"

#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace vantikopc {

struct GroupCallbacks {
    VtkOpcDataChangeCallback onDataChange = nullptr;
    VtkOpcReadCompleteCallback onReadComplete = nullptr;
    VtkOpcWriteCompleteCallback onWriteComplete = nullptr;
};

struct AddGroupAnswer {
    HRESULT result;
    int32_t serverGroup;
};

struct LibraryState {
    std::mutex lock;
    std::map<void*, GroupCallbacks> groups;
    std::deque<AddGroupAnswer> addGroupAnswers;
    int32_t nextServerGroup = 1;
    HRESULT refreshResult = S_OK;
    std::vector<VtkOpcTestCall> calls;
};

LibraryState& State();

} // namespace vantikopc
