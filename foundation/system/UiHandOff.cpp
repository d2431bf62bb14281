/*
 * Keeps work in a locked list until the window message posted for it arrives. Message and object
 * together are the key that finds it again.
 */
#include "foundation/system/UiHandOff.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct THandOff {
    UINT Message;
    LPARAM Object;
    std::function<void()> Work;
};

std::mutex HandOffLock;
std::vector<THandOff> HandOffs;

} // namespace

void QueueHandOff(UINT message, LPARAM object, std::function<void()> work)
{
    const std::lock_guard lock(HandOffLock);
    HandOffs.push_back({message, object, std::move(work)});
}

bool TakeHandOff(UINT message, LPARAM object, std::function<void()>* work)
{
    const std::lock_guard lock(HandOffLock);
    // Among entries with equal keys the one queued first is taken.
    const auto found = std::find_if(HandOffs.begin(), HandOffs.end(), [&](const THandOff& h) {
        return h.Message == message && h.Object == object;
    });
    if (found == HandOffs.end())
        return false;
    if (work != nullptr)
        *work = std::move(found->Work);
    HandOffs.erase(found);
    return true;
}

bool PostHandOff(HWND window, UINT message, WPARAM wParam, LPARAM object,
                 std::function<void()> work)
{
    // Queued before posting, because the window's thread may handle the message before
    // PostMessageW returns.
    QueueHandOff(message, object, std::move(work));
    if (window != nullptr && PostMessageW(window, message, wParam, object) != 0)
        return true;
    TakeHandOff(message, object);
    return false;
}

void RunHandOff(UINT message, LPARAM object)
{
    std::function<void()> work;
    // The lock is free again here, so the work may queue hand-offs itself.
    if (TakeHandOff(message, object, &work) && work)
        work();
}
