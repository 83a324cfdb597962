// A weapon-panel cell: the look it wants from the team's stock, delay and gadget, the numbers
// it draws, what focus describes and what a click takes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ui/WeaponPanelFakeLink.h"
#include "ui/Widgets/cIP2_2DTxt.h"
#include "ui/WeaponPanel/cIP2_WP_Cell.h"
#include "ui/WeaponPanel/cIP2_WP_Frame.h"

namespace
{
// Keys the fake link's maps and feeds the expected values: icon 1007 is 1000 + 7 and the focus
// token "Prompt7" ends in it.
constexpr uint32_t kGun = 7;

// One cell on an open frame, with a fake link in place of the game. A test changes the link, calls
// the cell, then reads what the cell reports, what the link logged or what was drawn. Member order
// matters: destruction runs in reverse, so the cell goes before the frame it points to, and the
// link goes last.
struct CellWorld
{
    CellWorld() : installed(&link)
    {
        frame.reset(static_cast<cIP2_WP_Frame*>(cIP2_WP_Frame::CreateItem()));
        frame->GetRoles().description = &description;
        // A click is taken only while the frame is open, so the tests start from this state.
        frame->SetState(cIP2_WP_Frame::kState_Open);
        cell.reset(static_cast<cIP2_WP_Cell*>(cIP2_WP_Cell::CreateItem()));
        cell->SetFrame(frame.get());
        cell->SetEquipment(int32_t(kGun));
        link.ammo[{0, kGun}] = 3;
        // Attached last, so nothing done while building the world lands in the recording.
        cIP2_2DP::SetRecorder(&drawn);
    }
    // The recorder is static and points at a member, so it is detached before that member is
    // destroyed.
    ~CellWorld() { cIP2_2DP::SetRecorder(nullptr); }
    // The pointers lead into the recording and are valid only until it is cleared or grows.
    std::vector<const cIP2_Drawn*> Texts() const
    {
        std::vector<const cIP2_Drawn*> texts;
        for (const cIP2_Drawn& d : drawn)
            if (d.kind == cIP2_Drawn::kText)
                texts.push_back(&d);
        return texts;
    }
    FakeGameLink link;
    InstalledLink installed;
    cIP2_2DTxt description;
    std::unique_ptr<cIP2_WP_Frame> frame;
    std::unique_ptr<cIP2_WP_Cell> cell;
    std::vector<cIP2_Drawn> drawn;
};

struct StateCase
{
    const char* what;
    std::function<void(FakeGameLink&)> setUp;
    uint32_t state;
};

TEST(cIP2_WP_CellTest, TheLookItWants)
{
    const std::vector<StateCase> cases = {
        {"in stock, no delay", [](FakeGameLink&) {}, 1},
        {"unlimited", [](FakeGameLink& l) { l.ammo[{0, kGun}] = 255; }, 1},
        {"none left", [](FakeGameLink& l) { l.ammo[{0, kGun}] = 0; }, 3},
        {"delayed", [](FakeGameLink& l) { l.delay[{0, kGun}] = 2; }, 2},
        {"delay 1 before the first turn", [](FakeGameLink& l) { l.delay[{0, kGun}] = 1, l.hadTurn = false; }, 1},
        {"delay 1 after a turn", [](FakeGameLink& l) { l.delay[{0, kGun}] = 1; }, 2},
        {"the actor may not use it", [](FakeGameLink& l) { l.actorUses[kGun] = false; }, 3},
        {"another team's panel: the actor does not count",
         [](FakeGameLink& l) {
             // The same refusal gives state 3 in the case above; only the current team differs
             // here, so state 1 shows that the refusal no longer counts.
             l.actorUses[kGun] = false;
             l.currentTeam = 1;
         },
         1},
        {"a used kind-6 gadget that may not chain",
         [](FakeGameLink& l) {
             l.gadgetKind = 6;
             l.usedWeapon = true;
             l.chains[kGun] = false;
         },
         3},
        {"a cavern it is not allowed in",
         [](FakeGameLink& l) {
             l.cavern = true;
             l.caverns[kGun] = false;
         },
         0},
    };
    for (const StateCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh world for each case keeps one case's changes to the link out of the next.
        CellWorld w;
        c.setUp(w.link);
        w.cell->UpdateLogic();
        EXPECT_EQ(w.cell->GetWantedState(), c.state);
        w.cell->Render();
        EXPECT_EQ(w.cell->GetShownState(), c.state);
        // Indexed by the expected state: a delayed gun (2) gives 3007, a refused one (3) gives
        // 4007, and state 0 has no icon.
        const uint32_t icons[4] = {0, 1000 + kGun, 3000 + kGun, 4000 + kGun};
        EXPECT_EQ(w.cell->GetIcon(), icons[c.state]);
    }
}

TEST(cIP2_WP_CellTest, AmmunitionInWhiteAndTheDelayInGreyRebuiltOnlyOnChange)
{
    CellWorld w;
    // The numbers are placed relative to this point: the delay at (10 - 2, 20 + 30) and the
    // ammunition at (10 + 2, 20 + 4).
    w.cell->SetPosition(10, 20);
    w.link.delay[{0, kGun}] = 2;
    w.cell->UpdateLogic();
    w.cell->Render();
    auto texts = w.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "2");
    EXPECT_EQ(texts[0]->x, 8.0f);
    EXPECT_EQ(texts[0]->y, 50.0f);
    EXPECT_EQ(texts[0]->rgba[0], 149.0f / 255.0f);
    EXPECT_EQ(texts[0]->mode, 2u);
    EXPECT_EQ(texts[1]->text, "3");
    EXPECT_EQ(texts[1]->x, 12.0f);
    EXPECT_EQ(texts[1]->y, 24.0f);
    EXPECT_EQ(texts[1]->rgba[0], 1.0f);
    EXPECT_EQ(texts[1]->mode, 0u);
    // Ends the use of the text pointers above and leaves the recording empty, so anything found in
    // it next comes from the second render.
    w.drawn.clear();
    w.cell->Render();
    EXPECT_TRUE(w.drawn.empty()) << "nothing changed: the cached drawing stands";
    w.link.ammo[{0, kGun}] = 255;
    w.link.delay[{0, kGun}] = 0;
    w.cell->UpdateLogic();
    w.cell->Render();
    EXPECT_TRUE(w.Texts().empty()) << "unlimited and no delay: no number";
}

TEST(cIP2_WP_CellTest, FocusDescribesTheWeaponAndACavernBlanksIt)
{
    CellWorld w;
    w.cell->OnFocusGained(1);
    EXPECT_STREQ(w.description.GetLocaliseToken(), "Prompt7");
    ASSERT_FALSE(w.drawn.empty());
    EXPECT_EQ(w.drawn[0].text, "Skurls/HUD/HudHighlight");
    EXPECT_EQ(w.link.calls, std::vector<std::string>{"notice"});
    w.cell->OnFocusLost();
    // Losing focus leaves a single space in the description, not an empty token.
    EXPECT_STREQ(w.description.GetLocaliseToken(), " ");
    w.link.cavern = true;
    w.link.caverns[kGun] = false;
    w.cell->OnFocusGained(0);
    EXPECT_STREQ(w.description.GetLocaliseToken(), " ");
}

TEST(cIP2_WP_CellTest, AClickTakesTheWeaponAndClosesThePanel)
{
    CellWorld w;
    w.cell->OnClick(1);
    EXPECT_TRUE(w.link.requested.empty()) << "flag bit 0 ignores the click";
    w.cell->OnClick(0);
    EXPECT_EQ(w.link.requested, std::vector<uint32_t>{kGun});
    EXPECT_EQ(w.frame->GetState(), cIP2_WP_Frame::kState_Closing);
}

TEST(cIP2_WP_CellTest, InAVehicleOnlyCreatureSelectAndSkipGoAreTaken)
{
    for (int32_t equip : {7, 28, 29})
    {
        // A taken click leaves the frame closing, which would make it refuse the next equipment,
        // so each one gets its own world.
        CellWorld w;
        w.link.inVehicle = true;
        w.cell->SetEquipment(equip);
        w.cell->OnClick(0);
        EXPECT_EQ(w.link.requested.size(), equip == 7 ? 0u : 1u) << equip;
        EXPECT_EQ(w.frame->GetState(), equip == 7 ? cIP2_WP_Frame::kState_Open : cIP2_WP_Frame::kState_Closing);
    }
}

TEST(cIP2_WP_CellTest, AClickNeedsTheManagersAndAnOpenFrame)
{
    CellWorld w;
    w.link.managers = 0;
    w.cell->OnClick(0);
    // With the managers back, the closing frame is the only reason left to refuse the second
    // click.
    w.link.managers = FakeGameLink::kAll;
    w.frame->SetState(cIP2_WP_Frame::kState_Closing);
    w.cell->OnClick(0);
    // Requests are never cleared between the clicks, so one check covers both refusals.
    EXPECT_TRUE(w.link.requested.empty());
}
} // namespace
