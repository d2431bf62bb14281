/*
 * Copies, compares and streams one table entry on top of the dynamic attribute's base part. Clone
 * builds an entry for the same table and fills it through Assign. Write puts down the full set of
 * fields, while Read asks the file's version before each later field and falls back to a default,
 * so the two must keep the same order.
 */
#include "dynattr/TableDynAttr.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/streams/VersionedText.h"

#include <cwchar>

namespace {

const owl::TStreamRegistration<TTableDynAttr> TableDynAttrRegistration;

// The versions that added the fields; older files give the defaults.
constexpr const char* AllowEditVersion = "A8.0m";
constexpr const char* Int64FormatVersion = "A8.2a";
// Alignment and password; older entries were centred.
constexpr const char* AlignmentVersion = "A8.3a";
constexpr const char* ToggleBitVersion = "A8.3n";
constexpr const char* DecimalPlacesVersion = "A8.3p";

bool SamePassword(const TVantikStringW* a, const TVantikStringW* b)
{
    // With at least one pointer null, a == b holds only when both are, so an absent password
    // differs from an empty one.
    return a != nullptr && b != nullptr ? std::wcscmp(TextOrEmpty(a), TextOrEmpty(b)) == 0 : a == b;
}

// Gives the text, making the string when there is none.
void SetText(std::unique_ptr<TVantikStringW>& string, const wchar_t* text)
{
    if (!string)
        string = std::make_unique<TVantikStringW>();
    string->Assign(text, 0);
}

} // namespace

TTableDynAttr::TTableDynAttr(TTable* table)
    : tableOwner(table), description(std::make_unique<TVantikStringW>()),
      editPassword(std::make_unique<TVantikStringW>())
{}

TTableDynAttr::TTableDynAttr(owl::streamable_init) {}

TTableDynAttr* TTableDynAttr::Clone() const
{
    auto* copy = new TTableDynAttr(tableOwner);
    copy->Assign(*this);
    return copy;
}

TTableDynAttr& TTableDynAttr::Assign(const TTableDynAttr& source)
{
    if (&source == this)
        return *this;
    TDynamicAttr::Assign(&source);
    // A source without a description gives an empty one here, and IsSame also counts the two as
    // equal.
    SetText(description, TextOrEmpty(source.description.get()));
    tableNumber = source.tableNumber;
    columnEnabled = source.columnEnabled;
    allowEdit = source.allowEdit;
    int64Format = source.int64Format;
    alignment = source.alignment;
    if (source.editPassword)
        SetText(editPassword, TextOrEmpty(source.editPassword.get()));
    toggleBit = source.toggleBit;
    decimalPlaces = source.decimalPlaces;
    return *this;
}

bool TTableDynAttr::IsSame(const TTableDynAttr& other) const
{
    // The owning table is not compared, so equal entries of two tables are the same.
    return TDynamicAttr::IsEqual(other) && tableNumber == other.tableNumber
        && std::wcscmp(TextOrEmpty(description.get()), TextOrEmpty(other.description.get())) == 0
        && columnEnabled == other.columnEnabled && allowEdit == other.allowEdit
        && int64Format == other.int64Format && alignment == other.alignment
        && SamePassword(editPassword.get(), other.editPassword.get())
        && toggleBit == other.toggleBit && decimalPlaces == other.decimalPlaces;
}

// The password stands before the last two numbers, which came later.
void TTableDynAttr::Streamer::Write(owl::opstream& os) const
{
    // Read depends on this exact order; a new field belongs at the end, with its own version
    // constant and a default in Read.
    const TTableDynAttr& entry = *Target();
    WriteDynamicAttrBasePart(&entry, os);
    os << static_cast<const TVantikStringW*>(entry.description.get());
    os << entry.tableNumber << entry.columnEnabled << entry.allowEdit << entry.int64Format
       << entry.alignment;
    os << static_cast<const TVantikStringW*>(entry.editPassword.get());
    os << entry.toggleBit << entry.decimalPlaces;
}

void TTableDynAttr::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TTableDynAttr& entry = *Target();
    ReadDynamicAttrBasePart(&entry, is);
    entry.description = ReadVersionedText(is, WideTextsVersion);
    is >> entry.tableNumber >> entry.columnEnabled;
    // Each default is set before its version check, so an older file leaves a known value whatever
    // the entry held. A file of version A8.3a, for example, supplies the fields up to the
    // password, while toggleBit becomes -1 and decimalPlaces 3.
    entry.allowEdit = 1;
    if (CompareFileVersion(AllowEditVersion) != fvOlder)
        is >> entry.allowEdit;
    entry.int64Format = fDecimal;
    if (CompareFileVersion(Int64FormatVersion) != fvOlder)
        is >> entry.int64Format;
    // A new entry starts with aLeft, so the centring of older files has to be set explicitly.
    entry.alignment = aCenter;
    // The password becomes null rather than empty for older files, a state that Assign and
    // SamePassword both handle.
    entry.editPassword.reset();
    if (CompareFileVersion(AlignmentVersion) != fvOlder) {
        is >> entry.alignment;
        entry.editPassword = ReadVersionedText(is, WideTextsVersion);
    }
    entry.toggleBit = -1;
    if (CompareFileVersion(ToggleBitVersion) != fvOlder)
        is >> entry.toggleBit;
    entry.decimalPlaces = 3;
    if (CompareFileVersion(DecimalPlacesVersion) != fvOlder)
        is >> entry.decimalPlaces;
}
