/*
 * Asks the system for its text on an error code and strips the closing line ends.
 */
#include "foundation/system/SystemMessage.h"

std::string SystemMessageText(DWORD error, const std::string& whatFailed)
{
    if (error == ERROR_SUCCESS)
        return whatFailed;
    char* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the address of text receives a buffer, hence the cast;
    // text stays null on failure.
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message(text != nullptr ? text : "");
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message;
}
