/*
 * Wraps the system's account lookups and chooses which resolver answers a caller: the thread's
 * own, then the installed one, then the system's. The installed pointer is atomic because several
 * threads read it; the thread's pointer needs no such care. Neither is owned.
 */
#include "security/AccountResolver.h"

#include <atomic>

namespace {

// Account and domain names the system answers are at most this long.
constexpr DWORD AccountNameLimit = 260;

const TAccountResolver SystemResolver;
std::atomic<const TAccountResolver*> Installed{nullptr};
thread_local const TAccountResolver* ThreadResolver = nullptr;

} // namespace

// Asked first with empty buffers for the sizes, then with buffers of those
// sizes.
bool TAccountResolver::LookupName(const wchar_t* fullName, std::vector<BYTE>& sid) const
{
    DWORD sidSize = 0;
    DWORD domainSize = 0;
    SID_NAME_USE use;
    // This call is meant to fail with ERROR_INSUFFICIENT_BUFFER and fill in both sizes; with any
    // other error the name is unresolved, and that error stays for the caller.
    if (LookupAccountNameW(nullptr, fullName, nullptr, &sidSize, nullptr, &domainSize, &use))
        return false;
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return false;
    std::vector<BYTE> found(sidSize);
    std::wstring domain(domainSize + 1, L'\0');
    if (sidSize == 0
        || !LookupAccountNameW(nullptr, fullName, found.data(), &sidSize, domain.data(),
                               &domainSize, &use)) {
        // Without a SID size the second call is skipped, so an error has to be set here for
        // callers that read GetLastError.
        if (sidSize == 0)
            SetLastError(ERROR_NONE_MAPPED);
        return false;
    }
    sid = std::move(found);
    return true;
}

bool TAccountResolver::LookupSid(const std::vector<BYTE>& sid, std::wstring& domain,
                                 std::wstring& name) const
{
    wchar_t nameBuffer[AccountNameLimit] = {};
    wchar_t domainBuffer[AccountNameLimit] = {};
    DWORD nameSize = AccountNameLimit;
    DWORD domainSize = AccountNameLimit;
    SID_NAME_USE use;
    // The system call takes a pointer to non-const bytes, hence the copy.
    std::vector<BYTE> copy = sid;
    if (copy.empty()) {
        SetLastError(ERROR_INVALID_SID);
        return false;
    }
    if (!LookupAccountSidW(nullptr, copy.data(), nameBuffer, &nameSize, domainBuffer, &domainSize,
                           &use))
        return false;
    // The results are assigned only after success, so a failed lookup leaves the caller's texts
    // alone.
    domain = domainBuffer;
    name = nameBuffer;
    return true;
}

std::wstring TAccountResolver::ComputerName() const
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // Counts the terminator: 15 characters and one more make 16.
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(name, &size))
        return {};
    return name;
}

const TAccountResolver& AccountResolver()
{
    if (ThreadResolver != nullptr)
        return *ThreadResolver;
    const TAccountResolver* resolver = Installed.load();
    return resolver != nullptr ? *resolver : SystemResolver;
}

void SetAccountResolver(const TAccountResolver* resolver) { Installed.store(resolver); }

const TAccountResolver* SetThreadAccountResolver(const TAccountResolver* resolver)
{
    const TAccountResolver* previous = ThreadResolver;
    // Callers keep the answered pointer and set it again when done, as TAccountLookupScope does.
    ThreadResolver = resolver;
    return previous;
}
