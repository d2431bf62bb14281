// The manager lists' part of a Replace Tags run: each manager's name and
// the attributes of its container (the trigger, and an application
// manager's notification) change; the action attribute, a member of its
// own, does not. Failures are recorded under the list's kind.

#include "project/ApplicationManager.h"
#include "project/WindowManager.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/VantikStringW.h"
#include "project/MMIProject.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"

#include "support/EngineDefinitions.h"
#include "support/ExactTextRequest.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// The fixture gives both engines an item named PUMP_RUN but with different object ids, 10 at the
// plant and 40 at the spare. A tag moved to the spare engine therefore shows whether its item was
// looked up again by name or merely kept its old id.
constexpr int MlrPlantId = 6;
constexpr int MlrSpareId = 4;

// What a list's test needs to know of its managers.
template <class TList>
struct MlrKind;

// The primary template has no definition, so adding a list type to MlrLists without a
// specialization here fails to compile.
template <>
struct MlrKind<TWindowManagerList> {
    using Manager = TWindowManager;
    // Compared in full with an entry's KindLabel, so the padding counts: the name is filled to 19
    // characters before the colon, as it is in the "Unknown" label.
    static constexpr const char* Label = "Window Manager     : ";
    // Gives the action attribute one name for both kinds, since their getters differ.
    static TDynamicAttr& Action(Manager& manager) { return manager.GetWindowAction(); }
};

template <>
struct MlrKind<TAppMangList> {
    using Manager = TApplicationManager;
    static constexpr const char* Label = "Application Manager: ";
    static TDynamicAttr& Action(Manager& manager) { return manager.GetApplication(); }
};

template <class TList>
class ManagerListReplace : public testing::Test {
  protected:
    using Kind = MlrKind<TList>;
    using Manager = typename Kind::Manager;

    ManagerListReplace()
    {
        Lists.AddEngine(Definitions.Define("10.0.0.5", "", 22001, 1, 1000).c_str(), MlrPlantId);
        Lists.AddEngine(Definitions.Define("10.0.0.9", "", 22001, 1, 1000).c_str(), MlrSpareId);
        Lists.AddObject(MlrPlantId, "PUMP_RUN", 10, itInteger);
        // There is no MOTOR_OFF beside it on purpose: replacing PUMP with MOTOR finds MOTOR_RUN
        // for PUMP_RUN but nothing for PUMP_OFF, which gives the text search its failure.
        Lists.AddObject(MlrPlantId, "PUMP_OFF", 11, itInteger);
        Lists.AddObject(MlrPlantId, "MOTOR_RUN", 12, itInteger);
        Lists.AddObject(MlrSpareId, "PUMP_RUN", 40, itInteger);
        // The count is static and outlives a fixture, so without the reset a test would also count
        // the replacements of those run before it.
        TQuelan200Tag::ResetReplacedTagCount();
    }

    // A manager whose trigger, and action, are bound to the plant's item.
    Manager& Add(const wchar_t* name, const char* item, int objectId, bool triggerEnabled = true)
    {
        // The list owns the manager once Add succeeds, so the returned reference is good only
        // until that manager is deleted from the list.
        auto* manager = new Manager;
        manager->GetName().Assign(name, 0);
        manager->SetId(static_cast<std::uint32_t>(List.TakeId()));
        // The trigger and the action each get a tag object of their own. With a shared one, a
        // change made through the trigger would show in the action too.
        manager->GetTrigger()->SetTag(BoundTag(MlrPlantId, itInteger, item, objectId).release());
        if (!triggerEnabled)
            manager->GetTrigger()->Disable();
        Kind::Action(*manager).SetTag(BoundTag(MlrPlantId, itInteger, item, objectId).release());
        // Add returns -1 on success and 0 when it refuses the manager.
        EXPECT_EQ(List.Add(manager), -1);
        return *manager;
    }

    static const TQuelan200Tag& TriggerTag(const Manager& manager)
    {
        // The cast is unchecked and the tag is dereferenced without a null test, so this is only
        // for managers whose tag was bound as in Add.
        return static_cast<const TQuelan200Tag&>(*manager.GetTrigger()->GetTag());
    }
    static const TQuelan200Tag& ActionTag(Manager& manager)
    {
        return static_cast<const TQuelan200Tag&>(*Kind::Action(manager).GetTag());
    }
    static TReplaceTagReport& Report() { return *GetReplaceTagReport(); }

    // After the walk a failure under the current kind names no kind and no
    // object.
    static void ExpectReportKindCleared()
    {
        // Adds an entry to the report, so call it after the checks on the report's contents.
        // CurrentKind files the entry under whatever kind is set at that moment; a walk that left
        // its own kind set would show its label here instead of "Unknown".
        const auto stray = BoundTag(MlrPlantId, itInteger, "STRAY");
        ReplaceTagReportAdd(TReplaceTagReport::CurrentKind, nullptr, stray.get(), nullptr);
        EXPECT_EQ(Report().GetEntries().back()->KindLabel, "Unknown            : ");
        EXPECT_EQ(Report().GetEntries().back()->ObjectName, "");
    }

    // Members are destroyed in reverse order, so the list and its managers go before the engines
    // and the project.
    TMMIProject Project;
    TestEngines Definitions;
    TagTextEngines Lists;
    TList List;
};

using MlrLists = testing::Types<TWindowManagerList, TAppMangList>;
// Each TYPED_TEST below runs once per list type. The fixture is a dependent base class there,
// which is why its members are reached through this->.
TYPED_TEST_SUITE(ManagerListReplace, MlrLists);

TYPED_TEST(ManagerListReplace, AnEngineRenameReachesEnabledTriggersNotTheAction)
{
    auto& pumps = this->Add(L"Pumps", "PUMP_RUN", 10);
    auto& idle = this->Add(L"Idle", "PUMP_RUN", 10, false);
    TReplaceTagRequest request;
    request.SearchFor = TReplaceTagRequest::SearchControlEngine;
    request.FindEngine = this->Lists.Engines.FindById(MlrPlantId);
    request.ReplaceEngine = this->Lists.Engines.FindById(MlrSpareId);

    this->List.ReplaceTags(request);

    EXPECT_EQ(this->TriggerTag(pumps).engineId, MlrSpareId);
    // The id of PUMP_RUN at the spare engine, no longer the plant's 10.
    EXPECT_EQ(this->TriggerTag(pumps).objectId, 40);
    EXPECT_EQ(this->TriggerTag(idle).engineId, MlrPlantId) << "a disabled trigger keeps its tag";
    EXPECT_EQ(this->ActionTag(pumps).engineId, MlrPlantId) << "the action is not walked";
    // Four tags name the plant, two triggers and two actions, and only the enabled trigger's is
    // counted.
    EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), 1);
    EXPECT_TRUE(this->Report().GetEntries().empty());
    this->ExpectReportKindCleared();
}

// The text search by its scope: manager names when it changes object
// texts, the trigger's item name when it changes tag names; a name the
// strategy lacks is recorded under the list's kind and the manager's name.
TYPED_TEST(ManagerListReplace, TheTextSearchRenamesManagersAndTriggerTags)
{
    // Each case switches on a single scope. Counted serves twice: it is the number of tags
    // replaced and, because PUMP_OFF fails whenever PUMP_RUN succeeds, also tells whether a report
    // entry is expected.
    const struct {
        const char* Scope;
        int InTags, InObjectText, InEverywhere;
        const wchar_t* Name;
        const char* Trigger;
        int Counted;
    } cases[] = {
        {"tags", 1, 0, 0, L"PUMP station", "MOTOR_RUN", 1},
        {"object texts", 0, 1, 0, L"MOTOR station", "PUMP_RUN", 0},
        {"everywhere", 0, 0, 1, L"MOTOR station", "MOTOR_RUN", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scope);
        // On the first pass the list is empty and these deletes find nothing. Later they remove
        // the previous case's two managers, whose ids are 0 and 1 only because the loop below
        // winds the counter back from 2 to 0; otherwise the next pair would be 2 and 3 and would
        // stay in the list.
        this->List.DeleteById(0);
        this->List.DeleteById(1);
        while (this->List.GetNextId() > 0)
            this->List.ReleaseId();
        // Also drops the stray entry that ExpectReportKindCleared added in the previous case,
        // which would upset the entry count.
        this->Report().Clear();
        TQuelan200Tag::ResetReplacedTagCount();
        auto& station = this->Add(L"PUMP station", "PUMP_RUN", 10);
        auto& off = this->Add(L"Off", "PUMP_OFF", 11);
        TReplaceTagRequest request;
        SetExactText(request, "PUMP", "MOTOR");
        request.InTags = c.InTags;
        request.InObjectText = c.InObjectText;
        request.InEverywhere = c.InEverywhere;

        this->List.ReplaceTags(request);

        EXPECT_STREQ(station.GetNameText(), c.Name);
        EXPECT_STREQ(this->TriggerTag(station).GetName(), c.Trigger);
        // Holds in every case: either tag names are out of scope, or MOTOR_OFF does not exist and
        // the tag keeps its old name.
        EXPECT_STREQ(this->TriggerTag(off).GetName(), "PUMP_OFF");
        EXPECT_STREQ(this->ActionTag(station).GetName(), "PUMP_RUN");
        EXPECT_EQ(TQuelan200Tag::ReplacedTagCount(), c.Counted);
        if (c.Counted != 0) {
            // An assertion that stops the test, because the next line reads entry 0.
            ASSERT_EQ(this->Report().GetEntries().size(), 1u);
            const TReplaceTagReport::TEntry& entry = *this->Report().GetEntries()[0];
            // TestFixture is the typed test's alias for the fixture class; Kind must be qualified
            // with it, being a name from a dependent base.
            EXPECT_EQ(entry.KindLabel, TestFixture::Kind::Label);
            EXPECT_EQ(entry.ObjectName, "Off");
            EXPECT_EQ(entry.TagName, "PUMP_OFF");
        } else {
            EXPECT_TRUE(this->Report().GetEntries().empty());
        }
        this->ExpectReportKindCleared();
    }
}

// An application manager's notification is an attribute of its container:
// the walk reaches it.
TEST(ManagerListReplaceNotification, TheApplicationManagersNotificationIsWalked)
{
    TMMIProject project;
    TestEngines definitions;
    TagTextEngines lists;
    lists.AddEngine(definitions.Define("10.0.0.5", "", 22001, 1, 1000).c_str(), MlrPlantId);
    lists.AddEngine(definitions.Define("10.0.0.9", "", 22001, 1, 1000).c_str(), MlrSpareId);
    // Only the spare engine needs the item, as that is where the renamed tag is looked up.
    lists.AddObject(MlrSpareId, "PUMP_RUN", 40, itInteger);
    TAppMangList list;
    auto* manager = new TApplicationManager;
    // A borrowed pointer to an attribute inside the manager. It remains usable after list.Add
    // because the list keeps this very manager, not a clone, so the last check reads what the walk
    // changed.
    TDynamicAttr* notification =
        manager->GetInterface()->GetOperatorAttr(TApplicationManager::NotificationKind, 0);
    ASSERT_NE(notification, nullptr);
    notification->SetTag(BoundTag(MlrPlantId, itInteger, "PUMP_RUN", 10).release());
    ASSERT_EQ(list.Add(manager), -1);
    TReplaceTagRequest request;
    request.SearchFor = TReplaceTagRequest::SearchControlEngine;
    request.FindEngine = lists.Engines.FindById(MlrPlantId);
    request.ReplaceEngine = lists.Engines.FindById(MlrSpareId);

    list.ReplaceTags(request);

    EXPECT_EQ(static_cast<const TQuelan200Tag*>(notification->GetTag())->engineId, MlrSpareId);
}

} // namespace
