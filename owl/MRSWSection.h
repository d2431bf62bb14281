#pragma once
// A multiple-reader single-writer lock: readers share it, a writer holds it
// alone. Locks are taken and released by scope through TLock.

#include <windows.h>

namespace owl {

class TMRSWSection {
  public:
    TMRSWSection() { InitializeSRWLock(&Lock); }
    TMRSWSection(const TMRSWSection&) = delete;
    TMRSWSection& operator=(const TMRSWSection&) = delete;

    class TLock {
      public:
        TLock(TMRSWSection& section, bool shared) : Section(section), Shared(shared)
        {
            if (Shared)
                AcquireSRWLockShared(&Section.Lock);
            else
                AcquireSRWLockExclusive(&Section.Lock);
        }
        ~TLock()
        {
            if (Shared)
                ReleaseSRWLockShared(&Section.Lock);
            else
                ReleaseSRWLockExclusive(&Section.Lock);
        }
        TLock(const TLock&) = delete;
        TLock& operator=(const TLock&) = delete;

      private:
        TMRSWSection& Section;
        bool Shared;
    };

  private:
    SRWLOCK Lock;
};

} // namespace owl
