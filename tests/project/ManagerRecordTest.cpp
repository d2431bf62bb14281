// The records of the window and application managers: the dynamic-object
// part, the name (8-bit before "A8.5o"), the id and the action attribute.

#include "project/ApplicationManager.h"
#include "project/WindowManager.h"

#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/VantikStringW.h"

#include "project/ManagerTestBytes.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// The record of a window manager without a container and with an empty
// Windows attribute, its name as given.
Bytes WindowManagerRecord(const Bytes& name, std::uint32_t id, const Bytes& action)
{
    return Concat({Prefix, NewRecord("TWindowManager",
                                     Concat({Word32(1), NullPointer, Word32(1), name, Word32(id),
                                             action}))});
}

const Bytes EmptyWindowsAttr = NewRecord(
    "TDynAttrPopWindow", Concat({BasePart(5), Word32(0), Word32(0), Word32(0), Word32(0)}));

class ManagerRecord : public CurrentFileVersionFixture {};

TEST_F(ManagerRecord, WindowManagerGoldenBytes)
{
    const std::unique_ptr<TWindowManager> manager = BareManager(L"Ab", 7);
    const Bytes whole = Concat({Prefix, BareManagerRecord(L"Ab", 7)});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                  os << static_cast<const TWindowManager*>(manager.get());
              })),
              Hex(whole));
    const std::unique_ptr<TWindowManager> read = ReadDamagedPointer<TWindowManager>(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*manager));
    EXPECT_EQ(read->GetInterface(), nullptr);
    ExpectEveryCutFails<TWindowManager>(whole);
}

TEST_F(ManagerRecord, ApplicationManagerGoldenBytes)
{
    TApplicationManager manager;
    const TDynamicObject bare;
    manager.CopyBaseFrom(&bare);
    manager.GetName().Assign(L"Pumps", 0);
    manager.SetId(3);
    manager.GetApplication().showCommand = SW_SHOWMINIMIZED;
    const Bytes whole =
        Concat({Prefix, NewRecord("TApplicationManager",
                                  Concat({
                                      Word32(1),   // the dynamic-object part's version
                                      NullPointer, // no container
                                      Word32(1),   // flags: enabled
                                      NewRecord("TVantikStringW", WideText(L"Pumps")),
                                      Word32(3),
                                      PointerBytes<TDynAttrApplication>(&manager.GetApplication()),
                                  }))});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                  os << static_cast<const TApplicationManager*>(&manager);
              })),
              Hex(whole));
    const std::unique_ptr<TApplicationManager> read = ReadDamagedPointer<TApplicationManager>(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(manager));
    EXPECT_EQ(read->GetApplication().showCommand, SW_SHOWMINIMIZED);
    ExpectEveryCutFails<TApplicationManager>(whole);
}

// New managers, with their containers, come back equal and with their
// trigger (and notification).
TEST_F(ManagerRecord, NewManagersRoundTrip)
{
    const TWindowManager window;
    const std::unique_ptr<TWindowManager> windowRead = ReadDamagedPointer<TWindowManager>(
        Written([&](owl::opstream& os) { os << &window; }));
    ASSERT_NE(windowRead, nullptr);
    EXPECT_TRUE(windowRead->IsEqual(window));
    EXPECT_NE(windowRead->GetTrigger(), nullptr);

    const TApplicationManager application;
    const std::unique_ptr<TApplicationManager> applicationRead =
        ReadDamagedPointer<TApplicationManager>(
            Written([&](owl::opstream& os) { os << &application; }));
    ASSERT_NE(applicationRead, nullptr);
    EXPECT_TRUE(applicationRead->IsEqual(application));
    EXPECT_NE(dynamic_cast<TDynAttrNotification*>(
                  applicationRead->GetInterface()->GetOperatorAttr(0, 0)),
              nullptr);
}

// Before "A8.5o" the name is an 8-bit string, converted on reading; a
// missing name or Windows attribute reads as an empty one.
TEST_F(ManagerRecord, NamesAndMissingParts)
{
    const std::wstring longName(10000, L'n');
    // An 8-bit string's record depends on the version set when it is made.
    const auto narrow = [](const std::string& text) { return VantikStringPointer(text); };
    const auto wide = [](const std::wstring& text) {
        return NewRecord("TVantikStringW", WideText(text));
    };
    const struct {
        const char* Version;
        std::function<Bytes()> Name;
        Bytes Action;
        std::wstring Expected;
    } cases[] = {
        {"A8.5n", [&] { return narrow("Ab"); }, EmptyWindowsAttr, L"Ab"},
        {"A8.5n", [] { return NullPointer; }, EmptyWindowsAttr, L""},
        {"A8.5o", [&] { return wide(L"Wide"); }, NullPointer, L"Wide"},
        {"A8.5o", [] { return NullPointer; }, EmptyWindowsAttr, L""},
        {"A8.10a", [&] { return wide(longName); }, EmptyWindowsAttr, longName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        const std::unique_ptr<TWindowManager> read =
            ReadDamagedPointer<TWindowManager>(WindowManagerRecord(c.Name(), 5, c.Action));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(std::wstring(read->GetNameText()), c.Expected);
        EXPECT_EQ(read->GetId(), 5u);
        EXPECT_EQ(read->GetWindowAction().GetItemCount(), 0);
    }
}

// A name or Windows attribute that refers back to an object read before
// would be owned twice: the stream fails.
TEST_F(ManagerRecord, PartsReferringBackFail)
{
    const Bytes name = NewRecord("TVantikStringW", WideText(L"Ab"));
    EXPECT_EQ(ReadDamagedPointer<TWindowManager>(WindowManagerRecord(BackReference(1), 5,
                                                                     EmptyWindowsAttr)),
              nullptr);
    EXPECT_EQ(ReadDamagedPointer<TWindowManager>(WindowManagerRecord(name, 5, BackReference(2))),
              nullptr);
}

} // namespace
