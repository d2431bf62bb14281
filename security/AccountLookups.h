#pragma once
// The account lookups of one operation kept in a table of its own: a read
// or a write of permission lists (the table lives with the stream), or one
// security dialog. Within the operation each distinct full name, SID and
// the computer's name is asked of the resolver once, a failure with its
// error as much as an answer, since the system's lookups cost most of the
// time of reading and writing many lists. The table is made anew for each
// operation, so that an account renamed meanwhile is seen by the next one.

#include "security/AccountResolver.h"

#include <map>
#include <optional>
#include <string>

namespace owl {
class pstream;
}

class TAccountLookups : public TAccountResolver {
  public:
    // The resolver asked, which must outlive the table.
    explicit TAccountLookups(const TAccountResolver& resolver);

    bool LookupName(const wchar_t* fullName, std::vector<BYTE>& sid) const override;
    bool LookupSid(const std::vector<BYTE>& sid, std::wstring& domain,
                   std::wstring& name) const override;
    std::wstring ComputerName() const override;

  private:
    // An answer as the resolver gave it: found, or the error it set.
    struct TNameAnswer {
        bool Found = false;
        DWORD Error = 0;
        std::vector<BYTE> Sid;
    };
    struct TSidAnswer {
        bool Found = false;
        DWORD Error = 0;
        std::wstring Domain;
        std::wstring Name;
    };

    const TAccountResolver& Resolver;
    mutable std::map<std::wstring, TNameAnswer> Names;
    // By the SID's bytes.
    mutable std::map<std::string, TSidAnswer> Sids;
    mutable std::optional<std::wstring> Computer;
};

// While it exists, AccountResolver() answers from the table on the thread
// that made the scope: a dialog opens one over its own table around each
// step that looks accounts up.
class TAccountLookupScope {
  public:
    explicit TAccountLookupScope(const TAccountLookups& lookups);
    ~TAccountLookupScope();
    TAccountLookupScope(const TAccountLookupScope&) = delete;
    TAccountLookupScope& operator=(const TAccountLookupScope&) = delete;

  private:
    const TAccountResolver* Outer;
};

// The table of the stream's read or write, made over AccountResolver() when
// its first list is read or written.
const TAccountResolver& StreamAccountLookups(owl::pstream& stream);
