// The name panels along the program's own paths: the current creature's choreography as a frame
// table of the turn's phases over a real round, and a whole turn of the game's own turn logic in
// which every creature's panel writes in its team colour, the shooter's flies up while
// its gun is busy and the target's counts its damage down one a frame; a save taken during the
// count-down loads into a round built afresh with every panel at rest on the true health and no
// panel bytes in the snapshot; two runs give the same checksums, inline and threaded; the
// creature standing at a vehicle sees its enter prompt only when a human plays it on this machine;
// leaving eases the plates up to the camera bounds' top, where they stay away until the turn ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "OnScopeEnd.h"
#include "../Snapshot/RealTurnKit.h"
#include "../Vehicle/VehicleTestKit.h"
#include "HUDPlateTextures.h"
#include "Main/Code/Game/Src/Skurls/Camera/CameraTestKit.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDCurrentArrow.h"
#include "Skurls/Camera/SkurlHUDPanel.h"
#include "Skurls/Camera/SkurlHUDPlate.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Vehicle/VehicleMan.h"

using namespace WholeTurnKit;
using Call = SkurlHUDDraw::Call;
using State = SkurlHUDPanel::State;

namespace
{
constexpr const char* kCameraSection = " Camera = { Zoom = { CloseDistance = 300; FarDistance = 3000; } }";
// Team 0 plays first on the swapped places: its first creature shoots at team 1's first.
constexpr int32_t kShooter = 0;
constexpr int32_t kTarget = 2;
// At 60 frames a second this is 22 seconds. It has to reach past the count-down and into the next
// team's turn, because the last entries of the trace are checked for the settled number and the
// resting panel.
constexpr int kVolleyFrames = 1320;

// The current creature's panel with the two reads a table sets: the jet pack's fuel and whether
// the target helper chooses.
class ScriptedPanel : public SkurlHUDPanel
{
public:
    ScriptedPanel() : SkurlHUDPanel(GetStaticClass()) {}
    // A negative fuel means there is no gauge to show. NaN is not negative and still counts as a
    // gauge, one that reads 0.
    float fuel = -1.0f;
    bool targeting = false;

protected:
    float ReadJetPackFuel() override { return fuel; }
    bool IsChoosingTarget() override { return targeting; }
};

// A real round with the plate textures, a test view and the scene camera attached.
struct CameraRound
{
    // Members are built in the order of their declaration, not of this list: textures, view,
    // round, camera. The camera comes last because it is attached through the round's harness, and
    // it is released first. Attach may yield null, so tests check the camera before using it.
    explicit CameraRound(const std::vector<RealTurnKit::Placement>& placements = RealTurnKit::DefaultPlacements(),
                         bool threaded = false)
        : r(placements, threaded, "", false, kCameraSection), camera(r.harness.Attach<CameraMan>(CLSID_CameraMan))
    {
        if (camera)
            camera->AttachSceneCamera();
    }
    HUDTesting::PlateTextures textures;
    CameraTestKit::TestView view;
    RealTurnKit::Round r;
    HuxPtr<CameraMan> camera;
};

// The position in the creature table is also the panel's index in the HUD. Returns -1 for a
// creature that is not in the table, which callers must rule out before indexing with it.
int32_t IndexOf(SkurlMan& creatures, BaseEntity* creature)
{
    for (uint32_t i = 0; i < creatures.GetCount(); ++i)
        if (creatures.GetSkurl(i) == creature)
            return int32_t(i);
    return -1;
}
} // namespace

TEST(SkurlHUDPanelTurnTest, TheCurrentCreaturesPanelFollowsTheTurnsPhasesFrameByFrame)
{
    CameraRound round;
    RealTurnKit::Round& r = round.r;
    HuxPtr<CameraMan>& camera = round.camera;
    ASSERT_TRUE(camera);
    r.Open();
    r.harness.Frames(130);
    // Leaving eases towards the top of the bounds, so a fixed top of 1000 gives the rise a known
    // goal.
    camera->SetBounds({-1e6f, -1e6f}, {1e6f, 1000.0f});
    const int32_t current = IndexOf(*r.skurls, r.skurls->GetCurrentSkurl());
    ASSERT_GE(current, 0);
    const int32_t other = current == 0 ? 1 : 0;
    // A panel of the test's own, next to the HUD's panel for the same creature. It moves on by the
    // explicit Update in the loop, while the arrow and the camera it acts on are the round's real
    // ones.
    HuxPtr<ScriptedPanel> panel(new ScriptedPanel);
    panel->Initialise();
    panel->SetSkurl(current, false);
    SkurlHUDCurrentArrow& arrow = *r.harness.hud->GetCurrentArrow();
    BaseTurnStats& turn = r.turn();
    const int32_t health = r.Creature(current)->GetHealth();
    // The rows are consecutive frames of one panel, so their order matters: the same inputs give
    // Resting in the first row and Away right after a gauge. Row four is Returning because two
    // leaving frames raised the plates to 5 and then 9.975, and a tenth less is still about 8.98,
    // too high to rest.
    const struct
    {
        bool inTurn, targeting, busy, idle;
        float fuel;
        bool isCurrent;
        int32_t state;
        bool arrowShown, cameraHeld;
        const char* why;
    } frames[] = {
        {true, false, false, false, -1.0f, true, State::kState_Resting, false, false, "acting: at rest"},
        {true, true, false, false, -1.0f, true, State::kState_Leaving, false, false, "targeting: leaves"},
        {true, false, true, false, -1.0f, true, State::kState_Leaving, false, false, "gun busy: still leaving"},
        {true, false, false, true, -1.0f, true, State::kState_Returning, true, true, "idle 10 s: the arrow"},
        {true, false, false, false, 37.9f, true, State::kState_Gauge, false, false, "jet pack: the gauge"},
        {true, false, false, false, std::numeric_limits<float>::quiet_NaN(), true, State::kState_Gauge, false, false,
         "fuel not a number"},
        {true, false, false, false, -1.0f, true, State::kState_Away, false, false, "gauge over in the turn: away"},
        {false, false, false, false, -1.0f, true, State::kState_Resting, false, false,
         "turn over: returns, at rest at once with no rise to sink"},
        {false, false, false, false, 20.0f, true, State::kState_Gauge, false, false, "a gauge again"},
        {true, false, false, false, 20.0f, false, State::kState_Resting, false, false,
         "no longer current: the gauge ends, nothing to sink"},
    };
    // Runs parallel to the rows. The gauge replaces the health with the fuel as a whole number:
    // 37.9 reads 37 and NaN reads 0. The last entry belongs to the other creature and so takes
    // both to have the same health.
    const uint32_t shown[] = {uint32_t(health), uint32_t(health), uint32_t(health), uint32_t(health), 37, 0,
                              uint32_t(health), uint32_t(health), 20, uint32_t(health)};
    float time = 10.0f;
    for (size_t i = 0; i < sizeof(frames) / sizeof(frames[0]); ++i)
    {
        const auto& f = frames[i];
        SCOPED_TRACE(f.why);
        // Each row sets all the turn's flags anew, so nothing the round's own logic left behind,
        // and no earlier row's flag, leaks into the result. What carries over is the panel's state
        // alone.
        turn.SetTurnInProgress(f.inTurn);
        turn.SetInHotSeat(false);
        turn.SetRetreatRequested(false);
        turn.SetInRetreatTime(false);
        turn.SetGadgetBusy(f.busy);
        turn.SetIdleTime(f.idle ? 10.5f : 0.0f);
        panel->targeting = f.targeting;
        panel->fuel = f.fuel;
        if (!f.isCurrent)
            panel->SetSkurl(other, false);
        // The arrow is hidden and the tracking mode set to 1 before the update, so a visible arrow
        // or a mode of 0 afterwards must come from this row's Update.
        arrow.Show(false);
        camera->SetTrackingMode(1);
        time += 1.0f / 60.0f;
        panel->Update(time);
        EXPECT_EQ(panel->GetState(), f.state);
        EXPECT_EQ(arrow.IsVisible(), f.arrowShown);
        EXPECT_EQ(camera->GetTrackingMode() == 0, f.cameraHeld);
        EXPECT_EQ(panel->GetShownNumber(), shown[i]);
        if (f.arrowShown)
        {
            // The arrow points at the creature it calls attention to, in front of the land.
            const XVector2f at = r.Creature(current)->GetWorldPosition();
            EXPECT_EQ(arrow.GetAnchor().x, at.x);
            EXPECT_EQ(arrow.GetAnchor().y, at.y);
            EXPECT_EQ(arrow.GetAnchor().z, 1.0f);
        }
    }
}

namespace
{
// The vectors get one entry a frame and share an index: entry n is the state after frame n + 1.
// The sets gather the states seen while the shooter is the current creature, the first of them
// only while its gadget is busy too.
struct PanelTrace
{
    std::vector<uint32_t> checksums;
    std::set<int32_t> shooterStatesWhileBusy;
    std::set<int32_t> shooterStatesInItsTurn;
    std::vector<int32_t> shooterStates;
    float shooterHighest = 0.0f;
    std::vector<uint32_t> targetShown;
    std::vector<int32_t> targetHealth;
    bool teamColoured[4] = {};
};

// The volley's turn from the round's opening, saving at saveFrame when asked.
PanelTrace RunVolley(bool threaded, GameSnapshot* save = nullptr, int saveFrame = 0)
{
    // The swapped places give team 0 the first turn, which the script needs: its inputs are
    // written for creature kShooter.
    CameraRound round(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), threaded);
    RealTurnKit::Round& r = round.r;
    HuxPtr<CameraMan>& camera = round.camera;
    EXPECT_TRUE(camera);
    camera->JumpTo({0.0f, 0.0f, 1000.0f});
    std::vector<Call> drawn;
    SkurlHUDDraw::SetRecorder(&drawn);
    const OnScopeEnd putBack([] { SkurlHUDDraw::SetRecorder(nullptr); });
    r.Open();
    int frame = 0;
    // The callback reads frame by reference, and the loop raises it after r.Frame() returns, so
    // the script's first input frame is 0. It is installed after Open(), so frames run while
    // opening take no input from the script.
    r.EndInputFrames([&] {
        SendInputs(frame, RealTurnKit::VolleyScript(),
                   [&] { r.Creature(kShooter)->RequestCurrentEquip(int32_t(r.gun), true); });
    });
    PanelTrace trace;
    float colours[4][4];
    for (int32_t i = 0; i < 4; ++i)
        SkurlHUDPlate::ColourOf(MatchSpec::GetTeamColour(uint32_t(r.Creature(i)->GetTeamIndex())), colours[i]);
    const auto seeColours = [&] {
        // A creature's text is recognised by its sub-order, 3 * i + 2, so creature 1 writes at 5.
        // The floats can be compared exactly because the expected colours come from the plate's
        // own ColourOf. Clearing afterwards keeps the recording from growing over the whole turn;
        // a flag once set stays set.
        for (const Call& call : drawn)
            for (int32_t i = 0; i < 4; ++i)
                if (call.kind == Call::kText && call.order == 3 * i + 2 && call.rgba[0] == colours[i][0] &&
                    call.rgba[1] == colours[i][1] && call.rgba[2] == colours[i][2] && call.rgba[3] == colours[i][3])
                    trace.teamColoured[i] = true;
        drawn.clear();
    };
    // The plates are first recorded as the round opens.
    seeColours();
    for (; frame < kVolleyFrames;)
    {
        r.Frame();
        ++frame;
        // The camera's own share is taken out of the frame's checksum. Unsigned arithmetic wraps,
        // so the subtraction is well defined even when the share is the larger number.
        trace.checksums.push_back(r.harness.checksums.back() - camera->GetSnapshotChecksum());
        const int32_t shooterState = r.harness.hud->GetPanel(kShooter)->GetState();
        trace.shooterStates.push_back(shooterState);
        trace.shooterHighest = std::max(trace.shooterHighest, r.harness.hud->GetPanel(kShooter)->GetRise());
        if (r.skurls->GetCurrentSkurl() == r.Creature(kShooter))
        {
            trace.shooterStatesInItsTurn.insert(shooterState);
            if (r.turn().IsGadgetBusy())
                trace.shooterStatesWhileBusy.insert(shooterState);
        }
        trace.targetShown.push_back(r.harness.hud->GetPanel(kTarget)->GetShownNumber());
        trace.targetHealth.push_back(r.Creature(kTarget)->GetHealth());
        seeColours();
        // Comes after the frame has run and been traced, so a save at frame n holds the state of
        // entry n - 1.
        if (save != nullptr && frame == saveFrame)
        {
            EXPECT_EQ(save->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    SkurlHUDDraw::SetRecorder(nullptr);
    return trace;
}

// The frame at which the target's shown number first steps down.
size_t FirstStep(const PanelTrace& trace)
{
    for (size_t i = 1; i < trace.targetShown.size(); ++i)
        if (trace.targetShown[i] < trace.targetShown[i - 1])
            return i;
    // 0 stands for no step at all. It cannot be mistaken for a real one, since the search starts
    // at 1, and callers assert a result above 0 before they read entry first - 1.
    return 0;
}
} // namespace

TEST(SkurlHUDPanelTurnTest, AWholeTurnColoursEveryPanelFliesTheShooterUpAndCountsTheTargetDown)
{
    const PanelTrace run = RunVolley(false);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(run.teamColoured[i]) << "creature " << i << " wrote in its team colour";
    // Walking, jumping and firing keep the gadget busy: the plates fly up towards the top of the
    // camera's bounds, most of the way over the walk; they sink back when the turn ends.
    EXPECT_EQ(run.shooterStatesWhileBusy.count(State::kState_Leaving), 1u) << "flies up while the gun is busy";
    EXPECT_GT(run.shooterHighest, 1000.0f);
    EXPECT_EQ(run.shooterStatesInItsTurn.count(State::kState_Returning), 1u) << "sinks back";
    EXPECT_EQ(run.shooterStates.back(), State::kState_Resting) << "back at rest in the next team's turn";
    // The real health drops by the full damage, and the shown number follows one at a time. With
    // the first step at entry first, entry first + i must show 99 - i until the two agree.
    ASSERT_EQ(run.targetHealth.back(), 100 - kVolleyDamage);
    const size_t first = FirstStep(run);
    ASSERT_GT(first, 0u) << "the count-down";
    EXPECT_EQ(run.targetShown[first - 1], 100u);
    for (size_t i = 0; i < size_t(kVolleyDamage); ++i)
        EXPECT_EQ(run.targetShown[first + i], 99u - i) << "one a frame";
    EXPECT_EQ(run.targetShown.back(), uint32_t(100 - kVolleyDamage));
}

TEST(SkurlHUDPanelTurnTest, TwoRunsGiveTheSameChecksumsInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded);
        const PanelTrace a = RunVolley(threaded);
        const PanelTrace b = RunVolley(threaded);
        // 0 means that no frame differs. Runs are compared within one threading mode, and the
        // shown numbers are compared separately from the checksums.
        EXPECT_EQ(FirstDifferingFrame(a.checksums, b.checksums, 0), 0);
        EXPECT_EQ(a.targetShown, b.targetShown);
    }
}

TEST(SkurlHUDPanelTurnTest, ASaveDuringTheCountDownLoadsIntoAFreshRoundWithThePanelsAtRestOnTheTrueHealth)
{
    const PanelTrace plain = RunVolley(false);
    const size_t first = FirstStep(plain);
    ASSERT_GT(first, 0u);
    // Ten frames after the first step lands in the middle of the count: the save follows entry
    // first + 9, where the number shown is 90. This needs a volley that does more than 10 damage.
    const int saveFrame = int(first) + 10;
    GameSnapshot save;
    const PanelTrace saved = RunVolley(false, &save, saveFrame);
    // The run that saves is compared with the one that doesn't over its full length, so an effect
    // of saving that shows up later in the turn is caught as well.
    EXPECT_EQ(FirstDifferingFrame(plain.checksums, saved.checksums, 0), 0) << "saving changes nothing";
    ASSERT_TRUE(save.HoldsState());

    // The saving run's round is gone by now, as it was local to RunVolley. The new one is opened
    // with the same placements before the state is restored into it.
    CameraRound round(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()));
    RealTurnKit::Round& fresh = round.r;
    HuxPtr<CameraMan>& camera = round.camera;
    ASSERT_TRUE(camera);
    fresh.Open();
    ASSERT_EQ(save.Restore(), S_OK);
    for (int32_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const SkurlHUDPanel& panel = *fresh.harness.hud->GetPanel(i);
        EXPECT_EQ(panel.GetState(), State::kState_Resting);
        EXPECT_EQ(panel.GetRise(), 0.0f);
        // The count-down is not resumed: a panel that showed 90 when saved shows the creature's
        // health straight after loading.
        EXPECT_EQ(panel.GetShownNumber(), uint32_t(fresh.Creature(i)->GetHealth())) << "the true health";
    }
    EXPECT_EQ(fresh.Creature(kTarget)->GetHealth(), 100 - kVolleyDamage);
    // The panels add no bytes: a panel's block is that of a plain entity.
    SkurlHUDPanel& panel = *fresh.harness.hud->GetPanel(0);
    SkurlHUDCurrentArrow& plainEntity = *fresh.harness.hud->GetCurrentArrow();
    EXPECT_EQ(panel.GetSnapshotSize(uint8_t(kSnapshot_ReplayFileCheck)), plainEntity.GetSnapshotSize(uint8_t(kSnapshot_ReplayFileCheck)));
}

namespace
{
// A tank in reach of whoever stands anywhere: its parts measure no distance to any point.
class ReachableTank : public VehicleTesting::PartsVehicle
{
public:
    ReachableTank() : PartsVehicle(1)
    {
        // The end pointer leaves out the literal's closing zero byte. The member holds a reference
        // to the datum whose raw pointer goes to Place.
        definition = HuxScript::Datum::Load("tank", kDefinition, kDefinition + sizeof(kDefinition) - 1);
        Place(definition.Get(), {0.0f, 0.0f}, 0);
    }
    // A distance of 0 is within any positive EntryDistance, so the test need not know where the
    // current creature stands.
    float GetDistanceSquared(const XVector2f& point) override { return (void)point, 0.0f; }

    static constexpr char kDefinition[] = "Tank = { EntryDistance = 100.0; HUDEnterOffset = 80.0; }";
    HuxPtr<HuxScript::Datum> definition;
};

// The lobby of a running session, with the creatures that play on this machine.
class SessionLobby : public NetSetup
{
public:
    // Both answers come from plain fields, so a case can start the session or move a creature to
    // another machine between two updates.
    bool IsInSession() const override { return inSession; }
    bool IsSkurlLocal(int32_t slot) const override { return local.count(slot) != 0; }
    bool inSession = false;
    std::set<int32_t> local;
};
} // namespace

TEST(SkurlHUDPanelTurnTest, TheVehiclePromptShowsOnlyForALocalHumanStandingAtTheVehicle)
{
    CameraRound round;
    RealTurnKit::Round& r = round.r;
    HuxPtr<CameraMan>& camera = round.camera;
    ASSERT_TRUE(camera);
    camera->JumpTo({0.0f, 0.0f, 1000.0f});
    HuxPtr<VehicleMan> vehicles = r.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    ASSERT_TRUE(vehicles);
    HuxPtr<ReachableTank> tank = VehicleTesting::PartsVehicle::Make<ReachableTank>();
    constexpr uint32_t kSlot = 3;
    // The tank is in its slot before the round opens, so the frames run below already record and
    // draw its prompt.
    vehicles->SetVehicle(kSlot, tank.Get());
    HuxPtr<SessionLobby> lobby(new SessionLobby);
    std::vector<Call> drawn;
    SkurlHUDDraw::SetRecorder(&drawn);
    const OnScopeEnd putBack([] { SkurlHUDDraw::SetRecorder(nullptr); });
    r.Open();
    r.harness.Frames(130);
    Skurl* creature = dynamic_cast<Skurl*>(r.skurls->GetCurrentSkurl());
    ASSERT_NE(creature, nullptr);
    const int32_t current = IndexOf(*r.skurls, creature);
    // The cases mean nothing unless the creature can enter this very slot, so the test stops here
    // otherwise.
    ASSERT_EQ(creature->GetEnterableVehicle(false), int32_t(kSlot)) << "the creature stands at the tank";
    const uint32_t team = uint32_t(creature->GetTeamIndex());
    SkurlHUDPanel& panel = *r.harness.hud->GetPanel(current);
    const uint32_t foreground = r.harness.hud->GetGameForegroundPass();
    const int32_t mode = panel.GetDisplayMode();
    // The prompt needs a team without a computer player, and also one of three things: an offline
    // match, a session not yet running, or a creature played here. That is why the first row shows
    // it with local false. Mode 3 separates the two results: the prompt counts as shown, yet
    // nothing is drawn.
    const struct
    {
        bool network, inSession, local, computer;
        int32_t mode;
        bool prompt, drawn;
        const char* why;
    } cases[] = {
        {false, false, false, false, mode, true, true, "offline, a human"},
        {false, false, false, true, mode, false, false, "offline, the computer"},
        {true, false, false, false, mode, true, true, "online before the session runs"},
        {true, true, true, false, mode, true, true, "online, played here"},
        {true, true, false, false, mode, false, false, "online, played on another machine"},
        {true, true, true, true, mode, false, false, "online, played here by the computer"},
        {false, false, false, false, 3, true, false, "the gauge-only mode out of the gauge draws nothing"},
        {false, false, false, false, 2, true, true, "health only: the prompt still"},
    };
    // Prompt lines are told from the name and health texts by font and size together.
    const auto countPromptLines = [&] {
        int lines = 0;
        for (const Call& call : drawn)
            if (call.kind == Call::kText && call.font == SkurlHUDPanel::kPromptFont &&
                call.size == SkurlHUDPanel::kPromptFontSize)
                ++lines;
        return lines;
    };
    // The round's own frames already drew the prompt of the creature at the tank.
    int promptLines = countPromptLines();
    float time = 100.0f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        MatchSpec::SetNetworkGameOverride(c.network);
        lobby->inSession = c.inSession;
        lobby->local = c.local ? std::set<int32_t>{current} : std::set<int32_t>{};
        // An empty character name makes the team a human's; any of the cases' computer rows gives
        // it a name.
        MatchSpec::SetTeamAICharacter(team, c.computer ? "Bot" : "");
        panel.SetDisplayMode(c.mode);
        time += 1.0f / 60.0f;
        panel.Update(time);
        EXPECT_EQ(panel.IsPromptShown(), c.prompt);
        drawn.clear();
        r.harness.hud->SetTextRebuildBudget(0);
        panel.RenderUpdate(time);
        // Raised over the tank by its "HUDEnterOffset", less so zoomed out.
        const float k = 1.0f - 0.4f * (1.0f - camera->GetRenderZoomFraction());
        const XVector2f at = tank->GetWorldPosition();
        const XVector2f want = r.harness.hud->WorldToScreen(XVector3f(at.x, at.y + k * 80.0f, 1.0f));
        int prompts = 0;
        promptLines += countPromptLines();
        // The foreground pass and the prompt's depth pick its image out of the plates' draws. The
        // count also catches a prompt drawn twice.
        for (const Call& call : drawn)
            if (call.kind == Call::kDrawImage && call.pass == foreground && call.order == SkurlHUDPanel::kPromptDepth)
            {
                ++prompts;
                EXPECT_EQ(call.x, want.x);
                EXPECT_EQ(call.y, want.y);
            }
        EXPECT_EQ(prompts, c.drawn ? 1 : 0);
    }
    // The two lines come from the round's own frames. The cases add none, even where the prompt
    // goes away and comes back, so its image is kept and not recorded again.
    EXPECT_EQ(promptLines, 2) << "recorded once, shadow and text, while the vehicle stays the same";
    SkurlHUDDraw::SetRecorder(nullptr);
    // The MatchSpec settings are static and would carry over into later tests, so they are put
    // back by hand, and the slot lets go of the tank.
    panel.SetDisplayMode(mode);
    MatchSpec::SetNetworkGameOverride(false);
    MatchSpec::SetTeamAICharacter(team, "");
    vehicles->SetVehicle(kSlot, nullptr);
}

TEST(SkurlHUDPanelTurnTest, LeavingEasesUpToTheBoundsTopStaysAwayAndSinksBackByATenthAFrame)
{
    CameraRound round;
    RealTurnKit::Round& r = round.r;
    HuxPtr<CameraMan>& camera = round.camera;
    ASSERT_TRUE(camera);
    r.Open();
    r.harness.Frames(130);
    constexpr float kTop = 1000.0f;
    camera->SetBounds({-1e6f, -1e6f}, {1e6f, kTop});
    const int32_t current = IndexOf(*r.skurls, r.skurls->GetCurrentSkurl());
    ASSERT_GE(current, 0);
    HuxPtr<ScriptedPanel> panel(new ScriptedPanel);
    panel->Initialise();
    panel->SetSkurl(current, false);
    BaseTurnStats& turn = r.turn();
    // The flags are set once, since no harness frame runs from here on and the round's logic
    // cannot change them; step() updates the panel alone.
    turn.SetTurnInProgress(true);
    turn.SetInHotSeat(false);
    turn.SetGadgetBusy(false);
    turn.SetIdleTime(0.0f);
    float time = 10.0f;
    const auto step = [&] {
        time += 1.0f / 60.0f;
        panel->Update(time);
    };
    panel->targeting = true;
    step();
    ASSERT_EQ(panel->GetState(), State::kState_Leaving);
    EXPECT_EQ(panel->GetRise(), kTop * 0.005f) << "a two-hundredth of the way a frame";
    float before = panel->GetRise();
    int frames = 1;
    // The limit on frames ends the loop if the panel never gets away, and the assertion after it
    // then reports the failure.
    while (panel->GetState() == State::kState_Leaving && frames < 2000)
    {
        // Kept from before each step, so after the loop it holds the rise one frame before the
        // panel went away. With the check on the final rise it pins the threshold at 25 below the
        // top, 975 here.
        before = panel->GetRise();
        step();
        ++frames;
    }
    ASSERT_EQ(panel->GetState(), State::kState_Away);
    EXPECT_LT(before + 25.0f, kTop) << "not away one frame earlier";
    EXPECT_GE(panel->GetRise() + 25.0f, kTop);
    // 1000 (1 - 0.995^n) reaches 975 after 736 frames.
    EXPECT_NEAR(frames, 736, 1);
    const float away = panel->GetRise();
    step();
    EXPECT_EQ(panel->GetState(), State::kState_Away) << "away stays away while it still targets";
    EXPECT_EQ(panel->GetRise(), away) << "and stops rising";
    panel->targeting = false;
    step();
    EXPECT_EQ(panel->GetState(), State::kState_Away) << "the target chosen, the creature still acts";
    EXPECT_EQ(panel->GetRise(), away);
    // Away ends with the turn, not with the targeting that started it, so this flag is what brings
    // the plates back.
    turn.SetTurnInProgress(false);
    step();
    ASSERT_EQ(panel->GetState(), State::kState_Returning) << "the turn over";
    EXPECT_FLOAT_EQ(panel->GetRise(), away * 0.9f) << "a tenth of the rise back a frame";
    frames = 1;
    // From about 975, losing a tenth each frame takes 66 frames to get to 1 or below, ending near
    // 0.93, so 200 leaves ample room. The panel comes to rest with that remainder still in its
    // rise.
    while (panel->GetState() == State::kState_Returning && frames < 200)
    {
        step();
        ++frames;
    }
    EXPECT_EQ(panel->GetState(), State::kState_Resting);
    EXPECT_LE(panel->GetRise(), 1.0f);
    EXPECT_GT(panel->GetRise(), 0.0f) << "the last pixel is not eased away";
}
