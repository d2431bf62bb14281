/*
 * Builds, names, compares, copies and streams the tag of an event. Both texts pass through
 * FixedText whenever they are set, cloned or read, so their buffers share one capacity. The
 * streaming constructor leaves the texts null until Streamer::Read fills them. Write and Read must
 * keep the same field order.
 */
#include "tags/EventTag.h"

#include "foundation/text/Enumerations.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikStringW.h"
#include "owl/OwnedPointer.h"

#include <algorithm>
#include <cwchar>

namespace {

const owl::TStreamRegistration<TEventTag> EventTagRegistration;

// A text in a buffer of the tag's text capacity, cut to fit.
std::unique_ptr<TVantikStringW> FixedText(const wchar_t* text)
{
    auto fixed = std::make_unique<TVantikStringW>(TEventTag::TextCapacity);
    // The limit is one below the capacity, 2047 characters, which leaves room for the terminator.
    fixed->Assign(text != nullptr ? text : L"", TEventTag::TextCapacity - 1);
    return fixed;
}

// Appends text to out (holding length characters of size), cut to fit.
void AppendCut(wchar_t* out, std::size_t size, std::size_t& length, const wchar_t* text)
{
    // Needs length below size, or the unsigned subtraction wraps. With size 8 and length 5 the
    // room is 2, so a longer text gives two characters and the terminator lands at index 7.
    const std::size_t room = size - 1 - length;
    const std::size_t count = std::min(std::wcslen(text), room);
    std::wmemcpy(out + length, text, count);
    length += count;
    out[length] = L'\0';
}

} // namespace

TEventTag::TEventTag() : primaryText(FixedText(L"")), secondaryText(FixedText(L"")) {}

TEventTag::TEventTag(owl::streamable_init) : TTag(owl::streamableInit) {}

TEventTag::~TEventTag() = default;

int TEventTag::GetNameW(wchar_t* out, std::size_t size, TVantikString*) const
{
    if (out == nullptr || size == 0)
        return True;
    out[0] = L'\0';
    if (category == NoCategory)
        return True;
    std::size_t length = 0;
    const TStringResourceW categoryText(EventCategoryStringId(category));
    AppendCut(out, size, length, categoryText.GetText() != nullptr ? categoryText.GetText() : L"");
    // The parts nest: a tag with a value but no code shows its category alone.
    if (code == NoCode)
        return True;
    AppendCut(out, size, length, L":");
    AppendCut(out, size, length, GetPrimaryText());
    if (value == NoValue)
        return True;
    AppendCut(out, size, length, L"=>");
    AppendCut(out, size, length, GetSecondaryText());
    return True;
}

bool TEventTag::IsConfigured() const
{
    return category != NoCategory && code != NoCode && value != NoValue;
}

// The caller owns the result. Fields are copied one by one, so a field added to the class must be
// added here too.
TTag* TEventTag::Clone() const
{
    auto copy = std::make_unique<TEventTag>();
    copy->category = category;
    copy->code = code;
    copy->value = value;
    copy->primaryText = FixedText(GetPrimaryText());
    copy->secondaryText = FixedText(GetSecondaryText());
    copy->matchAnyCategory = matchAnyCategory;
    copy->matchAnyCode = matchAnyCode;
    copy->matchAnyValue = matchAnyValue;
    return copy.release();
}

bool TEventTag::IsEqual(const Object& other) const
{
    // An object of another type compares unequal; the match-any flags play no part.
    const auto* tag = dynamic_cast<const TEventTag*>(&other);
    return tag != nullptr && tag->category == category && tag->code == code
        && tag->value == value;
}

int TEventTag::SetCategory(int newCategory) { return SetEventCategory(category, newCategory); }

const wchar_t* TEventTag::GetPrimaryText() const { return TextOrEmpty(primaryText.get()); }

const wchar_t* TEventTag::GetSecondaryText() const { return TextOrEmpty(secondaryText.get()); }

void TEventTag::SetPrimaryText(const wchar_t* text) { primaryText = FixedText(text); }

void TEventTag::SetSecondaryText(const wchar_t* text) { secondaryText = FixedText(text); }

void TEventTag::Streamer::Write(owl::opstream& os) const
{
    const TEventTag& tag = *Target();
    os.WriteBaseObject<TTag>(&tag);
    os << tag.category;
    // The code travels as an unsigned word and Read casts it back, so NoCode goes out as
    // 0xFFFFFFFF and returns as -1.
    os.WriteWord32(static_cast<owl::uint32>(tag.code));
    os << tag.value;
    os << static_cast<const TVantikStringW*>(tag.primaryText.get());
    os << static_cast<const TVantikStringW*>(tag.secondaryText.get());
    os << tag.matchAnyCategory << tag.matchAnyCode << tag.matchAnyValue;
}

// A category outside the enumeration reads as none; the texts are cut to the
// tag's text capacity.
void TEventTag::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TEventTag& tag = *Target();
    is.ReadBaseObject<TTag>(&tag);
    int category = NoCategory;
    is >> category;
    // SetCategory keeps the old category when it refuses the new one, so the reset must come first
    // for a bad number to end as none.
    tag.category = NoCategory;
    tag.SetCategory(category);
    tag.code = static_cast<int>(is.ReadWord32());
    is >> tag.value;
    const auto primary = owl::ReadOwnedPointer<TVantikStringW>(is);
    const auto secondary = owl::ReadOwnedPointer<TVantikStringW>(is);
    // The stored texts are copied into fresh buffers and not adopted, because a stored string may
    // have another capacity.
    tag.primaryText = FixedText(TextOrEmpty(primary.get()));
    tag.secondaryText = FixedText(TextOrEmpty(secondary.get()));
    is >> tag.matchAnyCategory >> tag.matchAnyCode >> tag.matchAnyValue;
}
