#pragma once
// While it lives, new permission lists cannot be made: after the first
// `madeFirst` lists, made as usual, the creation of a list's object security
// fails with ERROR_NOT_ENOUGH_MEMORY, so the list's constructor throws.

#include "security/ObjectSecurityMaker.h"

#include <windows.h>

#include <atomic>

namespace testing_support {

class FailingObjectSecurity : public TObjectSecurityMaker {
  public:
    explicit FailingObjectSecurity(int madeFirst = 0) : Remaining(madeFirst)
    {
        SetObjectSecurityMaker(this);
    }
    ~FailingObjectSecurity() override { SetObjectSecurityMaker(nullptr); }
    FailingObjectSecurity(const FailingObjectSecurity&) = delete;
    FailingObjectSecurity& operator=(const FailingObjectSecurity&) = delete;

    bool Make(PSECURITY_DESCRIPTOR creator, PSECURITY_DESCRIPTOR* objectSecurity, HANDLE token,
              PGENERIC_MAPPING mapping) const override
    {
        if (Remaining.fetch_sub(1) > 0)
            return TObjectSecurityMaker::Make(creator, objectSecurity, token, mapping);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }

  private:
    mutable std::atomic<int> Remaining;
};

} // namespace testing_support
