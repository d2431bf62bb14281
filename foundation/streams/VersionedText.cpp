/*
 * Reads a text field as wide text, choosing the stored form by the version of the file being read.
 */
#include "foundation/streams/VersionedText.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "owl/OwnedPointer.h"

std::unique_ptr<TVantikStringW> ReadVersionedText(owl::ipstream& is, const char* wideVersion)
{
    if (CompareFileVersion(wideVersion) != fvOlder)
        return owl::ReadOwnedPointer<TVantikStringW>(is);
    const std::unique_ptr<TVantikString> ansi = owl::ReadOwnedPointer<TVantikString>(is);
    // A null pointer in the stream stays null and does not become an empty text.
    return ansi ? std::make_unique<TVantikStringW>(ansi->GetText()) : nullptr;
}
