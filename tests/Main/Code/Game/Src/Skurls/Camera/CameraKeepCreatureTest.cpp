// The keep-current-creature flag on the game's own turn: while the player places, aims or holds
// a gadget the pointer is theirs to aim with, not a pan; a computer's turn or another machine's
// online turn keeps nothing, and a glide keeps nothing while it runs.
#include <gtest/gtest.h>

#include "../Snapshot/RealTurnKit.h"
#include "Main/Code/Game/Src/Skurls/Camera/CameraTestKit.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetGame.h"

namespace
{
// A match channel that says whose turn it is and carries nothing.
struct TurnChannel : NetGame::MatchChannel
{
    // Returns the row's localTurn value, so one channel object can stand for our own online turn
    // and for another machine's.
    bool IsLocalTurn() override { return local; }
    void SendMatchBuffer(const char*, const uint8_t*, uint32_t) override {}
    bool TakeMatchBuffer(const char*, std::vector<uint8_t>*) override { return false; }
    void SendEventData(uint32_t, const uint8_t*, uint32_t) override {}
    bool TakeDueEvent(uint32_t*, std::vector<uint8_t>*) override { return false; }
    bool local = true;
};

TEST(CameraKeepCreatureTest, ThePlayersOwnAimingKeepsTheCreatureAndNothingElseDoes)
{
    CameraTestKit::TestView view;
    RealTurnKit::Round r;
    HuxPtr<CameraMan> camera = r.harness.Attach<CameraMan>(CLSID_CameraMan);
    ASSERT_TRUE(camera);
    camera->AttachSceneCamera();
    camera->JumpTo({0.0f, 0.0f, 1000.0f});
    r.Open();
    r.harness.Frames(30);
    ASSERT_NE(r.Current(), nullptr);
    const uint32_t team = uint32_t(BaseTurnStats::GetCurrentTeam());
    // The baseline before the table: with a creature up but no placing flag and no gun requested,
    // the flag must read false, so a true below comes from what the row sets.
    camera->UpdateKeepCreatureFlag();
    EXPECT_FALSE(camera->IsKeepingCreature()) << "walking with nothing in hand";

    struct Case
    {
        const char* what;
        bool placing;
        bool gun;
        bool computer;
        bool online;
        bool localTurn;
        bool glide;
        bool kept;
    };
    // The last column is the expected flag. Rows pair up to isolate one cause: the two online rows
    // differ just in localTurn, and the glide row is the first row with a glide added.
    const Case cases[] = {
        {"placing", true, false, false, false, true, false, true},
        {"holding the gun", false, true, false, false, true, false, true},
        {"placing, a computer's team", true, false, true, false, true, false, false},
        {"the gun, a computer's team", false, true, true, false, true, false, false},
        {"placing online, our turn", true, false, false, true, true, false, true},
        {"placing online, another's turn", true, false, false, true, false, false, false},
        {"placing while a glide runs", true, false, false, false, true, true, false},
    };
    TurnChannel channel;
    for (const Case& c : cases)
    {
        r.turn().SetPlacingSkurls(c.placing);
        if (c.gun)
            r.Current()->RequestCurrentEquip(int32_t(r.gun), true);
        r.harness.Frames(2);
        // The team and network overrides go in after the two frames and come out before the next
        // row, so the game's own frames run without them and just the flag update sees them.
        MatchSpec::SetTeamAICharacter(team, XString(c.computer ? "Clever" : ""));
        MatchSpec::SetNetworkGameOverride(c.online);
        channel.local = c.localTurn;
        NetGame::SetMatchChannel(c.online ? &channel : nullptr);
        // Started with no frame in between, so the glide is still running when the flag is
        // updated.
        if (c.glide)
            camera->GlideTo(4000.0f, 0.0f, 1, 30.0f);
        camera->UpdateKeepCreatureFlag();
        EXPECT_EQ(camera->IsKeepingCreature(), c.kept) << c.what;
        // The channel is a local of this test, so the global pointer to it is cleared in each row.
        // A failed EXPECT doesn't return, so these resets run after a mismatch too.
        NetGame::SetMatchChannel(nullptr);
        MatchSpec::SetNetworkGameOverride(false);
        MatchSpec::SetTeamAICharacter(team, XString(""));
        if (c.glide)
            camera->StartGlide(camera->GetPosition(), camera->GetPosition(), 0.0f, 0.0f);
        if (c.gun)
        {
            // For the computer's row this proves that the false flag came from the team and not
            // from an empty hand.
            EXPECT_NE(r.gadgets->GetCurrentGadgetKind(), 0u) << c.what << ": the gun is in hand";
        }
        r.turn().SetPlacingSkurls(false);
    }
}
} // namespace
