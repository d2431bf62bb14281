#pragma once
// The step of a new permission list that makes its object security from its
// descriptor and the process token. The system's CreatePrivateObjectSecurity
// is installed unless a test installs a maker of its own. New lists are made
// on the threads that load window files as well as on the user-interface
// thread, so an installed maker answers from any thread.

#include <windows.h>

class TObjectSecurityMaker {
  public:
    virtual ~TObjectSecurityMaker() = default;

    // The object security of a non-container object created by the token
    // from the descriptor, with the mapping. False, GetLastError telling
    // why, when it cannot be made.
    virtual bool Make(PSECURITY_DESCRIPTOR creator, PSECURITY_DESCRIPTOR* objectSecurity,
                      HANDLE token, PGENERIC_MAPPING mapping) const;
};

// The installed maker.
const TObjectSecurityMaker& ObjectSecurityMaker();
// Installs a maker (tests); null puts the system's back.
void SetObjectSecurityMaker(const TObjectSecurityMaker* maker);
