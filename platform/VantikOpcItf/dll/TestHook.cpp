// The test hook: scripted answers, the record of calls, and deliveries to a
// group's callbacks on threads of the library's own.

#include "platform/VantikOpcItf/dll/LibraryState.h"

#include <memory>

using vantikopc::State;

namespace {

// A delivery with copies of its arrays, owned by the thread that fires it.
struct QueuedDelivery {
    int callback = VtkOpcDataChange;
    void* clientGroup = nullptr;
    DWORD transactionId = 0;
    HRESULT masterQuality = S_OK;
    HRESULT masterError = S_OK;
    DWORD count = 0;
    int repeat = 1;
    // A copy of the group's callbacks, so firing needs neither the state's lock nor the map entry.
    vantikopc::GroupCallbacks callbacks;
    std::vector<DWORD> clientItems;
    std::vector<VARIANT> values;
    std::vector<WORD> qualities;
    std::vector<FILETIME> timeStamps;
    std::vector<HRESULT> results;
    // Whether the caller gave each array; where false, the callback receives a null pointer.
    bool hasClientItems = false, hasValues = false, hasQualities = false;
    bool hasTimeStamps = false, hasResults = false;

    // The vector frees only the VARIANT structures; VariantClear releases what they own, such as
    // strings.
    ~QueuedDelivery()
    {
        for (VARIANT& value : values)
            VariantClear(&value);
    }
};

// Copies count elements and answers whether there was an array at all; a null source leaves the
// target empty.
template <class T>
bool CopyArray(const T* source, DWORD count, std::vector<T>& target)
{
    if (source == nullptr)
        return false;
    target.assign(source, source + count);
    return true;
}

template <class T>
const T* ArrayOf(bool present, const std::vector<T>& values)
{
    return present ? values.data() : nullptr;
}

DWORD WINAPI Fire(void* parameter)
{
    // Takes over the delivery from VtkOpcTestStartDelivery. It is freed when this function
    // returns, so the arrays stay valid through the last repeat and no longer.
    std::unique_ptr<QueuedDelivery> delivery(static_cast<QueuedDelivery*>(parameter));
    const QueuedDelivery& d = *delivery;
    const DWORD* items = ArrayOf(d.hasClientItems, d.clientItems);
    const VARIANT* values = ArrayOf(d.hasValues, d.values);
    const WORD* qualities = ArrayOf(d.hasQualities, d.qualities);
    const FILETIME* stamps = ArrayOf(d.hasTimeStamps, d.timeStamps);
    const HRESULT* results = ArrayOf(d.hasResults, d.results);
    // The repeats run one after another on this thread and pass the same array pointers each time.
    for (int i = 0; i < d.repeat; ++i) {
        switch (d.callback) {
            case VtkOpcReadComplete:
                if (d.callbacks.onReadComplete != nullptr)
                    d.callbacks.onReadComplete(d.transactionId, d.clientGroup, d.masterQuality,
                                               d.masterError, d.count, items, values, qualities,
                                               stamps, results);
                break;
            case VtkOpcWriteComplete:
                if (d.callbacks.onWriteComplete != nullptr)
                    d.callbacks.onWriteComplete(d.transactionId, d.clientGroup, d.masterError,
                                                d.count, items, results);
                break;
            // Any other callback number also fires data change.
            default:
                if (d.callbacks.onDataChange != nullptr)
                    d.callbacks.onDataChange(d.transactionId, d.clientGroup, d.masterQuality,
                                             d.masterError, d.count, items, values, qualities,
                                             stamps, results);
                break;
        }
    }
    return 0;
}

// The threads of the deliveries started and not yet waited for.
std::mutex threadsLock;
// Owns the handles until VtkOpcTestWaitDeliveries closes them. threadsLock is separate from the
// state's lock, and the two are never held together here.
std::vector<HANDLE> threads;

} // namespace

// The wait comes before the lock because a running callback may call an ordinal, which needs that
// same lock; waiting while holding it would deadlock.
void VtkOpcTestReset()
{
    VtkOpcTestWaitDeliveries();
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.groups.clear();
    state.addGroupAnswers.clear();
    state.nextServerGroup = 1;
    state.refreshResult = S_OK;
    state.calls.clear();
}

void VtkOpcTestQueueAddGroup(HRESULT result, int32_t serverGroup)
{
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.addGroupAnswers.push_back({result, serverGroup});
}

void VtkOpcTestSetRefreshResult(HRESULT result)
{
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.refreshResult = result;
}

int VtkOpcTestCallCount()
{
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    return static_cast<int>(state.calls.size());
}

int VtkOpcTestGetCall(int index, VtkOpcTestCall* call)
{
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (call == nullptr || index < 0 || static_cast<std::size_t>(index) >= state.calls.size())
        return 0;
    *call = state.calls[static_cast<std::size_t>(index)];
    return 1;
}

// Looks up the group, copies the whole delivery and hands it to a new thread. The count applies to
// each array given, so each must hold at least that many elements.
int VtkOpcTestStartDelivery(const VtkOpcTestDelivery* delivery, DWORD* threadId)
{
    if (delivery == nullptr)
        return 0;
    auto queued = std::make_unique<QueuedDelivery>();
    {
        auto& state = State();
        std::lock_guard<std::mutex> hold(state.lock);
        const auto group = state.groups.find(delivery->clientGroup);
        if (group == state.groups.end())
            return 0;
        // Copied under the lock, which is then released: a callback can call back into the
        // library, and a later reset or re-add doesn't change this delivery.
        queued->callbacks = group->second;
    }
    QueuedDelivery& q = *queued;
    q.callback = delivery->callback;
    q.clientGroup = delivery->clientGroup;
    q.transactionId = delivery->transactionId;
    q.masterQuality = delivery->masterQuality;
    q.masterError = delivery->masterError;
    q.count = delivery->count;
    // Zero and negative repeats become 1; 3 stays 3.
    q.repeat = delivery->repeat > 1 ? delivery->repeat : 1;
    q.hasClientItems = CopyArray(delivery->clientItems, q.count, q.clientItems);
    q.hasQualities = CopyArray(delivery->qualities, q.count, q.qualities);
    q.hasTimeStamps = CopyArray(delivery->timeStamps, q.count, q.timeStamps);
    q.hasResults = CopyArray(delivery->results, q.count, q.results);
    // VARIANTs can't go through CopyArray: a plain assignment would share a string's pointer with
    // the caller, and both sides would free it.
    if (delivery->values != nullptr) {
        q.hasValues = true;
        q.values.resize(q.count);
        for (DWORD i = 0; i < q.count; ++i) {
            // VariantCopy clears its destination first, so the destination must already be a valid
            // VARIANT.
            VariantInit(&q.values[i]);
            // VariantCopy only reads its source; its declaration lacks the const.
            VariantCopy(&q.values[i], const_cast<VARIANT*>(&delivery->values[i]));
        }
    }

    DWORD id = 0;
    // On failure the unique_ptr still owns the delivery and frees it on return.
    HANDLE thread = CreateThread(nullptr, 0, Fire, queued.get(), 0, &id);
    if (thread == nullptr)
        return 0;
    // The thread owns the delivery from here and may already have deleted it, so neither q nor the
    // pointer may be used below.
    queued.release();
    // Written after the thread has started, so a callback may run before the caller sees the id.
    if (threadId != nullptr)
        *threadId = id;
    std::lock_guard<std::mutex> hold(threadsLock);
    threads.push_back(thread);
    return 1;
}

// Taking the list by swap lets other threads start deliveries during the wait; those are left for
// the next call. A callback must not call this, as it could wait for its own thread forever.
void VtkOpcTestWaitDeliveries()
{
    std::vector<HANDLE> started;
    {
        std::lock_guard<std::mutex> hold(threadsLock);
        started.swap(threads);
    }
    for (HANDLE thread : started) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}
