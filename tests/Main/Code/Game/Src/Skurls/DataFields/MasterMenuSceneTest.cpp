// The master menu scene's callback: entering keeps the root, scene, context and "MNU_Master" in
// the front-end screen record (a later entry's replace them), a pending entry mode 3 plays the
// master item's event 9 once, and without a master item it waits; the kept items read null once
// their scene is gone.
#include <gtest/gtest.h>

#include <memory>

#include "Skurls/DataFields/MasterMenuScene.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
// One built scene with its root and, when asked, a text item named "MNU_Master" whose event 9
// exists but is inactive. The scene owns what root and master point to, so after the scene member
// is reset neither pointer may be followed.
struct MenuScene
{
    explicit MenuScene(uint32_t context, bool withMaster)
    {
        scene->Initialise(0);
        scene->SetContextID(context);
        root = scene->GetRoot();
        if (withMaster)
        {
            master = scene->CreateItem(cIP2_2DTxt::kType, 2, 0);
            master->SetName("MNU_Master");
            // The event is made here so that Played() can read it without a null check, and
            // cleared so that a true flag later can only come from a start.
            master->GetOrCreateEventSystem()->GetOrCreateEvent(9)->m_active = false;
        }
    }
    bool Played() const { return master != nullptr && master->GetEventSystem()->GetEvent(9)->m_active; }

    std::unique_ptr<cIP2_2DScene> scene = std::make_unique<cIP2_2DScene>();
    cIP2_2DP* root = nullptr;
    cIP2_2DP* master = nullptr;
};

// The marks are one record shared by the whole program, so they are reset on both sides of a test
// to keep a pending mode or a kept item from leaking into the next.
struct MasterMenuSceneTest : ::testing::Test
{
    void SetUp() override { FrontEndMarks::Get().Reset(); }
    void TearDown() override { FrontEndMarks::Get().Reset(); }
    // As a fixture member it is built before, and destroyed after, the scenes that are local to a
    // test body.
    cIP2_2DSystem ui;
};
} // namespace

TEST_F(MasterMenuSceneTest, EachEntryKeepsItsOwnItemsAndPlaysAPendingEntryOnce)
{
    FrontEndMarks& marks = FrontEndMarks::Get();
    // The shift binds before the or: 13002 fills the upper 16 bits and 1 the lower. The second
    // scene differs only in its low half, which is enough for the Context checks to tell the two
    // entries apart.
    MenuScene first(13002u << 16 | 1, true);
    MenuScene second(13002u << 16 | 2, true);
    // One pending entry serves two scenes: the first entry uses it up and sets it to 0, so the
    // second finds nothing to play.
    marks.PendingEntryMode = 3;

    EXPECT_EQ(MasterMenuScene(first.root, 1), 1u);
    EXPECT_EQ(marks.Menu.GetRoot(), first.root);
    EXPECT_EQ(marks.Menu.GetScene(), first.scene.get());
    EXPECT_EQ(marks.Menu.GetMaster(), first.master);
    EXPECT_EQ(marks.Menu.Context, 13002u << 16 | 1);
    EXPECT_TRUE(first.Played());
    EXPECT_EQ(marks.PendingEntryMode, 0u);

    EXPECT_EQ(MasterMenuScene(second.root, 1), 1u);
    EXPECT_EQ(marks.Menu.GetRoot(), second.root);
    EXPECT_EQ(marks.Menu.GetScene(), second.scene.get());
    EXPECT_EQ(marks.Menu.GetMaster(), second.master);
    EXPECT_EQ(marks.Menu.Context, 13002u << 16 | 2);
    EXPECT_FALSE(second.Played()) << "the second entry does not replay it";

    // Other messages do nothing.
    for (uint32_t message : {2u, 3u, 4u, 5u})
    {
        // The first root is passed while the record holds the second, so a message that wrongly
        // stored its root would show up here.
        EXPECT_EQ(MasterMenuScene(first.root, message), 1u);
        EXPECT_EQ(marks.Menu.GetRoot(), second.root);
    }
    // An entry with no root must still answer 1, without following the pointer.
    EXPECT_EQ(MasterMenuScene(nullptr, 1), 1u);
}

TEST_F(MasterMenuSceneTest, WithoutAMasterItemThePendingEntryWaits)
{
    FrontEndMarks& marks = FrontEndMarks::Get();
    marks.PendingEntryMode = 3;
    MenuScene bare(0, false);
    MasterMenuScene(bare.root, 1);
    // The mode stays 3, so the entry is postponed and not lost: the next scene with a master plays
    // it below.
    EXPECT_EQ(marks.PendingEntryMode, 3u);
    EXPECT_EQ(marks.Menu.GetMaster(), nullptr);
    EXPECT_EQ(marks.Menu.GetRoot(), bare.root);

    MenuScene full(0, true);
    MasterMenuScene(full.root, 1);
    EXPECT_TRUE(full.Played());
    EXPECT_EQ(marks.PendingEntryMode, 0u);
}

TEST_F(MasterMenuSceneTest, TheKeptItemsReadNullOnceTheirSceneIsDeleted)
{
    FrontEndMarks& marks = FrontEndMarks::Get();
    MenuScene menu(0, true);
    MasterMenuScene(menu.root, 1);
    // Checked first, as the null reads below prove nothing unless an item was really kept.
    ASSERT_NE(marks.Menu.GetMaster(), nullptr);
    menu.scene.reset();
    EXPECT_EQ(marks.Menu.GetMaster(), nullptr);
    EXPECT_EQ(marks.Menu.GetRoot(), nullptr);
    EXPECT_EQ(marks.Menu.GetScene(), nullptr);
}

TEST_F(MasterMenuSceneTest, ThePendingEntryStartsEventNineFromItsBeginningAndNoOther)
{
    FrontEndMarks& marks = FrontEndMarks::Get();
    MenuScene menu(0, true);
    cIP2_2DEvent* entry = menu.master->GetEventSystem()->GetEvent(9);
    cIP2_2DEvent* other = menu.master->GetEventSystem()->GetOrCreateEvent(8);
    other->m_active = false;
    // Both times are moved off zero, so a start that only raised the active flag would leave 5.0
    // and fail.
    entry->m_time_offset = entry->m_last_time = 5.0f;
    marks.PendingEntryMode = 3;
    MasterMenuScene(menu.root, 1);
    EXPECT_TRUE(entry->m_active);
    EXPECT_EQ(entry->m_time_offset, 0.0f);
    EXPECT_EQ(entry->m_last_time, 0.0f);
    EXPECT_FALSE(other->m_active);
}

TEST_F(MasterMenuSceneTest, AMenuBuiltAgainAfterItsSceneWentIsKeptAfresh)
{
    FrontEndMarks& marks = FrontEndMarks::Get();
    auto menu = std::make_unique<MenuScene>(13002u << 16 | 1, true);
    MasterMenuScene(menu->root, 1);
    menu.reset();
    // Set only after the first menu is gone, so the second alone can use it up.
    marks.PendingEntryMode = 3;
    menu = std::make_unique<MenuScene>(13002u << 16 | 2, true);
    MasterMenuScene(menu->root, 1);
    EXPECT_EQ(marks.Menu.GetRoot(), menu->root);
    EXPECT_EQ(marks.Menu.GetScene(), menu->scene.get());
    EXPECT_EQ(marks.Menu.GetMaster(), menu->master);
    EXPECT_EQ(marks.Menu.Context, 13002u << 16 | 2);
    EXPECT_TRUE(menu->Played());
    EXPECT_EQ(marks.PendingEntryMode, 0u);
}
