// The group's reports: every failure of the server side and every bad value
// quality becomes a "Server" event.

#include "resources/tags/OpcStringIds.h"
#include "tags/EventPost.h"
#include "tags/opc/OpcGroup.h"

#include "foundation/system/ProjectContext.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikStringW.h"

#include <cfloat>
#include <cstring>
#include <cwchar>

namespace {

constexpr int ServerCategory = 6;
constexpr int ServerEventValue = 2;
// The formatted messages keep to this many characters with their end.
constexpr std::size_t MessageSize = 512;

// Copies the text into the result before the temporary string that converted it is destroyed. Null
// gives an empty text.
std::wstring Widen(const char* text)
{
    if (text == nullptr)
        return {};
    return std::wstring(TVantikStringW(text).GetText());
}

// The name as stored, without the "INVALID" that OpcGroupName puts in its place.
std::wstring GroupNameText(const OpcGroup* group)
{
    const wchar_t* name = group->name.GetText();
    return name != nullptr ? name : L"";
}

// Cuts at 511 characters, which leaves room for the end within MessageSize.
std::wstring Bounded(std::wstring message)
{
    if (message.size() > MessageSize - 1)
        message.resize(MessageSize - 1);
    return message;
}

std::wstring ResourceText(int id)
{
    TStringResource text(id);
    return Widen(text.GetText());
}

// Without an open project the option counts as off.
bool AwaitingConnectionMessages()
{
    return OpenProject() != nullptr && OpenProject()->AwaitingConnectionMessages();
}

std::wstring InvalidFloatMessage(const OpcGroup* group, const char* address)
{
    return Bounded(L"Group " + std::wstring(OpcGroupName(group)) + L": Item " + Widen(address)
                   + L" has returned invalid floating point data.(+INF, -INF, or NAN)");
}

} // namespace

void OpcGroupPostEvent(const std::wstring& message)
{
    PostEvent(ServerCategory, 0, ServerEventValue, std::wstring(L" "), message);
}

void OpcGroupPostEvent(const std::string& message) { OpcGroupPostEvent(Widen(message.c_str())); }

// Tests serverHandle, not serverGroupHandle. The buffer has room to spare: a code such as
// 0x80004005 takes ten characters and the end.
std::wstring OpcResultText(const OpcGroup* group, HRESULT code)
{
    if (group->serverHandle == -1)
        return L"Invalid Server Handle.";
    wchar_t text[16];
    std::swprintf(text, 16, L"0x%x", static_cast<unsigned>(code));
    return text;
}

// Unlike the enable and add-items reports, this one is posted for an invalid group too.
void OpcGroupReportAddFailure(const OpcGroup* group, HRESULT code)
{
    OpcGroupPostEvent(L"Failed to add group " + GroupNameText(group) + L" to OPC Server"
                      + L" Reason: " + OpcResultText(group, code));
}

void OpcGroupReportEnableFailure(const OpcGroup* group, int enable, HRESULT code)
{
    if (group->invalid != 0)
        return;
    OpcGroupPostEvent((enable != 0 ? L"Failed to enable " : L"Failed to Disable ")
                      + GroupNameText(group) + L" Reason: " + OpcResultText(group, code));
}

void OpcGroupReportAddItemsFailure(const OpcGroup* group, const char* address, HRESULT code)
{
    if (group->invalid != 0)
        return;
    std::wstring message = L"AddItems failed for group: " + GroupNameText(group);
    if (address != nullptr)
        message += L" Item: " + Widen(address);
    OpcGroupPostEvent(message + L" Reason: " + OpcResultText(group, code));
}

void OpcGroupReportInvalidFloat(const OpcGroup* group, const char* address)
{
    // Clears the floating-point exception flags before the message is built and again after it is
    // posted, so that none stay set for the code that runs next.
    _clearfp();
    OpcGroupPostEvent(InvalidFloatMessage(group, address));
    _clearfp();
}

void OpcGroupReportSwitch(const OpcGroup* group, const char* text)
{
    OpcGroupPostEvent(std::wstring(OpcGroupName(group)) + L": Switching to Control Engine : "
                      + Widen(text));
}

// Bits 6 and 7 of the quality word give the status and bits 2 to 4 the substatus, which picks the
// code from a table. For q = 0x18 the status is Bad and 0x18 >> 2 = 6, so the answer is 6. For q =
// 0x58 the status is Uncertain: the event is posted with text 6, but the answer is 0, so an
// uncertain value never counts as a failed engine.
std::uint8_t OpcGroupReportQuality(OpcGroup* group, const char* address, std::uint16_t q)
{
    static constexpr std::uint8_t BadCodes[8] = {0, 1, 2, 3, 4, 5, 6, 0};
    static constexpr std::uint8_t UncertainCodes[8] = {0, 1, 0, 0, 4, 5, 6, 0};
    const bool uncertain = (q & 0xC0) == 0x40;
    const unsigned substatus = q & 0x1C;
    const std::uint8_t code = (uncertain ? UncertainCodes : BadCodes)[substatus >> 2];
    const bool optionOn = AwaitingConnectionMessages();
    const bool hasAddress = address != nullptr && address[0] != '\0';

    std::wstring message;
    if (substatus == 8) {
        // A Bad quality of substatus 8 has code 2. With the option off it is answered without an
        // event, so items still waiting for their first value do not fill the event list.
        if (!optionOn && !uncertain && (code == 0 || code == 2))
            return code;
        // Reached with the option on, or for an Uncertain quality whatever the option. The timed
        // message replaces the quality error, and the answer is 0 instead of 2.
        if (hasAddress) {
            SYSTEMTIME now;
            GetLocalTime(&now);
            wchar_t clock[16];
            std::swprintf(clock, 16, L"[%02d:%02d:%02d]", now.wHour, now.wMinute, now.wSecond);
            OpcGroupPostEvent(Bounded(std::wstring(clock) + L" Awaiting initial connection for "
                                      + Widen(address)));
            return 0;
        }
    } else {
        message = L"Quality error for group " + GroupNameText(group);
    }
    if (address != nullptr)
        message += L" Item: " + Widen(address);
    // The reason texts are numbered in code order from a base for each status, so code 6 of a Bad
    // quality is IDS_OPC_BAD_BASE + 6.
    message +=
        L" Reason: " + ResourceText((uncertain ? IDS_OPC_UNCERTAIN_BASE : IDS_OPC_BAD_BASE) + code);
    if (!optionOn && !uncertain && code == 2)
        return 2;
    const bool engineFailed = !uncertain && (code == 5 || code == 6);
    if (engineFailed && address != nullptr)
        OpcGroupFailedAddressHook(group, address);
    OpcGroupPostEvent(message);
    // Codes 1 to 4 are reported but answered as 0; just 5 and 6 of a Bad quality leave here as
    // themselves.
    return !uncertain && (code == 0 || engineFailed) ? code : 0;
}

// A refused value is always reported. The item may be null, in which case the message names no
// item.
bool OpcGroupCheckFloat(float value, const OpcGroup* group, const OpcItem* item)
{
    const double wide = value;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // An exponent field of all ones marks an infinity or a NaN: +INF is 0x7F800000, while the
    // largest finite float is 0x7F7FFFFF.
    const bool allOnesExponent = (bits & 0x7F800000u) == 0x7F800000u;
    // The limit is the float nearest 1e37, so that a value sent as 1e37 is
    // refused.
    if (wide < static_cast<double>(1e37f) && wide > -static_cast<double>(FLT_MAX)
        && !allOnesExponent)
        return true;
    const char* address = item != nullptr ? item->primaryAddress.GetText() : nullptr;
    OpcGroupReportInvalidFloat(group, address);
    return false;
}
