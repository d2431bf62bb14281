#include "foundation/text/Enumerations.h"

#include "foundation/text/IndexBitSet.h"
#include "foundation/text/StringResource.h"

#include <algorithm>
#include <string.h>

int TEnumeration::Set(int& target, int code) const
{
    if (!Contains(code))
        return 0;
    target = code;
    return -1;
}

void TEnumeration::ForEach(TEnumerationCallback callback, void* user) const
{
    for (int code = First(); code <= Last; ++code)
        callback(code, user);
}

namespace {

struct TCodeRange {
    int First;
    int Last;
};

// Tag member kinds without a name in the string table. Loading one would
// report a missing string, so a search by name passes over them.
constexpr TCodeRange UnnamedTagMemberKinds[] = {{18, 34}, {73, 73}, {98, 99}, {103, 109}};

// Item types from this one on have no short name in the string table.
constexpr int FirstItemTypeWithoutShortName = 46;

bool IsNamedTagMemberKind(int code)
{
    return std::none_of(
        std::begin(UnnamedTagMemberKinds), std::end(UnnamedTagMemberKinds),
        [code](const TCodeRange& range) { return code >= range.First && code <= range.Last; });
}

// The lowest candidate code whose name equals name without regard to case
// (the C library's compare); 0 when there is none.
template <class Candidate>
int CodeFromName(const TStringEnumeration& enumeration, const char* name, Candidate isCandidate)
{
    if (name == nullptr)
        return 0;
    TStringResource text;
    for (int code = enumeration.First(); code <= enumeration.Last; ++code) {
        if (isCandidate(code) && _stricmp(text.GetString(enumeration.StringId(code)), name) == 0)
            return code;
    }
    return 0;
}

} // namespace

int TagMemberKindFromName(const char* name, const TIndexBitSet* allowed)
{
    return CodeFromName(TagMemberKinds, name, [allowed](int code) {
        return allowed != nullptr && allowed->IsSet(code) && IsNamedTagMemberKind(code);
    });
}

int ItemTypeFromName(const char* name)
{
    return CodeFromName(ItemTypes, name, [](int) { return true; });
}

int ItemTypeFromShortName(const char* name)
{
    return CodeFromName(ItemTypeShortNames, name,
                        [](int code) { return code < FirstItemTypeWithoutShortName; });
}
