#pragma once
// Sending one mail through the system's mail client with Simple MAPI: the
// entry "MAPISendMail" of "mapi32.dll". The library is taken when the
// process has it loaded already, else loaded for the send and freed after
// it. Tests put a library of their own in place of the system's loader.

#include <windows.h>

#include <mapi.h>

#include <string>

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
    // Gives back a library that Load returned.
    virtual void Free(HMODULE library) = 0;
};

// A test's library in place of the system's loader; null puts the system's
// back. The library stays the caller's.
void SetSimpleMapiLibrary(TSimpleMapiLibrary* library);

// One mail to one recipient, who is named as given and addressed as
// "SMTP:" followed by the address.
struct TSimpleMapiMail {
    std::string Subject;
    std::string Body;
    std::string Recipient;
};

struct TSimpleMapiOutcome {
    enum TStatus { Called, NoLibrary, NoSendMail };
    TStatus Status;
    // What MAPISendMail answered (SUCCESS_SUCCESS, MAPI_USER_ABORT, ...)
    // when it was called.
    ULONG Result;
};

// Sends the mail with MAPISendMail: no session, no parent window, the
// logon dialog allowed when there is no default logon.
TSimpleMapiOutcome SendSimpleMapiMail(const TSimpleMapiMail& mail);
