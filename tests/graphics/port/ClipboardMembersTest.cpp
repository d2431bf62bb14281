// What becomes of each pasted graphic as it joins the draw window: labels
// are measured, controls get the window as their owner, pictures show in
// it, alarm windows, tables and SuperTrends attach to it.

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmWindow.h"
#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "controls/URLControl.h"
#include "dynattr/DrawWindowSet.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/port/Clipboard.h"
#include "owl/Window.h"
#include "shapes/GIF.h"
#include "shapes/PNG.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/KitDrawWindow.h"
#include "support/ScopedSingleton.h"
#include "trends/SuperTrendMgr.h"

#include <gtest/gtest.h>

namespace {

class PastedMembers : public testing::Test {
  protected:
    // Adopts the member and answers it, now the target's last member.
    template <class T>
    T* Adopt(T* member)
    {
        AdoptPastedMember(member, &Window, &Space, &Target);
        EXPECT_EQ(Target.Last(), member);
        return member;
    }

    testing_support::KitDrawWindow Window{"Draw window", 3};
    TGraphSpace Space{guPixels, 1};
    TPicture Target{1};
};

TEST_F(PastedMembers, LabelsAreMeasuredBeforeTheyJoin)
{
    auto* label = new TMMILabel(10, 10, L"Tank", 0);
    ASSERT_TRUE(label->NeedsMeasure());
    Adopt(label);
    EXPECT_FALSE(label->NeedsMeasure());
    EXPECT_GT(label->Right(), 10);
    EXPECT_GT(Target.Right(), 10) << "the target's bounds take the measured label";
}

TEST_F(PastedMembers, ControlsTakeTheWindowAsOwner)
{
    auto* button = Adopt(new TButtonGraphic(nullptr, 0, 0, 10, 10, 1));
    auto* combo = Adopt(new TDACombo(nullptr, 0, 0, 10, 10, 1));
    auto* url = Adopt(new TURLControl(nullptr, 0, 0, 10, 10, 1));
    EXPECT_EQ(button->GetOwnerWindow(), &Window);
    EXPECT_EQ(combo->GetOwnerWindow(), &Window);
    EXPECT_EQ(url->GetOwnerWindow(), static_cast<TDrawWindowRef*>(&Window));
    EXPECT_EQ(url->GetOwnerWindowId(), 3) << "written with the window it was pasted into";

    // So do those of a pasted group, at any depth.
    auto* group = new TPicture(1);
    auto* inner = new TButtonGraphic(nullptr, 0, 0, 10, 10, 1);
    auto* innerCombo = new TDACombo(nullptr, 0, 0, 10, 10, 1);
    auto* nested = new TPicture(1);
    auto* deep = new TButtonGraphic(nullptr, 0, 0, 10, 10, 1);
    nested->Add(deep);
    group->Add(inner);
    group->Add(innerCombo);
    group->Add(nested);
    Adopt(group);
    EXPECT_EQ(inner->GetOwnerWindow(), &Window);
    EXPECT_EQ(innerCombo->GetOwnerWindow(), &Window);
    EXPECT_EQ(deep->GetOwnerWindow(), &Window);
}

// A picture copied from another window shows in the one it is pasted into,
// also inside a group, and is written with that window's id.
TEST_F(PastedMembers, PicturesShowInTheWindow)
{
    testing_support::KitDrawWindow source("Source window", 7);
    auto* png = new TPNG;
    auto* gif = new TGIF;
    auto* grouped = new TPNG;
    for (TPNG* picture : {png, grouped})
        picture->SetWindow(&source);
    gif->SetWindow(&source);
    auto* group = new TPicture(1);
    group->Add(grouped);
    Adopt(png);
    Adopt(gif);
    Adopt(group);
    EXPECT_EQ(png->GetWindow(), &Window);
    EXPECT_EQ(gif->GetWindow(), &Window);
    EXPECT_EQ(grouped->GetWindow(), &Window);
}

TEST_F(PastedMembers, AlarmWindowsTablesAndSuperTrendsAttach)
{
    TAlarmDataBase alarmWindows;
    SetAlarmDataBase(&alarmWindows);
    auto* alarm = Adopt(new TAlarm(nullptr, 0, 0, 10, 10, 1));
    EXPECT_EQ(alarm->GetWindow(), &Window);
    EXPECT_TRUE(alarmWindows.Contains(alarm));

    auto* table = Adopt(new TTable(nullptr, 0, 0, 50, 50, 1));
    EXPECT_EQ(table->GetOwnerWindow(), &Window);
    EXPECT_EQ(GetParent(table->GetListView()), Window.GetHandle());

    // A pasted SuperTrend never keeps the id of the one it was copied from.
    TSuperTrendMgr superTrends;
    const testing_support::ScopedSingleton<TSuperTrendMgr, GetSuperTrendMgr, SetSuperTrendMgr>
        project(superTrends);
    auto* original = new TSuperTrend(0, 0, 10, 10, 1);
    original->AttachToWindow(&Window);
    auto* copy = new TSuperTrend(0, 0, 10, 10, 1);
    copy->SetSuperTrendId(original->GetSuperTrendId());
    Adopt(original);
    Adopt(copy);
    EXPECT_EQ(copy->GetWindow(), &Window);
    EXPECT_NE(copy->GetSuperTrendId(), -1);
    EXPECT_NE(copy->GetSuperTrendId(), original->GetSuperTrendId());
    EXPECT_NE(superTrends.FindById(copy->GetSuperTrendId()), nullptr);
}

TEST_F(PastedMembers, OtherGraphicsJustJoin)
{
    auto* rectangle = Adopt(new TRectangle(3, 4, 30, 40, 1));
    EXPECT_EQ(Target.GetCount(), 1);
    EXPECT_EQ(rectangle->Right(), 30);
}

} // namespace
