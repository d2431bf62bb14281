// The project list gate: a change of a list has every open editor of it but
// the opener hand it back, nothing while one cannot, and installing a list
// in the project hands it back too, once, even when the editor handing
// back installs its own clone.

#include "project/ProjectListGate.h"

#include "alarms/SoundList.h"
#include "project/PublishedObject.h"

#include "support/RecordingListEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using testing_support::RecordingListEditor;

namespace {

TSoundList* GateSounds = nullptr;
TSoundList* GetGateSounds() { return GateSounds; }
void SetGateSounds(TSoundList* sounds) { GateSounds = sounds; }

using GateLists = std::set<TProjectList>;

} // namespace

TEST(ProjectListGate, EveryEditorButTheOpenerHandsBackUnlessOneCannot)
{
    RecordingListEditor opener;
    RecordingListEditor other;
    EXPECT_TRUE(OpenProjectListForChange(TProjectList::Sounds, &opener));
    EXPECT_EQ(opener.HandedBack, GateLists{});
    EXPECT_EQ(other.HandedBack, GateLists{TProjectList::Sounds});

    other.HandedBack.clear();
    opener.Held = true;
    EXPECT_FALSE(OpenProjectListForChange(TProjectList::Snapshots));
    EXPECT_FALSE(OpenProjectListsForChange());
    EXPECT_EQ(other.HandedBack, GateLists{}) << "a change that cannot go ahead took a list";
    EXPECT_TRUE(OpenProjectListForChange(TProjectList::Snapshots, &opener))
        << "an opener that holds its own list stops nobody";

    opener.Held = false;
    other.HandedBack.clear();
    EXPECT_TRUE(OpenProjectListsForChange());
    EXPECT_EQ(other.HandedBack.size(), 7u);

    // While a command changes the lists in steps, an editor opens none; the
    // command's own steps go ahead.
    other.HandedBack.clear();
    {
        const TProjectListsChanging changing;
        EXPECT_FALSE(OpenProjectListForChange(TProjectList::Sounds, &opener));
        EXPECT_EQ(other.HandedBack, GateLists{});
        EXPECT_TRUE(OpenProjectListForChange(TProjectList::Sounds));
    }
    EXPECT_TRUE(OpenProjectListForChange(TProjectList::Sounds, &opener));
}

// An editor that hands back by installing its clone of the list passes the
// gate again: it is not asked twice, and the others are asked once.
TEST(ProjectListGate, InstallingAListHandsItBackOnce)
{
    TPublishedObject<TSoundList> sounds(&GetGateSounds, &SetGateSounds);
    struct InstallingEditor : RecordingListEditor {
        explicit InstallingEditor(TPublishedObject<TSoundList>& sounds) : Sounds(sounds) {}
        void HandBack(TProjectList list) override
        {
            ++Asked;
            Sounds.Install(std::make_unique<TSoundList>());
            RecordingListEditor::HandBack(list);
        }
        TPublishedObject<TSoundList>& Sounds;
        int Asked = 0;
    } installing(sounds);
    RecordingListEditor other;

    sounds.Install(std::make_unique<TSoundList>());
    EXPECT_EQ(installing.Asked, 1);
    EXPECT_EQ(other.HandedBack, GateLists{TProjectList::Sounds});
    EXPECT_EQ(GateSounds, sounds.get());
    sounds.Reset();
}
