/*
 * Checks the codes that an OPC group's reports return and the exact texts they post for quality
 * words, refused floats and failed server calls. The tests share one path: a recorder is set up
 * before the call, the report function posts its event for a group named "Loop 1", and a helper
 * checks the fixed fields and hands back the texts. No text at all is a valid result and stands
 * for a report that has to stay silent. The awaiting-connection option comes from the open
 * project, so a test that needs it creates the project before it reports.
 */
#include "tags/opc/OpcGroup.h"

#include "support/EventRecorder.h"
#include "tags/opc/OpcTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>

using testing_support::EventRecorder;
using testing_support::OpcOptionProject;

namespace {

constexpr int ServerCategory = 6;
const HRESULT InvalidArgument = static_cast<HRESULT>(0x80070057);

// The texts of every event posted, each checked to be a "Server" report.
std::vector<std::wstring> Messages(const EventRecorder& events)
{
    std::vector<std::wstring> texts;
    for (const auto& event : events.Events) {
        // EXPECT is used because an ASSERT cannot leave a function that returns a value; the texts
        // are collected even when a field is wrong.
        EXPECT_EQ(event.Category, ServerCategory);
        EXPECT_EQ(event.Code, 0);
        EXPECT_EQ(event.Value, 2);
        EXPECT_EQ(event.Text1, L" ");
        texts.push_back(event.Text2);
    }
    return texts;
}

// The code is the status the caller goes on with: 6 for comm failure, 5 for last known value, 2
// for not connected while the option is off, and 0 for the rest. Code and message are independent,
// as 0x08 gives a 2 without any message and most other words give a message with code 0.
struct QualityCase {
    std::uint16_t quality;
    bool awaitingOption;
    const char* address;
    int code;
    // The message posted, "" for none; a leading '^' makes it a pattern.
    const wchar_t* message;
};

// The upper two bits of the low byte are the class and the next four the substatus. 0x18 is class
// 00 with substatus 6, and 0x98 is class 10 with the same 6, so both read as comm failure; 0x58 is
// class 01 with substatus 6 and reads as Sub-Normal. A null address leaves the item part out,
// while an empty one keeps " Item: " with nothing after it.
const QualityCase QualityCases[] = {
    {0x18, false, "ADDR", 6, L"Quality error for group Loop 1 Item: ADDR Reason: Comm Failure"},
    {0x14, false, "ADDR", 5, L"Quality error for group Loop 1 Item: ADDR Reason: Last Known Value"},
    {0x14, false, nullptr, 5, L"Quality error for group Loop 1 Reason: Last Known Value"},
    {0x08, false, "ADDR", 2, L""},
    {0x08, true, "ADDR", 0, L"^\\[\\d\\d:\\d\\d:\\d\\d\\] Awaiting initial connection for ADDR"},
    {0x08, true, nullptr, 0, L" Reason: Not connected"},
    {0x08, true, "", 0, L" Item:  Reason: Not connected"},
    {0x48, false, "ADDR", 0, L"^\\[\\d\\d:\\d\\d:\\d\\d\\] Awaiting initial connection for ADDR"},
    {0x54, false, "ADDR", 0,
     L"Quality error for group Loop 1 Item: ADDR Reason: Engineering Units Exceeded"},
    {0x58, false, "ADDR", 0, L"Quality error for group Loop 1 Item: ADDR Reason: Sub-Normal"},
    {0x44, false, "ADDR", 0,
     L"Quality error for group Loop 1 Item: ADDR Reason: Last Usable value"},
    {0x4C, false, "ADDR", 0, L"Quality error for group Loop 1 Item: ADDR Reason: Non-specific"},
    {0x00, false, "ADDR", 0,
     L"Quality error for group Loop 1 Item: ADDR Reason: Non-specific (most likely a value of "
     L"NAN was returned)."},
    {0x1C, false, "ADDR", 0,
     L"Quality error for group Loop 1 Item: ADDR Reason: Non-specific (most likely a value of "
     L"NAN was returned)."},
    {0x04, false, "ADDR", 0,
     L"Quality error for group Loop 1 Item: ADDR Reason: Configuration Error"},
    {0x0C, false, "ADDR", 0, L"Quality error for group Loop 1 Item: ADDR Reason: Device Failure"},
    {0x10, false, "ADDR", 0, L"Quality error for group Loop 1 Item: ADDR Reason: Sensor Failure"},
    {0x50, false, "ADDR", 0,
     L"Quality error for group Loop 1 Item: ADDR Reason: Sensor Not Accurate"},
    // Any class other than Uncertain reads as Bad.
    {0x98, false, "ADDR", 6, L"Quality error for group Loop 1 Item: ADDR Reason: Comm Failure"},
};

} // namespace

TEST(OpcGroupReportQuality, CodesAndMessagesFollowTheQualityWord)
{
    for (const QualityCase& c : QualityCases) {
        SCOPED_TRACE(testing::Message()
                     << "quality 0x" << std::hex << c.quality << " option " << c.awaitingOption);
        OpcOptionProject project(c.awaitingOption);
        EventRecorder events;
        OpcGroup group(L"Loop 1");
        EXPECT_EQ(OpcGroupReportQuality(&group, c.address, c.quality), c.code);
        const auto texts = Messages(events);
        if (c.message[0] == L'\0') {
            EXPECT_TRUE(texts.empty());
        } else if (c.message[0] == L'^') {
            ASSERT_EQ(texts.size(), 1u);
            // These texts start with the time of day and cannot be compared literally. The leading
            // '^' is only the table's mark and is skipped; regex_match covers the whole text
            // anyway.
            EXPECT_TRUE(std::regex_match(texts[0], std::wregex(c.message + 1))) << texts[0].c_str();
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], c.message);
        }
    }
}

TEST(OpcGroupReportQuality, AnswersWithoutAProjectOrAnEventManager)
{
    OpcGroup group(L"Loop 1");
    // There is no recorder here either, so the message has nowhere to go, yet the code is still
    // returned.
    EXPECT_EQ(OpcGroupReportQuality(&group, "ADDR", 0x18), 6);
    // No project: the awaiting-connection option is off.
    EXPECT_EQ(OpcGroupReportQuality(&group, "ADDR", 0x08), 2);
}

TEST(OpcGroupReportQuality, AwaitingMessageOfALongAddressIsCut)
{
    OpcOptionProject project(true);
    EventRecorder events;
    OpcGroup group(L"Loop 1");
    const std::string address(3000, 'A');
    EXPECT_EQ(OpcGroupReportQuality(&group, address.c_str(), 0x08), 0);
    const auto texts = Messages(events);
    ASSERT_EQ(texts.size(), 1u);
    // The text stops at 511 characters, which with its terminator makes 512.
    EXPECT_EQ(texts[0].size(), 511u);
    // The time "[hh:mm:ss]" takes the first 10 characters, so the fixed words start at index 10
    // and are 32 long.
    EXPECT_EQ(texts[0].substr(10, 32), L" Awaiting initial connection for");
}

TEST(OpcGroupCheckFloat, RefusesHugeInfiniteAndNotANumber)
{
    // The limits are not symmetric. 1e37 itself is refused and 9.9e36 taken, but on the negative
    // side -3.4e38 is still taken and only the lowest float, about -3.4028235e38, is refused. NaN
    // needs care because it compares false with both limits.
    const struct {
        float value;
        bool taken;
    } cases[] = {
        {1e37f, false},
        {9.9e36f, true},
        {-3.4028235e38f, false},
        {-3.4e38f, true},
        {std::numeric_limits<float>::quiet_NaN(), false},
        {std::numeric_limits<float>::infinity(), false},
        {-std::numeric_limits<float>::infinity(), false},
        {0.0f, true},
        {-1e30f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EventRecorder events;
        OpcGroup group(L"Loop 1");
        // No group takes this item, so the test owns it; it only supplies the address for the
        // message.
        std::unique_ptr<OpcItem> item(testing_support::NewOpcItem("[CONT|ip|tcp:1.2.3.4:2001]R32"));
        EXPECT_EQ(OpcGroupCheckFloat(c.value, &group, item.get()), c.taken);
        const auto texts = Messages(events);
        if (c.taken) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0],
                      L"Group Loop 1: Item [CONT|ip|tcp:1.2.3.4:2001]R32 has returned "
                      L"invalid floating point data.(+INF, -INF, or NAN)");
        }
    }
}

TEST(OpcGroupReportInvalidFloat, LongAddressIsCutAtTheMessageSize)
{
    EventRecorder events;
    OpcGroup group(L"Loop 1");
    const std::string address(2000, 'B');
    OpcGroupReportInvalidFloat(&group, address.c_str());
    const auto texts = Messages(events);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].size(), 511u);
    // The first 20 characters end with the first letter of the address, so the cut falls in the
    // address and not in the words before it.
    EXPECT_EQ(texts[0].substr(0, 20), L"Group Loop 1: Item B");
}

TEST(OpcResultText, NamesAMissingServerHandleElseTheCode)
{
    OpcGroup group(L"Loop 1");
    // A new group has no server handle yet, and an invalid argument is then put down to that. Once
    // a handle is set, the same code is shown as eight lower-case hex digits.
    EXPECT_EQ(OpcResultText(&group, InvalidArgument), L"Invalid Server Handle.");
    group.serverHandle = 3;
    EXPECT_EQ(OpcResultText(&group, InvalidArgument), L"0x80070057");
    EXPECT_EQ(OpcResultText(&group, static_cast<HRESULT>(0xC004000C)), L"0xc004000c");
}

TEST(OpcGroupReports, MessagesOfTheServerFailures)
{
    // Being invalid silences the enable and add-items reports, but not a failure to add the group.
    // The switch report is still posted too, with "INVALID" in place of the group's name.
    const struct {
        const char* name;
        bool invalid;
        // Lambdas without a capture convert to this plain pointer; they can still use
        // InvalidArgument because it is a constant at namespace scope.
        void (*report)(const OpcGroup*);
        const wchar_t* message;
    } cases[] = {
        {"add", false, [](const OpcGroup* g) { OpcGroupReportAddFailure(g, InvalidArgument); },
         L"Failed to add group Loop 1 to OPC Server Reason: 0x80070057"},
        {"add while invalid", true,
         [](const OpcGroup* g) { OpcGroupReportAddFailure(g, InvalidArgument); },
         L"Failed to add group Loop 1 to OPC Server Reason: 0x80070057"},
        {"enable", false,
         [](const OpcGroup* g) { OpcGroupReportEnableFailure(g, 1, InvalidArgument); },
         L"Failed to enable Loop 1 Reason: 0x80070057"},
        {"disable", false,
         [](const OpcGroup* g) { OpcGroupReportEnableFailure(g, 0, InvalidArgument); },
         L"Failed to Disable Loop 1 Reason: 0x80070057"},
        {"enable while invalid", true,
         [](const OpcGroup* g) { OpcGroupReportEnableFailure(g, 1, InvalidArgument); }, L""},
        {"add items", false,
         [](const OpcGroup* g) { OpcGroupReportAddItemsFailure(g, nullptr, InvalidArgument); },
         L"AddItems failed for group: Loop 1 Reason: 0x80070057"},
        {"add an item", false,
         [](const OpcGroup* g) { OpcGroupReportAddItemsFailure(g, "ADDR", InvalidArgument); },
         L"AddItems failed for group: Loop 1 Item: ADDR Reason: 0x80070057"},
        {"add items while invalid", true,
         [](const OpcGroup* g) { OpcGroupReportAddItemsFailure(g, "ADDR", InvalidArgument); }, L""},
        {"switch", false, [](const OpcGroup* g) { OpcGroupReportSwitch(g, "10.0.0.6"); },
         L"Loop 1: Switching to Control Engine : 10.0.0.6"},
        {"switch while invalid", true,
         [](const OpcGroup* g) { OpcGroupReportSwitch(g, "10.0.0.6"); },
         L"INVALID: Switching to Control Engine : 10.0.0.6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventRecorder events;
        OpcGroup group(L"Loop 1");
        // With a server handle set, the reason is the code itself. Without one, the same code
        // would read "Invalid Server Handle." and the expected texts would not match.
        group.serverHandle = 9;
        group.invalid = c.invalid ? 1 : 0;
        c.report(&group);
        const auto texts = Messages(events);
        if (c.message[0] == L'\0') {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], c.message);
        }
    }
}
