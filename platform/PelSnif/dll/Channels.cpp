// The trace channels (ordinals 106, 107, 110 and 112) and the test hook that
// reads their journals. Channels are never forgotten while the process runs
// (until the hook resets them), so a closed channel's journal stays
// readable; the handle is the channel's place in the list plus one.

#include "platform/PelSnif/PelSnif.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Records trace calls in memory, one journal per channel, so that a test can read back what was
// called and in which order. All calls share the one Library that State() returns and hold its
// lock from the lookup to the last access. Opening appends a channel; marking, writing and closing
// look it up with FindOpen and so fail once it is closed, whereas the test hook uses Find and
// reads closed channels too.
struct Entry {
    int ordinal;
    std::string text;
};

struct Channel {
    std::string name;
    bool open = true;
    std::vector<Entry> journal;
};

struct Library {
    std::mutex lock;
    std::vector<Channel> channels;
};

Library& State()
{
    static Library library;
    return library;
}

// The channel of the handle, or null; the caller holds the lock.
Channel* Find(Library& library, int32_t handle)
{
    // Refuses zero and negative handles before the cast, which would turn a negative one into a
    // huge index. The pointer returned leads into the vector, so it holds only until the next open
    // or reset.
    if (handle < 1 || static_cast<std::size_t>(handle) > library.channels.size())
        return nullptr;
    return &library.channels[static_cast<std::size_t>(handle) - 1];
}

Channel* FindOpen(Library& library, int32_t handle)
{
    Channel* channel = Find(library, handle);
    return channel != nullptr && channel->open ? channel : nullptr;
}

} // namespace

int PelSnifOpenChannel(int32_t* handle, const char* name)
{
    if (handle == nullptr || name == nullptr)
        return 0;
    Library& library = State();
    std::lock_guard<std::mutex> hold(library.lock);
    // The reference stays good to the end of the call because nothing else can grow the list under
    // the lock.
    Channel& channel = library.channels.emplace_back();
    channel.name = name;
    channel.journal.push_back({106, name});
    *handle = static_cast<int32_t>(library.channels.size());
    return 1;
}

int PelSnifCloseChannel(int32_t* handle, const char* name)
{
    if (handle == nullptr || name == nullptr)
        return 0;
    Library& library = State();
    std::lock_guard<std::mutex> hold(library.lock);
    Channel* channel = FindOpen(library, *handle);
    // Compares the characters, not the pointers, so the caller may pass another copy of the name.
    if (channel == nullptr || channel->name != name)
        return 0;
    channel->journal.push_back({107, name});
    channel->open = false;
    *handle = 0;
    return 1;
}

int PelSnifMarkChannel(int32_t handle)
{
    Library& library = State();
    std::lock_guard<std::mutex> hold(library.lock);
    Channel* channel = FindOpen(library, handle);
    if (channel == nullptr)
        return 0;
    channel->journal.push_back({110, std::string()});
    return 1;
}

int PelSnifWriteLine(int32_t handle, const char* text)
{
    if (text == nullptr)
        return 0;
    Library& library = State();
    std::lock_guard<std::mutex> hold(library.lock);
    Channel* channel = FindOpen(library, handle);
    if (channel == nullptr)
        return 0;
    channel->journal.push_back({112, text});
    return 1;
}

void PelSnifTestReset()
{
    Library& library = State();
    std::lock_guard<std::mutex> hold(library.lock);
    // Handles given out earlier become unknown, and name different channels once enough new ones
    // are opened.
    library.channels.clear();
}

int PelSnifTestEntryCount(int32_t handle)
{
    Library& library = State();
    std::lock_guard<std::mutex> hold(library.lock);
    const Channel* channel = Find(library, handle);
    return channel != nullptr ? static_cast<int>(channel->journal.size()) : -1;
}

int PelSnifTestGetEntry(int32_t handle, int index, int* ordinal, char* text, int size)
{
    Library& library = State();
    std::lock_guard<std::mutex> hold(library.lock);
    const Channel* channel = Find(library, handle);
    if (channel == nullptr || index < 0
        || static_cast<std::size_t>(index) >= channel->journal.size())
        return -1;
    const Entry& entry = channel->journal[static_cast<std::size_t>(index)];
    if (ordinal != nullptr)
        *ordinal = entry.ordinal;
    if (text != nullptr && size >= 1) {
        // A text of 5 characters with size 4 keeps 3 and the NUL; the answer is still 5, which
        // tells the caller that it was cut.
        const std::size_t kept =
            entry.text.size() < static_cast<std::size_t>(size) ? entry.text.size() : size - 1;
        std::memcpy(text, entry.text.data(), kept);
        text[kept] = '\0';
    }
    return static_cast<int>(entry.text.size());
}
