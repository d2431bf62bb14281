/*
 * Puts a memory in front of another resolver: a lookup first tries to insert an empty entry, and
 * only a fresh insertion asks the resolver. The const methods change the tables without a lock, so
 * one table serves one thread at a time.
 */
#include "security/AccountLookups.h"

#include "owl/ObjStream.h"

#include <memory>

namespace {

// The key of the streams' tables.
const char StreamTableKey = 0;

} // namespace

TAccountLookups::TAccountLookups(const TAccountResolver& resolver) : Resolver(resolver) {}

bool TAccountLookups::LookupName(const wchar_t* fullName, std::vector<BYTE>& sid) const
{
    // Null and an empty name share one entry.
    const auto [entry, asked] = Names.try_emplace(fullName != nullptr ? fullName : L"");
    TNameAnswer& answer = entry->second;
    if (asked) {
        answer.Found = Resolver.LookupName(fullName, answer.Sid);
        // The error is taken at once, before another call can replace it, and is set again for
        // each repeated failure.
        answer.Error = answer.Found ? 0 : GetLastError();
    }
    if (!answer.Found) {
        SetLastError(answer.Error);
        return false;
    }
    sid = answer.Sid;
    return true;
}

bool TAccountLookups::LookupSid(const std::vector<BYTE>& sid, std::wstring& domain,
                                std::wstring& name) const
{
    // The string is only a byte container; zero bytes within the SID count.
    const auto [entry, asked] = Sids.try_emplace(std::string(sid.begin(), sid.end()));
    TSidAnswer& answer = entry->second;
    if (asked) {
        answer.Found = Resolver.LookupSid(sid, answer.Domain, answer.Name);
        answer.Error = answer.Found ? 0 : GetLastError();
    }
    if (!answer.Found) {
        SetLastError(answer.Error);
        return false;
    }
    domain = answer.Domain;
    name = answer.Name;
    return true;
}

std::wstring TAccountLookups::ComputerName() const
{
    // An empty name is remembered too.
    if (!Computer)
        Computer = Resolver.ComputerName();
    return *Computer;
}

TAccountLookupScope::TAccountLookupScope(const TAccountLookups& lookups)
    : Outer(SetThreadAccountResolver(&lookups))
{}

// Scopes may nest, but must end in reverse order on their own thread.
TAccountLookupScope::~TAccountLookupScope() { SetThreadAccountResolver(Outer); }

const TAccountResolver& StreamAccountLookups(owl::pstream& stream)
{
    return stream.Kept<TAccountLookups>(
        &StreamTableKey, [] { return std::make_unique<TAccountLookups>(AccountResolver()); });
}
