// The weapon-panel frame: its slide in and out, its colours and images by mode, the "Go" of a
// team's slot flags, its ingredient counts and the layout of its grid for the crafted weapons.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/WeaponPanelFakeLink.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DTabButton.h"
#include "ui/Widgets/cIP2_2DTxt.h"
#include "ui/WeaponPanel/cIP2_WP_Cell.h"
#include "ui/WeaponPanel/cIP2_WP_Crafting.h"
#include "ui/WeaponPanel/cIP2_WP_Frame.h"

namespace
{
// Builds the weapon-panel frame by itself, fills its role slots with plain items and checks what
// it reports after opening, closing, rendering, logic updates and relayout. Where the frame needs
// the game, a FakeGameLink answers; it is installed before the frame is made, so it outlives the
// frame. Drawn text and the closing event arrive as entries through the scoped recorder, while
// requests to the game are read from the fake's call list.
struct Recorded
{
    Recorded() { cIP2_2DP::SetRecorder(&drawn); }
    ~Recorded() { cIP2_2DP::SetRecorder(nullptr); }
    std::vector<cIP2_Drawn> drawn;
};

// CreateItem returns a base pointer; the cast names the real type without a runtime check, and the
// unique_ptr takes over deleting the frame.
std::unique_ptr<cIP2_WP_Frame> MakeFrame()
{
    return std::unique_ptr<cIP2_WP_Frame>(static_cast<cIP2_WP_Frame*>(cIP2_WP_Frame::CreateItem()));
}

// Each item has its own heap block, so the returned pointer stays valid when the vector grows. It
// ends with owned, since a role slot is only a plain pointer.
template <class T> T* Sized(std::vector<std::unique_ptr<cIP2_2DP>>& owned, float w, float h)
{
    owned.push_back(std::make_unique<T>());
    owned.back()->SetWidth(w);
    owned.back()->SetHeight(h);
    return static_cast<T*>(owned.back().get());
}

TEST(cIP2_WP_FrameTest, ResetGivesItsSizeColourAndKind)
{
    auto frame = MakeFrame();
    EXPECT_EQ(frame->GetWidth(), 293.0f);
    EXPECT_EQ(frame->GetHeight(), 560.0f);
    EXPECT_EQ(frame->GetColour(), cIP2_PackColour(52, 143, 166, 255));
    EXPECT_EQ(frame->GetState(), 0u);
    EXPECT_EQ(frame->GetItemType(), 7029u);
}

// Each opening frame keeps seven eighths of the distance: 750 becomes 656.25. After 73 frames 750
// * (7/8)^73 is still about 0.044, yet X must equal 0 exactly, so the slide has to snap to its
// end.
TEST(cIP2_WP_FrameTest, OpeningSlidesAnEighthAFrameAndClosingSlidesBackOut)
{
    FakeGameLink link;
    InstalledLink installed(&link);
    auto frame = MakeFrame();
    cIP2_2DP overlay;
    frame->GetRoles().overlay = &overlay;
    frame->SetPosition(750.0f, 0.0f);
    frame->Open();
    frame->Render();
    EXPECT_EQ(frame->GetX(), 656.25f);
    EXPECT_TRUE(overlay.IsVisible());
    int frames = 1;
    // The cap of 500 turns a slide that never settles into a failed count instead of an endless
    // loop; frames starts at 1 for the Render above.
    while (frame->GetState() != cIP2_WP_Frame::kState_Open && frames < 500)
    {
        frame->Render();
        ++frames;
    }
    EXPECT_EQ(frames, 73);
    EXPECT_EQ(frame->GetX(), 0.0f);
    frame->Render();
    EXPECT_FALSE(overlay.IsVisible()) << "hidden at rest";

    Recorded recorded;
    frame->Close(0, 0);
    EXPECT_EQ(frame->GetState(), cIP2_WP_Frame::kState_Closing);
    ASSERT_EQ(recorded.drawn.size(), 1u);
    EXPECT_EQ(recorded.drawn[0].text, "Skurls/HUD/HudOut");
    // Reason 0, set false, shared true. The exact match also shows that opening and its renders
    // made no recorded call.
    EXPECT_EQ(link.calls, (std::vector<std::string>{"lock 0 0 1", "replay 0"}));
    frames = 0;
    while (frame->GetState() != cIP2_WP_Frame::kState_Closed && frames < 500)
    {
        frame->Render();
        ++frames;
    }
    EXPECT_EQ(frames, 50);
    EXPECT_EQ(frame->GetX(), 750.0f);
    EXPECT_FALSE(frame->IsActive());
    link.calls.clear();
    frame->Close(0, 0);
    EXPECT_TRUE(link.calls.empty()) << "closed: nothing to close";
}

// Team 2 is passed while the panel's team is 0. The expected lock has shared false, and no replay
// mark follows, unlike a close for the panel's own team.
TEST(cIP2_WP_FrameTest, ClosingForAnotherTeamOnlyClearsTheLocalLock)
{
    FakeGameLink link;
    InstalledLink installed(&link);
    auto frame = MakeFrame();
    frame->SetState(cIP2_WP_Frame::kState_Open);
    frame->Close(2, 0);
    EXPECT_EQ(link.calls, (std::vector<std::string>{"lock 0 0 0"}));
}

TEST(cIP2_WP_FrameTest, CraftingModeNeedsTheMatchToAllowIt)
{
    FakeGameLink link;
    InstalledLink installed(&link);
    auto frame = MakeFrame();
    std::vector<std::unique_ptr<cIP2_2DP>> owned;
    cIP2_WP_Frame::Roles& roles = frame->GetRoles();
    for (auto*& piece : roles.footer)
        piece = Sized<cIP2_2DP>(owned, 1, 1);
    for (auto*& piece : roles.title)
        piece = Sized<cIP2_2DP>(owned, 1, 1);
    roles.normalTab = Sized<cIP2_2DTabButton>(owned, 1, 1);
    roles.craftingTab = Sized<cIP2_2DTabButton>(owned, 1, 1);
    cIP2_WP_Crafting crafting;
    crafting.Reset();
    crafting.SetActive(false);
    roles.crafting = &crafting;

    // The refused request still applies the normal look: these items were just made, so their
    // images can only come from this call.
    frame->SetCraftingMode(true);
    EXPECT_FALSE(frame->IsCraftingMode()) << "the match's crafting switch is off";
    EXPECT_EQ(frame->GetColour(), cIP2_PackColour(52, 143, 166, 255));
    EXPECT_EQ(roles.footer[0]->GetImage(), 7630u);
    EXPECT_EQ(roles.title[2]->GetImage(), 7600u);
    EXPECT_TRUE(roles.normalTab->IsSelected());
    EXPECT_FALSE(crafting.IsActive());

    link.craftingAllowed = true;
    frame->SetCraftingMode(true);
    EXPECT_TRUE(frame->IsCraftingMode());
    EXPECT_EQ(frame->GetColour(), cIP2_PackColour(107, 115, 190, 255));
    EXPECT_EQ(roles.footer[0]->GetImage(), 7760u);
    EXPECT_EQ(roles.title[1]->GetImage(), 7720u);
    EXPECT_TRUE(roles.craftingTab->IsSelected());
    EXPECT_FALSE(roles.normalTab->IsSelected());
    EXPECT_TRUE(crafting.IsActive());

    // The mode is checked only after UpdateLogic, which has to follow the click for the frame to
    // act on it.
    roles.normalTab->OnClick(0);
    frame->UpdateLogic();
    EXPECT_FALSE(frame->IsCraftingMode()) << "the normal tab leaves crafting mode";
}

// Reading a flag through the link also clears it, so a second UpdateLogic would find nothing to
// show. The icon depends on the slot: 104 for slot 1, 103 for slot 3.
TEST(cIP2_WP_FrameTest, ASlotFlagShowsGoOnItsCountButtonOnce)
{
    FakeGameLink link;
    InstalledLink installed(&link);
    auto frame = MakeFrame();
    std::vector<std::unique_ptr<cIP2_2DP>> owned;
    for (auto*& count : frame->GetRoles().ingredientCounts)
        count = Sized<cIP2_2DButton>(owned, 1, 1);
    link.slotFlags[1] = link.slotFlags[3] = true;
    frame->UpdateLogic();
    const auto& counts = frame->GetRoles().ingredientCounts;
    EXPECT_EQ(counts[0]->GetTitle(), "Button") << "a new button's title, untouched";
    EXPECT_EQ(counts[1]->GetTitle(), "Go");
    EXPECT_EQ(counts[1]->GetIconImage(), 104u);
    EXPECT_EQ(counts[3]->GetIconImage(), 103u);
    EXPECT_FALSE(link.slotFlags[1]) << "taken";
}

// Zero counts are drawn too: slots 1 and 2 hold 0, yet four entries are expected. For the icon at
// (100, 50), x is 100 plus half its width of 20 plus 15, which is 125.
TEST(cIP2_WP_FrameTest, TheTeamsIngredientCountsBesideTheirIcons)
{
    FakeGameLink link;
    InstalledLink installed(&link);
    link.ingredients[0] = 4;
    link.ingredients[3] = 12;
    auto frame = MakeFrame();
    std::vector<std::unique_ptr<cIP2_2DP>> owned;
    for (auto*& icon : frame->GetRoles().ingredientIcons)
        icon = Sized<cIP2_2DP>(owned, 20, 20);
    frame->GetRoles().ingredientIcons[3]->SetPosition(100, 50);
    Recorded recorded;
    frame->Render();
    ASSERT_EQ(recorded.drawn.size(), 4u);
    EXPECT_EQ(recorded.drawn[0].text, "4");
    EXPECT_EQ(recorded.drawn[3].text, "12");
    EXPECT_EQ(recorded.drawn[3].x, 100.0f + 10.0f + 15.0f);
    EXPECT_EQ(recorded.drawn[3].y, 55.0f);
    EXPECT_EQ(recorded.drawn[3].size, 15.0f);
    link.panelTeam = -1;
    recorded.drawn.clear();
    frame->Render();
    EXPECT_TRUE(recorded.drawn.empty()) << "no team, no counts";
}

// A frame of 3 columns, pitch 50, header 40 and one footer row, the team holding 4 crafted
// weapons: 2 rows.
struct LaidOut
{
    // Four cells over three columns push the last into a second row. Ingredient counts 1 to 3 and
    // the crafting tab get no item, so Relayout also has to cope with partly filled roles.
    LaidOut()
    {
        frame = MakeFrame();
        frame->SetGrid({3, 50, 40, 1});
        cIP2_WP_Frame::Roles& roles = frame->GetRoles();
        roles.title[0] = Sized<cIP2_2DP>(owned, 20, 30);
        roles.title[1] = Sized<cIP2_2DP>(owned, 200, 40);
        roles.title[2] = Sized<cIP2_2DP>(owned, 20, 30);
        roles.footer[0] = Sized<cIP2_2DP>(owned, 20, 20);
        roles.footer[1] = Sized<cIP2_2DP>(owned, 200, 20);
        roles.footer[2] = Sized<cIP2_2DP>(owned, 20, 20);
        roles.sides[0] = Sized<cIP2_2DP>(owned, 8, 8);
        roles.description = Sized<cIP2_2DTxt>(owned, 100, 20);
        for (auto*& icon : roles.ingredientIcons)
            icon = Sized<cIP2_2DP>(owned, 30, 30);
        roles.ingredientCounts[0] = Sized<cIP2_2DButton>(owned, 30, 20);
        roles.normalTab = Sized<cIP2_2DTabButton>(owned, 60, 30);
        roles.normalTab->SetPosition(7, 0);
        for (int k = 0; k < 4; ++k)
            frame->GetCells().push_back(Sized<cIP2_WP_Cell>(owned, 46, 46));
        for (int k = 0; k < 78; ++k)
            frame->GetCraftedCells().push_back(Sized<cIP2_2DP>(owned, 46, 46));
    }
    // Declared before frame so that it is destroyed after it; the frame's roles and lists point
    // into these items.
    std::vector<std::unique_ptr<cIP2_2DP>> owned;
    std::unique_ptr<cIP2_WP_Frame> frame;
};

// Exact float comparison works here because the expected values are whole numbers or multiples of
// an eighth. The label tells pieces apart, since failures all point at these two lines.
void ExpectAt(const cIP2_2DP* item, float x, float y, const char* what)
{
    EXPECT_EQ(item->GetX(), x) << what;
    EXPECT_EQ(item->GetY(), y) << what;
}

TEST(cIP2_WP_FrameTest, RelayoutPlacesEveryPieceForTheCraftedCount)
{
    FakeGameLink link;
    InstalledLink installed(&link);
    link.craftedCount = 4;
    LaidOut l;
    l.frame->Relayout();
    const cIP2_WP_Frame::Roles& r = l.frame->GetRoles();
    // 4 / 3 + 1 gives 2 crafted rows; with the footer row that is 3 pitches, so 40 + 150 + 77 =
    // 267.
    EXPECT_EQ(l.frame->GetHeight(), 40.0f + 50.0f * 3 + 77.0f);
    ExpectAt(l.frame.get(), 0.0f, 50.0f, "the frame");
    EXPECT_EQ(r.sides[0]->GetHeight(), 267.0f - 20.0f);
    // Positions are centres relative to the frame's middle, with y upwards. The top edge is 267 /
    // 2 = 133.5, so a piece 30 high sits at 118.5 and one 40 high at 113.5.
    ExpectAt(r.title[0], -109.0f, 118.5f, "title left");
    ExpectAt(r.title[1], 1.0f, 113.5f, "title middle");
    ExpectAt(r.title[2], 111.0f, 118.5f, "title right");
    ExpectAt(r.description, 18.0f, 127.5f, "description");
    const auto& cells = l.frame->GetCells();
    // Half a pitch in from the left edge, -146.5 + 25 = -121.5; half a pitch below the header,
    // 133.5 - 40 - 25 = 68.5.
    ExpectAt(cells[0], -121.5f, 68.5f, "cell 0");
    ExpectAt(cells[2], -21.5f, 68.5f, "cell 2");
    ExpectAt(cells[3], -121.5f, 18.5f, "cell 3, second row");
    ExpectAt(r.footer[0], -109.0f, 33.5f, "footer left");
    ExpectAt(r.footer[1], 0.0f, 33.5f, "footer middle");
    const auto& crafted = l.frame->GetCraftedCells();
    // Index 5 is row 5 / 3 = 1 and column 5 % 3 = 2, so it lies 100 right of and 50 below crafted
    // 0.
    ExpectAt(crafted[0], -121.5f, -1.5f, "crafted 0");
    ExpectAt(crafted[5], -21.5f, -51.5f, "crafted 5");
    EXPECT_TRUE(crafted[5]->IsVisible());
    EXPECT_FALSE(crafted[6]->IsVisible()) << "rows x columns shown";
    // The icons are a quarter of the frame's width apart: 293 / 4 = 73.25, and three steps lead
    // from -113.875 to 105.875.
    ExpectAt(r.ingredientIcons[0], -113.875f, -91.5f, "ingredient 0");
    ExpectAt(r.ingredientIcons[3], 105.875f, -91.5f, "ingredient 3");
    ExpectAt(r.ingredientCounts[0], -113.875f, -63.5f, "its count");
    ExpectAt(r.normalTab, 7.0f, 148.5f, "normal tab");
}

// The row count divides by the columns, so zero has to stop the layout before that; the height
// stays at its reset value.
TEST(cIP2_WP_FrameTest, NoColumnsLaysNothingOut)
{
    FakeGameLink link;
    InstalledLink installed(&link);
    link.craftedCount = 4;
    LaidOut l;
    l.frame->SetGrid({0, 50, 40, 1});
    l.frame->Relayout();
    EXPECT_EQ(l.frame->GetHeight(), 560.0f);
    ExpectAt(l.frame->GetCells()[1], 0.0f, 0.0f, "a cell untouched");
}

// A count of -1 is taken as 78. Eight rows of 10 offer 80 places, more than there are cells, so
// the number shown needs its own cap.
TEST(cIP2_WP_FrameTest, AFullCraftedListCountsSeventyEightAndShowsAtMostSeventyEight)
{
    FakeGameLink link;
    InstalledLink installed(&link);
    link.craftedCount = -1;
    LaidOut l;
    l.frame->SetGrid({10, 50, 40, 1});
    l.frame->GetCraftedCells().push_back(l.frame->GetCraftedCells()[0]); // a scene listing one too many
    l.frame->Relayout();
    EXPECT_EQ(l.frame->GetHeight(), 40.0f + 50.0f * (8 + 1) + 77.0f) << "78 / 10 + 1 rows";
    // The extra entry repeats cell 0, so hiding it would hide cell 0 as well and leave 77.
    size_t shown = 0;
    for (size_t k = 0; k < 78; ++k)
        shown += l.frame->GetCraftedCells()[k]->IsVisible() ? 1 : 0;
    EXPECT_EQ(shown, 78u);
}
} // namespace
