// The window manager: a float value on which its trigger fires is handed to
// the main window, a 64-bit one applies its Windows attribute at once, and
// values of other kinds are not the trigger's. Also its defaults, copies,
// equality, report, and the runtime options' default window states.

#include "project/WindowManager.h"

#include "dynattr/DrawWindowSet.h"
#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/system/MainFrame.h"
#include "foundation/text/Int64Value.h"
#include "foundation/text/VantikStringW.h"

#include "support/BufferText.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace testing_support;

namespace {

// A set of windows that counts the walks the attribute makes over it.
class TWalkedWindows : public TDrawWindowSet {
  public:
    TDrawWindowRef* FindById(int) const override { return nullptr; }
    void ForEach(TDrawWindowAction, void*) const override { ++Walks; }

    mutable int Walks = 0;
};

// A message-only window of the test's own stands as the main frame.
class WindowManagerTest : public testing::Test {
  protected:
    WindowManagerTest()
    {
        // Every other closed window opens, so each application walks the set.
        Manager.GetWindowAction().othersIfClosed = WindowOpen;
        Manager.SetRuntimeWindows(&Windows);
        Frame = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        SetMainFrameHandle(Frame);
    }
    ~WindowManagerTest() override
    {
        SetMainFrameHandle(nullptr);
        Posted();
        DestroyWindow(Frame);
    }

    // The records posted to the frame since the last call, freed as their
    // receiver frees them.
    std::vector<TWindowManagerFiring> Posted() const
    {
        std::vector<TWindowManagerFiring> records;
        MSG message;
        while (PeekMessageA(&message, Frame, WindowManagerFiredMessage, WindowManagerFiredMessage,
                            PM_REMOVE)) {
            EXPECT_EQ(message.wParam, 0u);
            const std::unique_ptr<TWindowManagerFiring> record(
                reinterpret_cast<TWindowManagerFiring*>(message.lParam));
            records.push_back(*record);
        }
        return records;
    }

    TTrigger& Trigger() const { return *Manager.GetTrigger(); }

    TWalkedWindows Windows;
    TWindowManager Manager;
    HWND Frame = nullptr;
};

TEST(WindowManager, NewManager)
{
    const TWindowManager manager;
    EXPECT_STREQ(manager.GetNameText(), L"Example Window Manager");
    EXPECT_EQ(manager.GetId(), 0u);
    ASSERT_NE(manager.GetInterface(), nullptr);
    const TTrigger* trigger = manager.GetTrigger();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger, manager.GetInterface()->GetOtherObject(0));
    EXPECT_EQ(trigger->GetKind(), 0);
    EXPECT_EQ(manager.GetWindowAction().GetItemCount(), 0);
    EXPECT_EQ(manager.GetWindowAction().GetKind(), 5);
    EXPECT_EQ(manager.IsA(), 10927);
    EXPECT_STREQ(manager.NameOf(), "TWindowManager");
}

// The trigger's default condition, greater than -1, fires on the value that
// turns it true and not again while it stays true. Each firing posts the
// manager and its windows; the attribute is applied by the receiver.
TEST_F(WindowManagerTest, FloatValuesOnWhichTheTriggerFiresArePosted)
{
    const struct {
        const char* Step;
        float Value;
        int Kind;
        std::size_t Posted;
    } steps[] = {
        {"below", -5.0F, 0, 0},        {"rises", 3.0F, 0, 1},        {"stays", 4.0F, 0, 0},
        {"falls", -2.0F, 0, 0},        {"kind 1 would fire", 6.0F, 1, 0},
        {"kind 7 would fire", 6.0F, 7, 0}, {"rises again", 6.0F, 0, 1},
    };
    for (const auto& s : steps) {
        Manager.OnFloatValue(s.Value, s.Kind, -1, nullptr);
        const std::vector<TWindowManagerFiring> posted = Posted();
        ASSERT_EQ(posted.size(), s.Posted) << s.Step;
        for (const TWindowManagerFiring& record : posted) {
            EXPECT_EQ(record.Manager, &Manager);
            EXPECT_EQ(record.Windows, &Windows);
        }
    }
    EXPECT_EQ(Windows.Walks, 0);

    Manager.OnIntValue(-3, 0, 5, nullptr);
    Manager.OnIntValue(2, 1, 5, nullptr);
    EXPECT_TRUE(Posted().empty()) << "an int value of another kind is ignored";
    Manager.OnIntValue(2, 0, 5, nullptr);
    EXPECT_EQ(Posted().size(), 1u) << "int values fire as floats";
}

// Without a main window no record is made: the trigger still moves on.
TEST_F(WindowManagerTest, NothingIsPostedWithoutAMainWindow)
{
    SetMainFrameHandle(nullptr);
    Manager.OnFloatValue(3.0F, 0, -1, nullptr);
    EXPECT_EQ(Trigger().GetCurrentState(), 1);
    SetMainFrameHandle(Frame);
    Manager.OnFloatValue(4.0F, 0, -1, nullptr);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(WindowManagerTest, SixtyFourBitValuesApplyTheWindowsAttributeAtOnce)
{
    Trigger().SetValueKind(TTagValueKind::Discrete);
    const TInt64Value off(0, 0);
    const TInt64Value on(0, 1);
    Manager.OnInt64Value(&off, 0, -1, nullptr);
    Manager.OnInt64Value(&on, 1, -1, nullptr);
    EXPECT_EQ(Windows.Walks, 0);
    Manager.OnInt64Value(&on, 0, -1, nullptr);
    EXPECT_EQ(Windows.Walks, 1);
    EXPECT_TRUE(Posted().empty());
}

TEST(WindowManager, CloneCopiesEveryFieldAndIsIndependent)
{
    TWindowManager manager;
    manager.GetName().Assign(L"Boilers", 0);
    manager.SetId(12);
    manager.GetTrigger()->SetValue(40.0F);
    manager.GetWindowAction().AddItem(new TPopWindowItem(4, WindowClose));
    const std::unique_ptr<TWindowManager> clone(manager.Clone());
    EXPECT_TRUE(clone->IsEqual(manager));
    EXPECT_STREQ(clone->GetNameText(), L"Boilers");
    EXPECT_EQ(clone->GetId(), 12u);
    EXPECT_NE(clone->GetTrigger(), manager.GetTrigger());
    EXPECT_EQ(clone->GetTrigger()->GetValue(), 40.0F);
    EXPECT_EQ(clone->GetWindowAction().GetItemCount(), 1);

    clone->GetWindowAction().othersIfOpen = WindowIconify;
    EXPECT_FALSE(clone->IsEqual(manager));
    EXPECT_EQ(manager.GetWindowAction().othersIfOpen, WindowNoChange);

    TWindowManager target;
    target.CopyFrom(nullptr);
    EXPECT_STREQ(target.GetNameText(), L"Example Window Manager");
}

TEST(WindowManager, EqualityComparesEveryField)
{
    const TWindowManager base;
    const struct {
        const char* What;
        void (*Change)(TWindowManager&);
        bool Equal;
    } cases[] = {
        {"unchanged", [](TWindowManager&) {}, true},
        {"name", [](TWindowManager& m) { m.GetName().Assign(L"example window manager", 0); },
         false},
        {"id", [](TWindowManager& m) { m.SetId(1); }, false},
        {"trigger", [](TWindowManager& m) { m.GetTrigger()->SetValue(3.0F); }, false},
        {"action", [](TWindowManager& m) { m.GetWindowAction().othersIfClosed = WindowOpen; },
         false},
        {"trigger state", [](TWindowManager& m) { m.GetTrigger()->Evaluate(5.0F); }, true},
    };
    for (const auto& c : cases) {
        TWindowManager changed;
        c.Change(changed);
        EXPECT_EQ(changed.IsEqual(base), c.Equal) << c.What;
        EXPECT_EQ(base.IsEqual(changed), c.Equal) << c.What;
    }
}

TEST(WindowManager, ReportsNameWindowsAndTriggers)
{
    TWindowManager manager;
    manager.GetName().Assign(L"Boilers", 0);
    auto* start = new TTrigger(30000);
    start->SetValueText("7");
    manager.GetInterface()->SetOtherObject(start);
    manager.GetInterface()->SetOtherObject(new TTrigger(30001));
    EXPECT_EQ(AppendedReport(manager), L"<Name                          : Boilers\r\n"
                                       L"Windows:\r\n"
                                       L"All others if open            : No change\r\n"
                                       L"All others if closed          : No change\r\n"
                                       L"All others if iconified       : No change\r\n"
                                       L"\r\nTriggers\r\n--------\r\n"
                                       L"\r\nTrigger Greater Than \r\n"
                                       L"\r\nStart Trigger\r\n"
                                       L"\r\nTrigger Greater Than 7\r\n"
                                       L"\r\nStop Trigger\r\n"
                                       L"\r\nTrigger Greater Than \r\n");
}

// A name longer than the report's formatting buffer is cut in the report,
// never written past it.
TEST(WindowManager, ReportLineOfALongNameIsCut)
{
    TWindowManager manager;
    manager.GetName().Assign(std::wstring(10000, L'n').c_str(), 0);
    const std::wstring report = AppendedReport(manager);
    const std::wstring line = L"<Name                          : " + std::wstring(1023 - 32, L'n');
    EXPECT_EQ(report.substr(0, line.size() + 9), line + L"Windows:\r");
}

} // namespace
