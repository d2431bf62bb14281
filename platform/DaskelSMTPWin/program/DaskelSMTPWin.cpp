// DaskelSMTPWin.exe, the stand-in for the e-mail helper program (see
// ../DaskelSMTPWin.h for the protocol, the log and the script). It records
// each message in the log file its environment names and answers the body
// message as the script says; it sends no mail.

#include "platform/DaskelSMTPWin/DaskelSMTPWin.h"

#include "platform/StandInLog.h"

#include <windows.h>

#include <wincrypt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Receives mails field by field as WM_COPYDATA, logs each message and answers when the body
// arrives. HelperWindowProc hands each message to Receive, which tracks through ExpectingServer
// whether a new mail is starting and calls Answer after the body. The script is read afresh for
// each answer, so a test can change the outcome between mails without restarting the program; only
// the choice to have no window is settled at start-up.
enum class TAnswer { Sent, Failed, Silent, Hang, NoWindow };

// The initial values are the answer given without a script: success, posted, with a zero lParam.
struct TScript {
    TAnswer Answer = TAnswer::Sent;
    bool Post = true;
    LPARAM Code = 0;
};

// The script's first line; the default answer when there is none.
TScript ReadScript()
{
    TScript script;
    const std::string path = stand_in::Environment(daskel_smtp::ScriptVariable);
    FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return script;
    char line[128] = "";
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (!read)
        return script;
    char answer[16] = "", how[16] = "";
    long code = 0;
    // "failed post 535" fills three fields and gives code 535; "failed send" fills two and leaves
    // the code 0. "no window" is parsed as two words, answer and how. "sent" has no branch below
    // because it is the default, which an unknown word gets as well.
    const int fields = std::sscanf(line, "%15s %15s %ld", answer, how, &code);
    if (std::strcmp(answer, "silent") == 0)
        script.Answer = TAnswer::Silent;
    else if (std::strcmp(answer, "hang") == 0)
        script.Answer = TAnswer::Hang;
    else if (std::strcmp(answer, "no") == 0 && std::strcmp(how, "window") == 0)
        script.Answer = TAnswer::NoWindow;
    else if (std::strcmp(answer, "failed") == 0)
        script.Answer = TAnswer::Failed;
    // Only the exact word "send" selects sending; a missing or different second word means
    // posting.
    script.Post = std::strcmp(how, "send") != 0;
    script.Code = fields == 3 ? code : 0;
    return script;
}

void Log(const std::string& line) { stand_in::Log(daskel_smtp::LogVariable, line); }

// Two digits per byte, high half first: the byte 0x4A becomes "4a". A count of 0 gives an empty
// text and never touches the pointer.
std::string Hex(const BYTE* bytes, DWORD count)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (DWORD i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// The SHA-256 digest of the bytes in hexadecimal, "-" when the system
// offers none.
std::string Digest(const BYTE* bytes, DWORD count)
{
    std::string text = "-";
    HCRYPTPROV provider = 0;
    // CRYPT_VERIFYCONTEXT asks for a provider without a stored key container, which is enough for
    // hashing, and CRYPT_SILENT keeps the provider from showing any dialog.
    if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_AES,
                              CRYPT_VERIFYCONTEXT | CRYPT_SILENT))
        return text;
    HCRYPTHASH hash = 0;
    if (CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash)) {
        BYTE digest[32] = {};
        DWORD size = sizeof digest;
        if (CryptHashData(hash, bytes, count, 0)
            && CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0))
            text = Hex(digest, size);
        CryptDestroyHash(hash);
    }
    CryptReleaseContext(provider, 0);
    return text;
}

// The first message of a mail names the server, whatever its code (a custom
// server's code may equal a field code); the body ends the mail.
bool ExpectingServer = true;

// Runs while the body's WM_COPYDATA is still being handled, so the sender has not yet got its
// return value. A sent answer is therefore handled by the window before that return, while a
// posted one waits in its thread's queue.
void Answer(HWND window)
{
    const TScript script = ReadScript();
    if (script.Answer == TAnswer::Hang)
        for (;;)
            Sleep(INFINITE);
    // Besides Silent this covers NoWindow: a script changed to "no window" after start-up gives no
    // answer, as the window already exists.
    if (script.Answer != TAnswer::Sent && script.Answer != TAnswer::Failed)
        return;
    const UINT message = script.Answer == TAnswer::Sent ? daskel_smtp::MailSentMessage
                                                        : daskel_smtp::MailFailedMessage;
    if (script.Post)
        PostMessageA(window, message, 0, script.Code);
    else
        SendMessageA(window, message, 0, script.Code);
}

void Receive(HWND answerWindow, const COPYDATASTRUCT& data)
{
    const auto* bytes = static_cast<const BYTE*>(data.lpData);
    // A null pointer counts as no bytes, whatever cbData says, so Hex does not read through it.
    const DWORD count = bytes != nullptr ? data.cbData : 0;
    // The longest head has 69 characters: 23 of fixed text, 20 and 10 decimal digits and 16
    // hexadecimal ones, so it fits with its terminator.
    char head[96];
    std::snprintf(head, sizeof head, "message %llu window %llx count %lu",
                  static_cast<unsigned long long>(data.dwData),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(answerWindow)),
                  static_cast<unsigned long>(count));
    // Taken before the flag is cleared, because both tests below need to know whether this was the
    // server message. Security mode 0 with port 8 gives code 8, the same as BodyCode; without the
    // test the mail would be answered at its first message.
    const bool server = ExpectingServer;
    ExpectingServer = false;
    if (!server && data.dwData == daskel_smtp::PasswordCode)
        Log(std::string(head) + " length " + std::to_string(count) + " sha256 "
            + Digest(bytes, count));
    else
        Log(std::string(head) + " bytes " + Hex(bytes, count));
    if (!server && data.dwData == daskel_smtp::BodyCode) {
        // Set before Answer, since SendMessageA can let in messages sent from other threads while
        // it waits, and the next mail's server message may be among them.
        ExpectingServer = true;
        Answer(answerWindow);
    }
}

LRESULT CALLBACK HelperWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_COPYDATA:
            // The structure and its bytes are valid only until this message returns; Receive
            // finishes with them before that.
            Receive(reinterpret_cast<HWND>(wParam), *reinterpret_cast<COPYDATASTRUCT*>(lParam));
            return TRUE;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    if (ReadScript().Answer == TAnswer::NoWindow) {
        Log("ready no window");
        // The process stays alive without a window or message loop until it is ended from outside.
        for (;;)
            Sleep(INFINITE);
    }
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = HelperWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = daskel_smtp::WindowClass;
    if (RegisterClassA(&windowClass) == 0)
        return 1;
    // Never shown: the helper works without a user.
    if (CreateWindowA(daskel_smtp::WindowClass, "DaskelSMTPWin", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0,
                      nullptr, nullptr, instance, nullptr)
        == nullptr)
        return 1;
    // Logged only once the window exists, so whoever waits for this line can then find the window
    // by its class.
    Log("ready window");
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
