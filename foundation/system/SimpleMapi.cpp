/*
 * Sends one mail by one call to the library's send entry. The library is held by an object that
 * lives through the send, so every return from the send frees what was loaded for it. The texts
 * are copied into local buffers and the message structures only point at them, so the buffers have
 * to outlive the call. All library access goes through one pointer that a test can redirect.
 */
#include "foundation/system/SimpleMapi.h"

#include "foundation/system/LibraryFunction.h"

#include <vector>

namespace {

const char* const MapiLibraryName = "mapi32.dll";

class TSystemMapiLibrary final : public TSimpleMapiLibrary {
  public:
    HMODULE FindLoaded(const char* name) override { return GetModuleHandleA(name); }
    HMODULE Load(const char* name) override { return LoadLibraryA(name); }
    LPMAPISENDMAIL FindSendMail(HMODULE library) override
    {
        return LibraryFunction<LPMAPISENDMAIL>(library, "MAPISendMail");
    }
    LPMAPIRESOLVENAME FindResolveName(HMODULE library) override
    {
        return LibraryFunction<LPMAPIRESOLVENAME>(library, "MAPIResolveName");
    }
    void Free(HMODULE library) override { FreeLibrary(library); }
};

TSystemMapiLibrary SystemMapiLibrary;
TSimpleMapiLibrary* MapiLibrary = &SystemMapiLibrary;

// The library for one send, freed at the end of it when the send loaded it.
class TMapiLibraryUse {
  public:
    // Library is declared before LoadedHere and so is set first; LoadedHere depends on that order.
    TMapiLibraryUse()
        : Library(MapiLibrary->FindLoaded(MapiLibraryName)), LoadedHere(Library == nullptr)
    {
        if (LoadedHere)
            Library = MapiLibrary->Load(MapiLibraryName);
    }
    // A library that was loaded already is left alone, and a failed Load leaves nothing to free.
    ~TMapiLibraryUse()
    {
        if (LoadedHere && Library != nullptr)
            MapiLibrary->Free(Library);
    }
    // A copy would free the same library twice.
    TMapiLibraryUse(const TMapiLibraryUse&) = delete;
    TMapiLibraryUse& operator=(const TMapiLibraryUse&) = delete;

    HMODULE Get() const { return Library; }

  private:
    HMODULE Library;
    bool LoadedHere;
};

// A text as the message's writable, zero-terminated character array.
std::vector<char> MapiText(const std::string& text)
{
    std::vector<char> chars(text.begin(), text.end());
    chars.push_back('\0');
    return chars;
}

} // namespace

void SetSimpleMapiLibrary(TSimpleMapiLibrary* library)
{
    // Must not change during a send, since the library is freed through whichever loader is set at
    // the end.
    MapiLibrary = library != nullptr ? library : &SystemMapiLibrary;
}

TSimpleMapiOutcome SendSimpleMapiMail(const TSimpleMapiMail& mail)
{
    const TMapiLibraryUse library;
    if (library.Get() == nullptr)
        return {TSimpleMapiOutcome::NoLibrary, 0};
    const LPMAPISENDMAIL sendMail = MapiLibrary->FindSendMail(library.Get());
    if (sendMail == nullptr)
        return {TSimpleMapiOutcome::NoSendMail, 0};
    // The entry is only looked for, not called.
    if (mail.NeedsResolveName && MapiLibrary->FindResolveName(library.Get()) == nullptr)
        return {TSimpleMapiOutcome::NoResolveName, 0};

    std::vector<char> subject = MapiText(mail.Subject);
    std::vector<char> body = MapiText(mail.Body);
    std::vector<char> name = MapiText(mail.Recipient);
    std::vector<char> address = MapiText("SMTP:" + mail.Recipient);
    MapiRecipDesc recipient = {};
    recipient.ulRecipClass = MAPI_TO;
    recipient.lpszName = name.data();
    recipient.lpszAddress = address.data();
    MapiMessage message = {};
    message.lpszSubject = subject.data();
    message.lpszNoteText = body.data();
    message.nRecipCount = 1;
    message.lpRecips = &recipient;
    std::vector<char> type = MapiText(mail.AttachmentType);
    MapiFileTagExt fileType = {};
    // The size counts the closing zero: "image/png" gives 10.
    fileType.cbTag = static_cast<ULONG>(type.size());
    fileType.lpTag = reinterpret_cast<LPBYTE>(type.data());
    // Holds the path characters that files points at until the send returns.
    std::vector<std::vector<char>> paths;
    std::vector<MapiFileDesc> files(mail.Attachments.size());
    paths.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        paths.push_back(MapiText(mail.Attachments[i]));
        files[i].nPosition = static_cast<ULONG>(-1);
        files[i].lpszPathName = paths.back().data();
        files[i].lpFileType = mail.AttachmentType.empty() ? nullptr : &fileType;
    }
    message.nFileCount = static_cast<ULONG>(files.size());
    message.lpFiles = files.empty() ? nullptr : files.data();
    // Result 0 in the refusals above equals SUCCESS_SUCCESS, so Status has to be read first.
    return {TSimpleMapiOutcome::Called, sendMail(0, 0, &message, mail.Flags, 0)};
}
