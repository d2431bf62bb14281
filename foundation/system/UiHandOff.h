#pragma once
// Objects that a thread of the program hands to a window of the
// user-interface thread by sending it a message with the object's address
// in lParam. Any process can send any window such a message, so the sender
// queues the object for that message first and the receiver acts only on
// an object it can take off the queue; each queued object is taken once.

#include <windows.h>

#include <functional>

// Queues the object for the message, with work the receiver runs for it on
// its own thread (may be empty).
void QueueHandOff(UINT message, LPARAM object, std::function<void()> work = {});

// True when the object was queued for the message; it is then taken off the
// queue and work (when given) receives what was queued with it.
bool TakeHandOff(UINT message, LPARAM object, std::function<void()>* work = nullptr);

// Queues the object with its work and posts the message with it to the
// window; when the message cannot be posted (no window, a full queue) the
// object is taken back at once, so that its work, and what the work holds,
// is dropped. False then.
bool PostHandOff(HWND window, UINT message, WPARAM wParam, LPARAM object,
                 std::function<void()> work);

// The receiver's side: runs the work queued with the object for the
// message, which is then dropped; nothing for an object not queued.
void RunHandOff(UINT message, LPARAM object);
