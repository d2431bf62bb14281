/*
 * Turns the NETAPI32 enumerations into plain vectors of names. The virtual methods each make one
 * system call, copy what they need out of the system's buffer and free it; DisplayAccounts and
 * LocalGroups repeat the page methods until the status is no longer ERROR_MORE_DATA. They reach
 * those methods through AccountDirectory(), so an installed directory serves the loops as well.
 * The position between pages lives in the loops, not in the directory, which keeps no state of its
 * own.
 */
#include "security/AccountDirectory.h"

#include <lm.h>

#include <atomic>

namespace {

const TAccountDirectory SystemDirectory;
// Not owned: an installed directory must live until another one, or null, takes its place.
std::atomic<const TAccountDirectory*> InstalledDirectory{nullptr};

// The network calls take a null server name for the local computer. The pointer is good only while
// the string passed in lives unchanged.
const wchar_t* ServerOrLocal(const std::wstring& server)
{
    return server.empty() ? nullptr : server.c_str();
}

std::wstring TextOrEmpty(const wchar_t* text) { return text != nullptr ? text : L""; }

} // namespace

bool TAccountDirectory::LanGroup(std::wstring& group) const
{
    BYTE* buffer = nullptr;
    // The level asked for, 102, fixes the structure the buffer is read as; the two must change
    // together. On failure the group keeps its old text.
    if (NetWkstaGetInfo(nullptr, 102, &buffer) != NERR_Success)
        return false;
    group = TextOrEmpty(reinterpret_cast<const WKSTA_INFO_102*>(buffer)->wki102_langroup);
    NetApiBufferFree(buffer);
    return true;
}

DWORD TAccountDirectory::DomainController(const std::wstring& domain,
                                          std::wstring& controller) const
{
    BYTE* buffer = nullptr;
    const NET_API_STATUS status = NetGetDCName(nullptr, domain.c_str(), &buffer);
    if (status == NERR_Success)
        controller = TextOrEmpty(reinterpret_cast<const wchar_t*>(buffer));
    if (buffer != nullptr)
        NetApiBufferFree(buffer);
    return status;
}

DWORD TAccountDirectory::DisplayPage(const std::wstring& server, DWORD level, DWORD index,
                                     DWORD wanted, std::vector<TDisplayEntry>& entries) const
{
    DWORD count = 0;
    void* buffer = nullptr;
    const NET_API_STATUS status = NetQueryDisplayInformation(
        ServerOrLocal(server), level, index, wanted, MAX_PREFERRED_LENGTH, &count, &buffer);
    // ERROR_MORE_DATA still delivers a filled page, so both statuses copy entries. The names are
    // copied because the buffer is freed below.
    if (status == NERR_Success || status == ERROR_MORE_DATA)
        for (DWORD i = 0; i < count; ++i) {
            if (level == GroupLevel) {
                const auto& group = static_cast<const NET_DISPLAY_GROUP*>(buffer)[i];
                entries.push_back({TextOrEmpty(group.grpi3_name), group.grpi3_next_index});
            } else {
                const auto& user = static_cast<const NET_DISPLAY_USER*>(buffer)[i];
                entries.push_back({TextOrEmpty(user.usri1_name), user.usri1_next_index});
            }
        }
    if (buffer != nullptr)
        NetApiBufferFree(buffer);
    return status;
}

DWORD TAccountDirectory::LocalGroupPage(DWORD_PTR& resume, std::vector<std::wstring>& names) const
{
    BYTE* buffer = nullptr;
    DWORD count = 0;
    DWORD total = 0;
    const NET_API_STATUS status =
        NetLocalGroupEnum(nullptr, 0, &buffer, MAX_PREFERRED_LENGTH, &count, &total, &resume);
    // Entries are appended, and resume is moved on by the system; the caller starts it at 0 and
    // passes it back unchanged.
    if (status == NERR_Success || status == ERROR_MORE_DATA)
        for (DWORD i = 0; i < count; ++i)
            if (const wchar_t* name =
                    reinterpret_cast<const LOCALGROUP_INFO_0*>(buffer)[i].lgrpi0_name)
                names.push_back(name);
    if (buffer != nullptr)
        NetApiBufferFree(buffer);
    return status;
}

const TAccountDirectory& AccountDirectory()
{
    const TAccountDirectory* directory = InstalledDirectory.load();
    return directory != nullptr ? *directory : SystemDirectory;
}

void SetAccountDirectory(const TAccountDirectory* directory)
{
    InstalledDirectory.store(directory);
}

// A page that answers more data but no entry would ask the same page again
// for ever, so it ends the names too.
std::vector<std::wstring> DisplayAccounts(const std::wstring& server, DWORD level)
{
    std::vector<std::wstring> names;
    DWORD index = 0;
    DWORD status = ERROR_MORE_DATA;
    // With 250 accounts and full pages of 100, three calls are made: two answer ERROR_MORE_DATA,
    // the third NERR_Success.
    while (status == ERROR_MORE_DATA) {
        std::vector<TAccountDirectory::TDisplayEntry> entries;
        status =
            AccountDirectory().DisplayPage(server, level, index, DisplayAccountsPerCall, entries);
        if (status != NERR_Success && status != ERROR_MORE_DATA)
            break;
        for (const TAccountDirectory::TDisplayEntry& entry : entries) {
            if (!entry.Name.empty())
                names.push_back(entry.Name);
            // An entry without a name is left out of the result but still moves the index on, so
            // the next page starts behind it.
            index = entry.NextIndex;
        }
        if (entries.empty())
            break;
    }
    return names;
}

std::vector<std::wstring> LocalGroups()
{
    std::vector<std::wstring> names;
    DWORD_PTR resume = 0;
    DWORD status = ERROR_MORE_DATA;
    while (status == ERROR_MORE_DATA) {
        const std::size_t before = names.size();
        status = AccountDirectory().LocalGroupPage(resume, names);
        if (status != NERR_Success && status != ERROR_MORE_DATA) {
            // Whatever the failing call appended is dropped; the pages before it stay.
            names.resize(before);
            break;
        }
        // A page that added no name ends the loop, even if the status promises more.
        if (names.size() == before)
            break;
    }
    return names;
}
