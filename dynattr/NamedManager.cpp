/*
 * Keeps the name, id and trigger that managers share, and copies, reports and streams them. A
 * manager built from a name gets its trigger at once; one built for the stream starts without it
 * and is filled by ReadManagerPart or CopyManagerFrom. Name holds an object after either
 * constructor, and each later replacement supplies another, so it is dereferenced unchecked.
 */
#include "dynattr/NamedManager.h"

#include "dynattr/AttributeTagReplace.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "owl/OwnedPointer.h"

#include <string>

namespace {

// Files older than this name a manager in 8-bit text.
constexpr const char* WideNameVersion = "A8.5o";

// The room of the report's formatting buffer, terminator included.
constexpr std::size_t ReportLineRoom = 1024;

// A name as the stream holds it; an absent name reads as an empty one.
std::unique_ptr<TVantikStringW> ReadName(owl::ipstream& is)
{
    // The two forms are different classes in the stream, so the version must be known before the
    // pointer is read.
    if (CompareFileVersion(WideNameVersion) == fvOlder) {
        const std::unique_ptr<TVantikString> narrow = owl::ReadOwnedPointer<TVantikString>(is);
        auto wide = std::make_unique<TVantikStringW>(16);
        if (narrow && narrow->GetText() != nullptr)
            wide->Assign(narrow->GetText());
        return wide;
    }
    std::unique_ptr<TVantikStringW> wide = owl::ReadOwnedPointer<TVantikStringW>(is);
    // Never returns null, which the unchecked uses of Name rely on.
    return wide ? std::move(wide) : std::make_unique<TVantikStringW>(16);
}

} // namespace

TNamedManager::TNamedManager(const wchar_t* name) : Name(std::make_unique<TVantikStringW>(name))
{
    GetOrCreateInterface().SetOtherObject(new TTrigger(TriggerKey));
}

TNamedManager::TNamedManager(owl::streamable_init init)
    : TDynamicObject(init), Name(std::make_unique<TVantikStringW>(16))
{}

TNamedManager::~TNamedManager() = default;

const wchar_t* TNamedManager::GetNameText() const
{
    return Name->GetText() != nullptr ? Name->GetText() : L"";
}

TTrigger* TNamedManager::GetTrigger() const
{
    // The cast also gives null when the object under the key is of another class.
    return Interface ? dynamic_cast<TTrigger*>(Interface->GetOtherObject(TriggerKey)) : nullptr;
}

void TNamedManager::ReplaceTags(const TReplaceTagRequest& request, int failureKind)
{
    ReplaceNamedItemTags(*Name, Interface.get(), request, failureKind);
}

void TNamedManager::CopyManagerFrom(const TNamedManager& source)
{
    CopyBaseFrom(&source);
    // The text goes into a new string object, so the two managers never share one and either can
    // be renamed alone.
    Name = std::make_unique<TVantikStringW>(source.GetNameText());
    Id = source.Id;
}

void TNamedManager::AppendNameLine(THugeBufferW& report) const
{
    std::wstring line = L"Name                          : ";
    line += GetNameText();
    line += L"\r\n";
    // A line of 1024 characters or more keeps its first 1023, leaving room for the terminator the
    // limit counts.
    if (line.size() >= ReportLineRoom)
        line.resize(ReportLineRoom - 1);
    report.Append(line.c_str());
}

// ReadManagerPart must take these parts in the same order, as the record is read sequentially.
void TNamedManager::WriteManagerPart(owl::opstream& os) const
{
    WriteBaseDynamicObject(this, os);
    os << static_cast<const TVantikStringW*>(Name.get());
    os.WriteWord32(Id);
}

void TNamedManager::ReadManagerPart(owl::ipstream& is)
{
    ReadBaseDynamicObject(this, is);
    Name = ReadName(is);
    Id = is.ReadWord32();
}
