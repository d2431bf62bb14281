#pragma once
// The account lookups of permission lists: an account name to its SID, a SID
// to its account's domain and name, and the computer's name. The system's
// lookups (ADVAPI32 on the local system) are installed unless a test installs
// a table of its own. Lookups run on the threads that load window files as
// well as on the user-interface thread, so an installed resolver answers
// from any thread.

#include <windows.h>

#include <string>
#include <vector>

class TAccountResolver {
  public:
    virtual ~TAccountResolver() = default;

    // The SID of a full account name ("domain\name", or a name the system
    // completes itself). False, GetLastError telling why, when the name
    // cannot be resolved.
    virtual bool LookupName(const wchar_t* fullName, std::vector<BYTE>& sid) const;
    // The domain and name of a SID's account; an account without a domain
    // (Everyone) answers an empty domain. False, GetLastError telling why,
    // when the SID cannot be resolved.
    virtual bool LookupSid(const std::vector<BYTE>& sid, std::wstring& domain,
                           std::wstring& name) const;
    // The computer's name; empty when it cannot be read.
    virtual std::wstring ComputerName() const;
};

// The calling thread's resolver when it has one, else the installed one.
const TAccountResolver& AccountResolver();
// Installs a resolver (tests); null puts the system's back.
void SetAccountResolver(const TAccountResolver* resolver);
// Gives the calling thread a resolver of its own in place of the installed
// one (null: none); answers the one it had.
const TAccountResolver* SetThreadAccountResolver(const TAccountResolver* resolver);
