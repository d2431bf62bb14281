#pragma once
// Sending one mail through the system's mail client with Simple MAPI: the
// entry "MAPISendMail" of "mapi32.dll", with "MAPIResolveName" required
// beside it when the mail asks for it. The library is taken when the
// process has it loaded already, else loaded for the send and freed after
// it. Tests put a library of their own in place of the system's loader.

#include <windows.h>

#include <mapi.h>

#include <string>
#include <vector>

// Where the library and its entry come from.
class TSimpleMapiLibrary {
  public:
    virtual ~TSimpleMapiLibrary() = default;
    // The library when the process has it loaded; null when it has not.
    virtual HMODULE FindLoaded(const char* name) = 0;
    // The library loaded for the caller; null when it cannot be loaded.
    virtual HMODULE Load(const char* name) = 0;
    // The send entry of the library; null when it has none.
    virtual LPMAPISENDMAIL FindSendMail(HMODULE library) = 0;
    // The name-resolving entry of the library; null when it has none.
    virtual LPMAPIRESOLVENAME FindResolveName(HMODULE library) = 0;
    // Gives back a library that Load returned.
    virtual void Free(HMODULE library) = 0;
};

// A test's library in place of the system's loader; null puts the system's
// back. The library stays the caller's.
void SetSimpleMapiLibrary(TSimpleMapiLibrary* library);

// One mail to one recipient, who is named as given and addressed as
// "SMTP:" followed by the address. Each attachment is a file by its path,
// under the path's own name, not placed in the text, of the file type
// given when there is one.
struct TSimpleMapiMail {
    std::string Subject;
    std::string Body;
    std::string Recipient;
    std::vector<std::string> Attachments;
    std::string AttachmentType;
    FLAGS Flags = MAPI_LOGON_UI;
    // Whether a library without "MAPIResolveName" is refused.
    bool NeedsResolveName = false;
};

struct TSimpleMapiOutcome {
    enum TStatus { Called, NoLibrary, NoSendMail, NoResolveName };
    TStatus Status;
    // What MAPISendMail answered (SUCCESS_SUCCESS, MAPI_USER_ABORT, ...)
    // when it was called.
    ULONG Result;
};

// Sends the mail with MAPISendMail: no session, no parent window, the
// mail's flags.
TSimpleMapiOutcome SendSimpleMapiMail(const TSimpleMapiMail& mail);
