/*
 * Answers with the installed maker or, while none is installed, the built-in one, whose Make calls
 * the system directly.
 */
#include "security/ObjectSecurityMaker.h"

#include <atomic>

namespace {

const TObjectSecurityMaker SystemMaker;
// Not owned: an installed maker must stay alive until it has been replaced and is no longer used.
std::atomic<const TObjectSecurityMaker*> InstalledMaker{nullptr};

} // namespace

bool TObjectSecurityMaker::Make(PSECURITY_DESCRIPTOR creator, PSECURITY_DESCRIPTOR* objectSecurity,
                                HANDLE token, PGENERIC_MAPPING mapping) const
{
    return CreatePrivateObjectSecurity(nullptr, creator, objectSecurity, FALSE, token, mapping)
        != FALSE;
}

const TObjectSecurityMaker& ObjectSecurityMaker()
{
    const TObjectSecurityMaker* maker = InstalledMaker.load();
    return maker != nullptr ? *maker : SystemMaker;
}

void SetObjectSecurityMaker(const TObjectSecurityMaker* maker) { InstalledMaker.store(maker); }
