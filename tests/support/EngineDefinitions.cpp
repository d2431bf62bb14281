/*
 * Writes, reads and deletes engine definitions under HKEY_LOCAL_MACHINE, each split between two
 * parent keys. KeyOf picks the parent from the value's name, so writing and reading agree on the
 * place. Define takes a fresh name from Name and hands it to Store; the destructor removes what
 * Names lists, so a name made up by the caller and given to Store needs its own Remove.
 */
#include "support/EngineDefinitions.h"

#include <windows.h>

namespace testing_support {

namespace {

const std::string EnginesKey = "SOFTWARE\\Vantik\\Control Engines\\";
const std::string ControllersKey = "SOFTWARE\\Vantik\\Controllers\\";

// The key that holds a value of the definition.
std::string KeyOf(const std::string& name, const char* value)
{
    const std::string text = value;
    // Compared as a std::string, since == on two char pointers would compare addresses. "Port" and
    // any other name not listed here goes under ControllersKey.
    return (text == "Address" || text == "SecondAddress" ? EnginesKey : ControllersKey) + name;
}

} // namespace

TestEngines::~TestEngines()
{
    for (const std::string& name : Names)
        Remove(name);
}

void TestEngines::Remove(const std::string& name)
{
    // A definition spans both parents. For a name that was never stored the deletions merely fail,
    // so it can be removed as well.
    for (const std::string& parent : {EnginesKey, ControllersKey}) {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, (parent + name).c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, (parent + name).c_str());
    }
}

// Numbered across every object of the process, so that two objects alive
// at once never hand out the same name.
std::string TestEngines::Name()
{
    static int handedOut = 0;
    // The process id keeps test processes running side by side apart: process 4120 hands out
    // DaskelTestEngine-4120-0 first.
    Names.push_back("DaskelTestEngine-" + std::to_string(GetCurrentProcessId()) + "-"
                    + std::to_string(handedOut++));
    return Names.back();
}

std::string TestEngines::Define(const std::string& address, const std::string& secondAddress,
                                std::uint32_t port, std::uint32_t retry, std::uint32_t timeout)
{
    const std::string name = Name();
    Store(name, address, secondAddress, port, retry, timeout);
    return name;
}

void TestEngines::Store(const std::string& name, const std::string& address,
                        const std::string& secondAddress, std::uint32_t port, std::uint32_t retry,
                        std::uint32_t timeout)
{
    const auto text = [&](const char* value, const std::string& content) {
        // The size of a REG_SZ value counts its terminator: "abc" is stored as 4 bytes. The call
        // creates the key if it is absent.
        RegSetKeyValueA(HKEY_LOCAL_MACHINE, KeyOf(name, value).c_str(), value, REG_SZ,
                        content.c_str(), static_cast<DWORD>(content.size() + 1));
    };
    const auto number = [&](const char* value, std::uint32_t content) {
        const DWORD word = content;
        RegSetKeyValueA(HKEY_LOCAL_MACHINE, KeyOf(name, value).c_str(), value, REG_DWORD, &word,
                        sizeof word);
    };
    text("Address", address);
    text("SecondAddress", secondAddress);
    number("Port", port);
    number("Retry", retry);
    number("TimeOut", timeout);
}

std::string TestEngines::Text(const std::string& name, const char* value)
{
    char text[1024] = {};
    DWORD size = sizeof text;
    // A value of another type, or a text too long for the buffer, also reads as empty.
    if (RegGetValueA(HKEY_LOCAL_MACHINE, KeyOf(name, value).c_str(), value, RRF_RT_REG_SZ, nullptr,
                     text, &size)
        != ERROR_SUCCESS)
        return "";
    return text;
}

std::int64_t TestEngines::Number(const std::string& name, const char* value)
{
    DWORD word = 0;
    DWORD size = sizeof word;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, KeyOf(name, value).c_str(), value, RRF_RT_REG_DWORD,
                     nullptr, &word, &size)
        != ERROR_SUCCESS)
        return -1;
    // The 64-bit result keeps a stored 0xFFFFFFFF, returned as 4294967295, distinct from the -1
    // for a failed read.
    return word;
}

} // namespace testing_support
