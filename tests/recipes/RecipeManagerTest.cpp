// The recipe manager: its defaults, copies and equality, its report by
// kind, the trigger that hands it to the main window while the scanner
// runs, the start of its scanning, and the reports of an operation it
// started, which carry its name and show no box.

#include "recipes/RecipeManager.h"

#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/ListAttributeReport.h"
#include "dynattr/Trigger.h"
#include "foundation/system/File.h"
#include "foundation/system/MainFrame.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/Int64Value.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "support/BufferText.h"
#include "support/EventRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The cast to a reference throws std::bad_cast when the first notification attribute is of another
// type, so a test fails there instead of reading it wrongly. The result is a reference into the
// manager's own container: it must not outlive the manager, and a const manager still gives a
// notification that can be changed.
TDynAttrNotification& NotificationOf(const TRecipeManager& manager)
{
    return dynamic_cast<TDynAttrNotification&>(
        *manager.GetInterface()->GetOperatorAttr(TRecipeManager::NotificationKind, 0));
}

// The text the shared list callback gives an attribute.
std::wstring ListReport(TDynamicAttr& attribute)
{
    THugeBufferW report(16, 0);
    DescribeListAttribute(&attribute, &report);
    return TextOf(report);
}

// A template, so that either recipe attribute can write its own AppendReport text. The report test
// builds its expected text from this, which makes it check which parts a manager writes and in
// what order, not the wording of the attributes themselves.
template <class TAttr>
std::wstring AttrReport(const TAttr& attribute)
{
    THugeBufferW report(16, 0);
    attribute.AppendReport(report);
    return TextOf(report);
}

TEST(RecipeManager, NewManager)
{
    const TRecipeManager manager;
    EXPECT_STREQ(manager.GetNameText(), L"");
    EXPECT_EQ(manager.GetId(), 0u);
    EXPECT_EQ(manager.GetKind(), TRecipeManager::NotChosen);
    EXPECT_EQ(manager.TestFlag1(), 1);
    ASSERT_NE(manager.GetInterface(), nullptr);
    const TTrigger* trigger = manager.GetTrigger();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->GetKind(), 0);
    EXPECT_EQ(trigger->IsEnabled(), 0);
    EXPECT_EQ(NotificationOf(manager).GetKind(), 0);
    // The one operator attribute is the notification just read. The trigger exists too, but this
    // count does not include it.
    EXPECT_EQ(manager.GetInterface()->CountAllOperatorAttrs(), 1);
    EXPECT_EQ(manager.GetInterface()->CountEngineAttrs(), 0);
    // The defaults are compared with freshly built attributes, so a changed default of an
    // attribute class needs no change here.
    EXPECT_TRUE(manager.GetDownloadAttr().IsEqual(TDynAttrDownloadRecipe()));
    EXPECT_TRUE(manager.GetUploadAttr().IsEqual(TDynAttrUploadRecipe()));
    EXPECT_EQ(manager.IsA(), 10931);
    EXPECT_STREQ(manager.NameOf(), "TRecipeManager");
}

// The name line, the attribute of the kind only, then the container's
// engine-driven attributes, the trigger under "Triggers" (no heading of its
// own: its key is 0) and the notification under "Notifications".
TEST(RecipeManager, ReportByKind)
{
    // Kind 0 expects the upload settings and kind 1 the download settings. Kind 2 matches neither
    // branch below, so the name line is followed directly by the triggers.
    for (const std::int32_t kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        TRecipeManager manager;
        manager.GetName().Assign(L"Batch \u00c9", 0);
        manager.SetKind(kind);
        // Both attributes are changed whatever the kind is, and the whole text is compared, so a
        // report that also wrote the settings of the other kind would fail.
        manager.GetUploadAttr().formatExtension->Assign("up", 0);
        manager.GetDownloadAttr().extension->Assign("down", 0);
        std::wstring expected = L"<Name                          : Batch \u00c9\r\n";
        if (kind == 0)
            expected += AttrReport(manager.GetUploadAttr());
        if (kind == 1)
            expected += AttrReport(manager.GetDownloadAttr());
        expected += L"\r\nTriggers\r\n--------\r\n\r\nTrigger Greater Than \r\n";
        expected += L"\r\nNotifications\r\n-------------\r\n" + ListReport(NotificationOf(manager));
        EXPECT_EQ(AppendedReport(manager), expected);
    }
    const TRecipeManager plain;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the report begins with this text. It shows that a manager left at its default kind writes no
    // recipe settings between the name and the triggers.
    EXPECT_EQ(AppendedReport(plain).rfind(L"<Name                          : \r\n\r\nTriggers", 0),
              0u);
}

// Checks a clone in three steps: it equals its source field by field, its parts are separate
// objects, and a later change to it does not reach the source. The last part checks CopyFrom on a
// manager that already has its attributes.
TEST(RecipeManager, CloneCopiesEveryFieldAndIsIndependent)
{
    TRecipeManager manager;
    manager.GetName().Assign(L"Night", 0);
    manager.SetId(300);
    manager.SetKind(TRecipeManager::Download);
    manager.GetTrigger()->SetValue(40.0F);
    manager.GetTrigger()->Enable();
    // The tag is released from its smart pointer because SetTag takes a plain pointer; from here
    // on the test no longer owns it.
    NotificationOf(manager).SetTag(PlantTag(itInteger, "DONE").release());
    manager.GetDownloadAttr().nameSource = rnsTolvinString;
    manager.GetUploadAttr().destNameSource = rnsPrompt;

    const std::unique_ptr<TRecipeManager> clone(manager.Clone());
    // Asked from both sides, so a comparison that holds in one direction only does not pass.
    EXPECT_TRUE(clone->IsEqual(manager));
    EXPECT_TRUE(manager.IsEqual(*clone));
    EXPECT_STREQ(clone->GetNameText(), L"Night");
    EXPECT_EQ(clone->GetId(), 300u);
    EXPECT_EQ(clone->GetKind(), TRecipeManager::Download);
    // Equal values alone would also be found if both managers shared one trigger, so the addresses
    // must differ. The same is asked of the two recipe attributes below.
    EXPECT_NE(clone->GetTrigger(), manager.GetTrigger());
    EXPECT_EQ(clone->GetTrigger()->GetValue(), 40.0F);
    EXPECT_EQ(clone->GetTrigger()->IsEnabled(), 1);
    EXPECT_STREQ(static_cast<TQuelan200Tag*>(NotificationOf(*clone).GetTag())->GetName(), "DONE");
    EXPECT_EQ(clone->GetDownloadAttr().nameSource, rnsTolvinString);
    EXPECT_EQ(clone->GetUploadAttr().destNameSource, rnsPrompt);
    EXPECT_NE(&clone->GetUploadAttr(), &manager.GetUploadAttr());
    EXPECT_NE(&clone->GetDownloadAttr(), &manager.GetDownloadAttr());

    // One changed field must make the two unequal, while the source keeps the value it had when it
    // was cloned.
    clone->GetDownloadAttr().nameSource = rnsFixed;
    EXPECT_FALSE(clone->IsEqual(manager));
    EXPECT_EQ(manager.GetDownloadAttr().nameSource, rnsTolvinString);

    // A manager that has its attributes copies into them.
    TRecipeManager target;
    // The address is kept to show below that copying fills the existing attribute instead of
    // replacing it, so a reference taken before the copy still refers to the manager's settings
    // afterwards.
    const TDynAttrUploadRecipe* const targetUpload = &target.GetUploadAttr();
    // Copying from null changes nothing: the target still equals a new manager.
    target.CopyFrom(nullptr);
    EXPECT_TRUE(target.IsEqual(TRecipeManager()));
    target.CopyFrom(&manager);
    EXPECT_TRUE(target.IsEqual(manager));
    EXPECT_EQ(&target.GetUploadAttr(), targetUpload);
}

// A clone is built from bare parts, each made once from its source's: it
// writes what a copy into new parts writes (a new manager's attributes, a
// new trigger and notification), a folder longer than a new attribute's
// text and the new attribute's short extension included.
TEST(RecipeManager, CloneWritesWhatACopyIntoNewPartsWrites)
{
    // Streams the object through its pointer and gives the bytes as hex text. Comparing what is
    // written does not rely on IsEqual, so it can also show a difference that the equality check
    // would not look at.
    const auto written = [](const auto& object) {
        return Hex(Written([&](owl::opstream& os) { os << &object; }));
    };
    for (const std::int32_t kind : {TRecipeManager::Upload, TRecipeManager::Download}) {
        SCOPED_TRACE(kind);
        TRecipeManager manager;
        manager.SetKind(kind);
        manager.GetName().Assign(L"Batch", 0);
        manager.GetTrigger()->SetTag(PlantTag(itInteger, "GO").release());
        manager.GetTrigger()->Enable();
        NotificationOf(manager).SetTag(PlantTag(itInteger, "DONE").release());
        manager.GetUploadAttr().formatDirectory->Assign("C:\\Recipes\\Formats\\Night shift", 0);
        manager.GetUploadAttr().destNameTag = PlantTag(itString, "DEST");
        manager.GetDownloadAttr().nameTag = PlantTag(itString, "FILE");

        TRecipeManager copied;
        copied.CopyFrom(&manager);
        // The temporary owner keeps the clone alive until the whole comparison is done and then
        // frees it. The trigger and the notification are compared in the same way below, each on
        // its own, so a failure tells which part differs.
        EXPECT_EQ(written(*std::unique_ptr<TRecipeManager>(manager.Clone())), written(copied));
        TTrigger trigger(TNamedManager::TriggerKey);
        trigger.Assign(manager.GetTrigger());
        EXPECT_EQ(written(*std::unique_ptr<TTrigger>(manager.GetTrigger()->Clone())), written(trigger));
        TDynAttrNotification notification;
        notification.CopyFrom(&NotificationOf(manager));
        EXPECT_EQ(written(*std::unique_ptr<TDynAttrNotification>(NotificationOf(manager).Clone())),
                  written(notification));
    }
}

// Every stored field, the dynamic object's flags among them, and the name
// compared with its letter case; the trigger's run-time state is no
// setting.
TEST(RecipeManager, EqualityComparesEveryField)
{
    // The reference is a manager with its defaults. Each case starts from another new manager and
    // makes one change, so a failing row points to a single field.
    const TRecipeManager base;
    const struct {
        const char* What;
        void (*Change)(TRecipeManager&);
        bool Equal;
    } cases[] = {
        {"unchanged", [](TRecipeManager&) {}, true},
        {"flags", [](TRecipeManager& m) { m.Disable(); }, false},
        {"name", [](TRecipeManager& m) { m.GetName().Assign(L"a", 0); }, false},
        {"id", [](TRecipeManager& m) { m.SetId(1); }, false},
        {"kind", [](TRecipeManager& m) { m.SetKind(0); }, false},
        {"trigger", [](TRecipeManager& m) { m.GetTrigger()->SetValue(3.0F); }, false},
        {"notification", [](TRecipeManager& m) { NotificationOf(m).Disable(); }, false},
        {"upload", [](TRecipeManager& m) { m.GetUploadAttr().formatNameSource = 1; }, false},
        {"download", [](TRecipeManager& m) { m.GetDownloadAttr().nameSource = 1; }, false},
        {"trigger state", [](TRecipeManager& m) { m.GetTrigger()->Evaluate(5.0F); }, true},
        {"run-time values", [](TRecipeManager& m) { m.StartScanning(4, nullptr, 5); }, true},
    };
    for (const auto& c : cases) {
        TRecipeManager changed;
        c.Change(changed);
        EXPECT_EQ(changed.IsEqual(base), c.Equal) << c.What;
        EXPECT_EQ(base.IsEqual(changed), c.Equal) << c.What;
    }
    TRecipeManager upper;
    upper.GetName().Assign(L"Night", 0);
    TRecipeManager lower;
    lower.GetName().Assign(L"night", 0);
    EXPECT_FALSE(upper.IsEqual(lower));
    // An object of another class is unequal, not an error.
    EXPECT_FALSE(upper.IsEqual(TVantikStringW()));
}

// A scan control of the test's own: whether the scanner runs, the group it
// finds, and every call the manager makes.
struct RecordingScanner {
    // The callbacks below capture nothing, so all they read and record has to be static. It
    // therefore outlasts a test, and the fixture sets it anew for each one.
    static inline bool Running = false;
    static inline void* Group = nullptr;
    // The scanning test uses -1 for a group that is not on the server; the fixture starts with 1.
    static inline int ServerHandle = 1;
    static inline std::vector<std::string> Calls;

    static std::string TagText(const TQuelan200Tag& tag) { return tag.GetName(); }

    // The callbacks are matched to the fields by position, so their order must follow the
    // declaration of TRecipeScanControl.
    static constexpr TRecipeScanControl Control = {
        [] { return Running; },
        [](void* host, int engineId) {
            // Each call is recorded as one line of text, so that a test can compare a whole
            // sequence in order. Engine 3 with a host gives "group 3 of the host".
            Calls.push_back("group " + std::to_string(engineId)
                            + (host != nullptr ? " of the host" : " without host"));
            return Group;
        },
        [](void*) { return ServerHandle; },
        [](void*) { Calls.emplace_back("drop group"); },
        [](void*, TQuelan200Tag& tag, TDynamicObjectBase* observer, int key) {
            // The tag START added with an observer and key 0 is recorded as "add START observed
            // kind 0"; without an observer the middle word is missing.
            Calls.push_back("add " + TagText(tag) + (observer != nullptr ? " observed" : "")
                            + " kind " + std::to_string(key));
        },
        [](void*) { Calls.emplace_back("enable"); },
    };
};

// A message-only window of the test's own stands as the main frame, and
// the recording scanner as the OPC client.
class RecipeManagerRun : public testing::Test {
  protected:
    RecipeManagerRun()
    {
        // A message-only window is never shown but still has a queue for posted messages, which is
        // all these tests need of a main frame.
        Frame = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        SetMainFrameHandle(Frame);
        RecordingScanner::Running = true;
        // The group only has to be a pointer that is not null, since the callbacks never look at
        // what it points to.
        RecordingScanner::Group = &GroupTarget;
        RecordingScanner::ServerHandle = 1;
        RecordingScanner::Calls.clear();
        SetRecipeScanControl(&RecordingScanner::Control);
        Manager.GetTrigger()->SetTag(PlantTag(itInteger, "START").release());
        Manager.GetTrigger()->Enable();
    }
    ~RecipeManagerRun() override
    {
        // The scanner and the frame are global settings, so both are taken back before the members
        // they refer to are gone. Messages still waiting are removed before the window is
        // destroyed.
        SetRecipeScanControl(nullptr);
        SetMainFrameHandle(nullptr);
        Posted();
        DestroyWindow(Frame);
    }

    // The managers posted since the last call.
    std::vector<LPARAM> Posted() const
    {
        std::vector<LPARAM> managers;
        MSG message;
        // PeekMessage returns at once when nothing is waiting, so an empty result can be tested
        // without blocking. Only this one message is taken, and it is removed, so the next call
        // sees just what was posted after this one. The manager's address travels in lParam, with
        // wParam 0.
        while (PeekMessageA(&message, Frame, WM_USER + 4, WM_USER + 4, PM_REMOVE)) {
            EXPECT_EQ(message.wParam, 0u);
            managers.push_back(message.lParam);
        }
        return managers;
    }
    LPARAM Self() const { return reinterpret_cast<LPARAM>(&Manager); }

    // Declared before the manager, so the engines are built first and are still there while the
    // manager and its tags are destroyed.
    TagTextEngines Engines;
    int GroupTarget = 0;
    TRecipeManager Manager;
    HWND Frame = nullptr;
};

// The trigger's default condition, greater than -1: each value of the
// trigger's kind is judged, and a firing is posted only while the scanner
// runs.
TEST_F(RecipeManagerRun, TriggerValuesPostTheManagerWhileTheScannerRuns)
{
    // The steps form one sequence on the same manager, so their order matters. Value 3 fires after
    // -5, and 4 does not, because the condition already held. The 6 of kind 1 is ignored, so the 6
    // of kind 0 still counts as a rise. While the scanner is down, -2 and 6 are judged but not
    // posted, so 7 is no new rise and that firing is lost. The -2 of kind 1 does not reset the
    // trigger, so 7.5 stays silent.
    const struct {
        const char* Step;
        float Value;
        int Kind;
        bool Running;
        std::size_t Posted;
    } steps[] = {
        {"below", -5.0F, 0, true, 0},
        {"rises", 3.0F, 0, true, 1},
        {"stays", 4.0F, 0, true, 0},
        {"falls", -2.0F, 0, true, 0},
        {"kind 1 would fire", 6.0F, 1, true, 0},
        {"rises again", 6.0F, 0, true, 1},
        {"falls while down", -2.0F, 0, false, 0},
        {"rises while down", 6.0F, 0, false, 0},
        {"stays once up", 7.0F, 0, true, 0},
        {"falls, kind 1", -2.0F, 1, true, 0},
        {"stays as kind 1 left it", 7.5F, 0, true, 0},
    };
    for (const auto& s : steps) {
        RecordingScanner::Running = s.Running;
        Manager.OnFloatValue(s.Value, s.Kind, 0, nullptr);
        const std::vector<LPARAM> posted = Posted();
        // Stops at the first wrong step, because each later one depends on the state this one
        // leaves.
        ASSERT_EQ(posted.size(), s.Posted) << s.Step;
        for (const LPARAM manager : posted)
            EXPECT_EQ(manager, Self()) << s.Step;
    }

    // The last step left the condition true, so -3 first makes it false. The 2 of kind 1 must not
    // fire, and the 2 of kind 0 then does.
    Manager.OnIntValue(-3, 0, 5, nullptr);
    Manager.OnIntValue(2, 1, 5, nullptr);
    EXPECT_TRUE(Posted().empty()) << "an int value of another kind is ignored";
    Manager.OnIntValue(2, 0, 5, nullptr);
    EXPECT_EQ(Posted().size(), 1u) << "int values fire as floats";
}

// A 64-bit value fires an ON transition only; without a registered scanner
// nothing counts as running.
TEST_F(RecipeManagerRun, SixtyFourBitValuesAndNoScanner)
{
    Manager.GetTrigger()->SetValueKind(TTagValueKind::Discrete);
    const TInt64Value off(0, 0);
    const TInt64Value on(0, 1);
    Manager.OnInt64Value(&off, 0, -1, nullptr);
    // The value is ON but of kind 1, so it must neither post nor be remembered; otherwise the same
    // value with kind 0 below would be no transition.
    Manager.OnInt64Value(&on, 1, -1, nullptr);
    EXPECT_TRUE(Posted().empty());
    Manager.OnInt64Value(&on, 0, -1, nullptr);
    EXPECT_EQ(Posted(), std::vector<LPARAM>{Self()});
    // A null value is accepted and posts nothing.
    Manager.OnInt64Value(nullptr, 0, -1, nullptr);
    EXPECT_TRUE(Posted().empty());

    SetRecipeScanControl(nullptr);
    // The trigger was last ON, so it goes OFF first. The ON after it is then a real transition,
    // and only the absent scanner keeps it from being posted.
    Manager.OnInt64Value(&off, 0, -1, nullptr);
    Manager.OnInt64Value(&on, 0, -1, nullptr);
    EXPECT_TRUE(Posted().empty());
}

// The scanning start by the state of the container and the group: what the
// manager asks of the scanner, in order, and the box without a trigger.
TEST_F(RecipeManagerRun, StartScanning)
{
    // Only the address is used: it stands for the host passed to the manager and, in most cases,
    // for the group that is found.
    int host = 0;
    const struct {
        const char* What;
        void (*Prepare)(TRecipeManager&);
        void* Group;
        int ServerHandle;
        std::vector<std::string> Calls;
        bool Box;
    } cases[] = {
        {"trigger and notification", [](TRecipeManager& m) {
             NotificationOf(m).SetTag(PlantTag(itInteger, "DONE").release());
             // Both tags need an item address to be added to the group. The next case leaves the
             // addresses out, and the group is enabled without any tag.
             static_cast<TQuelan200Tag*>(m.GetTrigger()->GetTag())->SetItemAddress("[A]I32;S");
             static_cast<TQuelan200Tag*>(NotificationOf(m).GetTag())->SetItemAddress("[A]I32;D");
         },
         &host, 1,
         {"group 3 of the host", "add START observed kind 0", "add DONE kind 0", "enable"}, false},
        {"no item addresses", [](TRecipeManager& m) {
             NotificationOf(m).SetTag(PlantTag(itInteger, "DONE").release());
         },
         &host, 1, {"group 3 of the host", "enable"}, false},
        {"a disabled notification", [](TRecipeManager& m) {
             NotificationOf(m).SetTag(PlantTag(itInteger, "DONE").release());
             static_cast<TQuelan200Tag*>(NotificationOf(m).GetTag())->SetItemAddress("[A]I32;D");
             // The notification has a tag and an item address, so being disabled is what keeps it
             // out of the group. The trigger's tag has no address here, so no add is expected at
             // all.
             NotificationOf(m).Disable();
         },
         &host, 1, {"group 3 of the host", "enable"}, false},
        {"no group", [](TRecipeManager&) {}, nullptr, 1, {"group 3 of the host"}, false},
        {"a group not on the server", [](TRecipeManager&) {}, &host, -1,
         {"group 3 of the host", "drop group"}, false},
        {"no other objects", [](TRecipeManager& m) { m.GetInterface()->DeleteOtherObject(0); },
         &host, 1, {}, false},
        {"no trigger", [](TRecipeManager& m) {
             // The container is not left empty, as in the case before, but holds an object with
             // another key. That difference decides the box: an empty container ends the start
             // silently, while one without a trigger among its objects reports it. Neither asks
             // the scanner for a group.
             m.GetInterface()->DeleteOtherObject(0);
             m.GetInterface()->SetOtherObject(new TTrigger(7));
         },
         &host, 1, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TRecipeManager manager;
        // The trigger gets a tag but is not enabled, and the first case still expects it to be
        // added: unlike the notification, a disabled trigger is scanned.
        manager.GetTrigger()->SetTag(PlantTag(itInteger, "START").release());
        c.Prepare(manager);
        RecordingScanner::Group = c.Group;
        RecordingScanner::ServerHandle = c.ServerHandle;
        RecordingScanner::Calls.clear();
        const MessageBoxRecorder boxes;
        manager.StartScanning(1, &host, 2);
        EXPECT_EQ(RecordingScanner::Calls, c.Calls);
        // An assertion that ends the test, since the checks below index the first box.
        ASSERT_EQ(boxes.Calls().size(), c.Box ? 1u : 0u);
        if (c.Box) {
            EXPECT_EQ(boxes.Calls()[0].Text, L"No TriggerConfigured");
            EXPECT_EQ(boxes.Calls()[0].Caption, L"RecipeManager");
            EXPECT_EQ(boxes.Calls()[0].Owner, Frame) << "no owner: the main frame";
            EXPECT_EQ(boxes.Calls()[0].Flags, 0u);
        }
    }
}

// Both reports are static and get the manager as an argument, so its name can reach the event only
// through that argument. An empty name must give an empty first text, with no substitute.
TEST(RecipeManager, ItsNameStartsTheEventsAndNoBoxIsShown)
{
    const struct {
        const wchar_t* Name;
        const wchar_t* Logged;
    } cases[] = {{L"Night \u00c9quipe", L"Night \u00c9quipe"}, {L"", L""}};
    for (const auto& c : cases) {
        TRecipeManager manager;
        manager.GetName().Assign(c.Name, 0);
        // Both recorders are made anew in each round, before the reports run, so the count of two
        // events covers this round alone.
        const EventRecorder events;
        const MessageBoxRecorder boxes;
        const TQuelan200Tag tag;
        // The order of the two calls fixes the indexes below: the empty file name is event 0 with
        // category 9, the finished upload event 1 with category 10.
        TDynAttrDownloadRecipe::ReportEmptyNameString(tag, nullptr, &manager);
        TDynAttrUploadRecipe::ReportUploaded(daskel::TFile("A.rcp"), daskel::TFile("B.rcp"),
                                             &manager);
        ASSERT_EQ(events.Events.size(), 2U);
        EXPECT_EQ(events.Events[0].Category, 9);
        EXPECT_EQ(events.Events[0].Text1, c.Logged);
        EXPECT_EQ(events.Events[1].Category, 10);
        EXPECT_EQ(events.Events[1].Text1, c.Logged);
        EXPECT_TRUE(boxes.Calls().empty());
    }
}

} // namespace
