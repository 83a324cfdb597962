// The root's pending lists through the frame: an item due removal hears kind 2 in the update
// and kind 3 in the render, and ends then unless held elsewhere; a tick held only by its list
// is a release; a removal asked during the removal pass waits a frame; the array they use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiItemPtrArray.h"
#include "Skurls/Gui/GuiRenderContext.h"
#include "Skurls/Gui/Items/GuiListItem.h"

namespace
{
std::vector<std::string> s_heard;

class Noted : public Gui::BaseItemImpl
{
public:
    Noted(const char* name, Gui::BaseItemImpl* next = nullptr) : m_name(name), m_pNext(next) {}
    ~Noted() override { s_heard.push_back(m_name + " ends"); }
    bool HandleEvent(Gui::BaseEventImpl* event) override
    {
        s_heard.push_back(m_name + " " + std::to_string(event->GetKind()));
        // Asked while the removal pass runs: its own turn comes a frame later.
        if (event->GetKind() == 2 && m_pNext != nullptr)
            m_pNext->ScheduleRemoval();
        return BaseItemImpl::HandleEvent(event);
    }

private:
    std::string m_name;
    Gui::BaseItemImpl* m_pNext;
};

struct Frames : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_EQ(Gui::Initialise(Gui::InitParams()), S_OK);
        s_heard.clear();
    }
    void TearDown() override
    {
        Gui::Shutdown();
        s_heard.clear();
    }
    static std::string Heard()
    {
        std::string text;
        for (const std::string& s : s_heard)
            text += (text.empty() ? "" : ", ") + s;
        s_heard.clear();
        return text;
    }
};

TEST_F(Frames, ARemovalIsDetachedInTheUpdateAndReleasedInTheRender)
{
    auto* item = new Noted("A");
    Gui::GetMain()->AddItem(item);
    item->ScheduleRemoval();
    item->ScheduleRemoval();
    EXPECT_EQ(item->GetReferences(), 2) << "once in the list";
    Gui::Render();
    EXPECT_EQ(Heard(), "") << "nothing before its update";
    Gui::Update();
    EXPECT_EQ(Heard(), "A 2");
    EXPECT_EQ(item->GetParent(), nullptr);
    EXPECT_EQ(Gui::GetMain()->IndexOf(item), -1);
    Gui::Render();
    EXPECT_EQ(Heard(), "A 3, A ends");
}

TEST_F(Frames, AHeldRemovalOutlivesTheRenderWithItsFlagsCleared)
{
    Gui::TypedHandle<Gui::BaseItemImpl> kept(new Noted("B"));
    Gui::GetMain()->AddItem(kept.Get());
    kept->Pin();
    kept->RequestTick();
    kept->ScheduleRemoval();
    Gui::Update();
    EXPECT_EQ(Heard(), "B 2");
    Gui::Render();
    EXPECT_EQ(Heard(), "B 1, B 3") << "the tick, then the release";
    EXPECT_EQ(kept->GetReferences(), 1);
    EXPECT_FALSE(kept->HasAnyFlag(0x40000000u | 0x8000000u | 0x80000000u));
}

TEST_F(Frames, ATickHeldOnlyByItsListIsAReleaseAndAHeldOneATick)
{
    Gui::TypedHandle<Gui::BaseItemImpl> held(new Noted("held"));
    held->RequestTick();
    held->RequestTick();
    (new Noted("alone"))->RequestTick();
    Gui::Render();
    EXPECT_EQ(Heard(), "held 1, alone 3, alone ends");
    EXPECT_EQ(held->GetReferences(), 1);
    EXPECT_FALSE(held->HasAnyFlag(0x8000000u));
    Gui::Render();
    EXPECT_EQ(Heard(), "") << "a tick is one-shot";
}

TEST_F(Frames, ARemovalAskedDuringThePassWaitsAFrame)
{
    auto* second = new Noted("second");
    auto* first = new Noted("first", second);
    Gui::GetMain()->AddItem(first);
    Gui::GetMain()->AddItem(second);
    first->ScheduleRemoval();
    Gui::Update();
    EXPECT_EQ(Heard(), "first 2");
    EXPECT_EQ(second->GetParent(), Gui::GetMain().Get()) << "still in the tree this frame";
    Gui::Render();
    EXPECT_EQ(Heard(), "first 3, first ends");
    Gui::Update();
    EXPECT_EQ(Heard(), "second 2");
    Gui::Render();
    EXPECT_EQ(Heard(), "second 3, second ends");
}

// A screen taken away takes what its items asked of the root with it: a pinned and ticked child
// and a grandchild in a nested list lose both at the update that detaches the screen, hear no
// tick after it and end with it. An item ticked outside any tree (as a pump is) is still ticked.
TEST_F(Frames, TheItemsUnderARemovedScreenEndWithItAndAStrayTickGoesOn)
{
    Gui::TypedHandle<Gui::BaseItemImpl> stray(new Noted("stray"));
    auto* screen = new Gui::ListItemImpl();
    auto* inner = new Gui::ListItemImpl();
    auto* child = new Noted("child");
    auto* grandchild = new Noted("grandchild");
    Gui::GetMain()->AddItem(screen);
    screen->AddItem(child);
    screen->AddItem(inner);
    inner->AddItem(grandchild);
    Gui::BaseItemImpl* const below[] = {child, grandchild};
    for (Gui::BaseItemImpl* item : below)
    {
        item->Pin();
        item->RequestTick();
    }
    stray->RequestTick();
    screen->ScheduleRemoval();
    Gui::Update();
    for (Gui::BaseItemImpl* item : below)
    {
        EXPECT_EQ(item->GetReferences(), 1) << "only its list holds it";
        EXPECT_FALSE(item->HasAnyFlag(0x40000000u | 0x8000000u));
    }
    Gui::Render();
    EXPECT_EQ(Heard(), "stray 1, grandchild ends, child ends");
    EXPECT_EQ(stray->GetReferences(), 1);
}

// Whatever waits when the framework ends is let go, with its flags cleared.
TEST_F(Frames, TheEndDropsWhatWaits)
{
    Gui::TypedHandle<Gui::BaseItemImpl> held(new Noted("waiting"));
    held->Pin();
    held->RequestTick();
    held->ScheduleRemoval();
    Gui::Shutdown();
    EXPECT_EQ(held->GetReferences(), 1);
    EXPECT_FALSE(held->HasAnyFlag(0x40000000u | 0x8000000u | 0x80000000u));
    ASSERT_EQ(Gui::Initialise(Gui::InitParams()), S_OK);
}

// Each render collects the tree's hit areas afresh: an item shown and enabled under GuiMain is
// found at its place, and once it has gone the node under it is.
TEST_F(Frames, TheRenderCollectsTheTreesHitAreasAfresh)
{
    Gui::TypedHandle<Gui::BaseItemImpl> item(new Gui::BaseItemImpl());
    item->SetFlags(0x3, 0);
    item->SetSize({16.0f, 16.0f});
    Gui::ListItemImpl* main = Gui::GetMain().Get();
    main->AddItem(item.Get());
    main->SetItemPosition(main->IndexOf(item.Get()), 64.0f, 32.0f);
    Gui::Render();
    EXPECT_EQ(Gui::HitTest({66.0f, 30.0f}), item.Get());
    const uint32_t areas = Gui::GetHitAreaCount();
    Gui::Render();
    EXPECT_EQ(Gui::GetHitAreaCount(), areas) << "a pass starts clear";
    item->ScheduleRemoval();
    item.ReleaseHandle();
    Gui::Update();
    Gui::Render();
    // GuiMain itself is shown and enabled across the whole screen: what is found there now.
    EXPECT_EQ(Gui::HitTest({66.0f, 30.0f}), main);
    Gui::Render();
    EXPECT_EQ(Gui::HitTest({66.0f, 30.0f}), main);
}

TEST(GuiItemPtrArrayTest, GrowsToTwiceAndTwoErasesFromTheFrontAndClears)
{
    Gui::BaseItemImpl items[7];
    Gui::ItemPtrArray array;
    std::vector<int32_t> capacities;
    for (Gui::BaseItemImpl& item : items)
    {
        array.Append(&item);
        capacities.push_back(array.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{2, 2, 6, 6, 6, 6, 14}));
    array.EraseFront(3);
    ASSERT_EQ(array.Count(), 4);
    EXPECT_EQ(array[0], &items[3]);
    EXPECT_EQ(array[3], &items[6]);
    EXPECT_TRUE(array.Remove(&items[4]));
    EXPECT_FALSE(array.Remove(&items[0]));
    EXPECT_EQ(array[1], &items[5]);
    array.EraseFront(10);
    EXPECT_EQ(array.Count(), 0);
    array.Clear();
    EXPECT_EQ(array.Capacity(), 0);
}
} // namespace
