// The instant replay after the player's turn, on the program's path: the local match started from
// the set-up screen as the match-start kit starts it (the signed-in player against one computer
// player on the theme's landscape), every creature's health lowered to 1 and the placement seed
// fixed once the match is described (edits the lobby does not offer). In the player's turn the
// pad's button opens the weapon panel, its directions and accept pick the grenade's cell, and its
// fire button throws it a short way; its blast kills the thrower itself (the recorded turn holds
// the creature's damage and its death), which makes the turn worth a replay. The replay
// driver covers the screen before it restores the turn's start and again before it brings the
// live game back, each time through the HUD's fades: the HUD's fade steps run to black and back
// twice in order, the HUD's black cover shows between them, and the frame read back while the
// screen is covered is dark where the match was drawn before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Replay/InstantReplay.h"
#include "Skurls/Replay/ReplayMan.h"
#include "host/NSBundle.h"
#include "platform/ios/skurls/matchstart/MatchStartKit.h"

namespace
{
using namespace MatchStartKit;

constexpr int kFrameLimit = 12000;
constexpr uint32_t kPlacementSeed = 1234567;
constexpr const char* kWeapon = "Grenade";
// Frames for the tapped panel to close and the creature to take the weapon; frames the fire
// button is held (a short throw).
constexpr uint32_t kEquipSettle = 40;
constexpr uint32_t kFireHeld = 4;
constexpr uint32_t kPressFrames = 3;

// The HUD's fade as the probe saw it change.
enum class Fade
{
    Idle,
    ToBlack,
    FromBlack,
};

Fade FadeOf(int32_t state)
{
    return state == 3 || state == 4 ? Fade::ToBlack : state == 1 || state == 2 ? Fade::FromBlack : Fade::Idle;
}

const char* Name(Fade fade)
{
    return fade == Fade::ToBlack ? "to black" : fade == Fade::FromBlack ? "from black" : "idle";
}

class ReplayFadeProbe final : public MatchStartProbe
{
public:
    // The grenade's cell was found on the open panel and tapped; what the creature held after.
    bool tapped = false;
    int32_t heldEquip = -1;
    uint32_t panelStateAfterTap = ~0u;
    bool fired = false;
    // The replay driver ran, and stopped again.
    bool replayStarted = false, replayEnded = false;
    // The kinds of the recorded turn's events as the replay started.
    std::vector<uint32_t> turnEvents;
    // Each change of the HUD's fade, with whether the replay driver was running and the HUD's
    // black cover was showing once the change was seen.
    struct Step
    {
        Fade fade;
        bool running, cover;
    };
    std::vector<Step> fades;
    // Whether the fade was busy while the driver waited for it; whether the replayed turn was seen
    // playing between the fade in and the next fade to black, and the cover showing then.
    bool busySeenWhileRunning = false;
    bool playingSeen = false, coveredWhilePlaying = false;
    // Frames read back: the HUD over the match before the shot, and the screen covered.
    int32_t beforeShot = -1, covered = -1;
    std::string trace;

protected:
    void OnMatchDescribed() override
    {
        MatchSpec::BeginEdit();
        for (uint32_t t = 0; t < MatchSpec::GetNumTeams(); ++t)
            for (uint32_t c = 0; c < MatchSpec::GetTeamSkurlCount(t); ++c)
                MatchSpec::SetSkurlHealth(t, c, 1);
        MatchSpec::SetPlacementSeed(kPlacementSeed);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
    }

    void OnPlayedFrame(const std::string& name, uint32_t shownFor) override
    {
        (void)shownFor;
        if (!ReadsDone() || name != "HUD")
            return;
        ++m_frames;
        if (!tapped)
            TapWeapon();
        else if (!fired)
            Fire();
        else
            Watch();
    }

private:
    void TapWeapon()
    {
        const auto* panel = ShownItem<cIP2_2DWeaponPanel>("WeaponPanel");
        if (panel == nullptr || panel->GetState() != cIP2_2DWeaponPanel::kState_Open)
        {
            Stop("the panel is not open to pick from");
            return;
        }
        const uint32_t wanted = GetEquipIndex(kWeapon) + 1;
        for (uint32_t row = 0; row < cIP2_2DWeaponPanel::kRows; ++row)
            for (uint32_t column = 0; column < cIP2_2DWeaponPanel::kColumns; ++column)
                if ((panel->GetCell(row, column).GetEquipmentID() & 0xFFFFu) == wanted)
                {
                    // The pad's directions from the selected cell to the weapon's, then accept.
                    host::GCExtendedGamepad* buttons = pad->extendedGamepad();
                    const int32_t fromRow = panel->HasSelection() ? panel->GetSelectedRow() : 0;
                    const int32_t fromColumn = panel->HasSelection() ? panel->GetSelectedColumn() : 0;
                    for (int32_t r = fromRow; r != int32_t(row); r += r < int32_t(row) ? 1 : -1)
                        m_presses.push_back(r < int32_t(row) ? buttons->dpad()->down() : buttons->dpad()->up());
                    for (int32_t c = fromColumn; c != int32_t(column); c += c < int32_t(column) ? 1 : -1)
                        m_presses.push_back(c < int32_t(column) ? buttons->dpad()->right() : buttons->dpad()->left());
                    m_presses.push_back(buttons->buttonA());
                    hands.Grab();
                    beforeShot = int32_t(hands.frames.size()) - 1;
                    tapped = true;
                    m_since = 0;
                    Note("cell " + std::to_string(row) + "," + std::to_string(column) + " from " +
                         std::to_string(fromRow) + "," + std::to_string(fromColumn) + ", " +
                         std::to_string(m_presses.size()) + " presses");
                    return;
                }
        std::string cells;
        for (uint32_t row = 0; row < cIP2_2DWeaponPanel::kRows; ++row)
            for (uint32_t column = 0; column < cIP2_2DWeaponPanel::kColumns; ++column)
                if (const uint32_t id = panel->GetCell(row, column).GetEquipmentID())
                    cells += " " + std::to_string(row) + "," + std::to_string(column) + ":" + std::to_string(id);
        Note("cells" + cells + ", looking for " + std::to_string(wanted));
        Stop("no cell of the panel holds the weapon");
    }

    // Each press held a few frames and let go a few more; then the weapon is thrown.
    void Fire()
    {
        if (m_next < m_presses.size())
        {
            if (m_since == 0)
                m_presses[m_next]->setValue(1.0f);
            else if (m_since == kPressFrames)
                m_presses[m_next]->setValue(0.0f);
            if (++m_since == 2 * kPressFrames)
                ++m_next, m_since = 0;
            return;
        }
        ++m_since;
        if (m_since == kEquipSettle)
        {
            const GadgetMan* gadgets = GadgetMan::Get();
            heldEquip = gadgets != nullptr ? gadgets->GetCurrentEquip() : -1;
            if (const auto* panel = ShownItem<cIP2_2DWeaponPanel>("WeaponPanel"))
                panelStateAfterTap = panel->GetState();
            pad->extendedGamepad()->buttonX()->setValue(1.0f);
        }
        else if (m_since == kEquipSettle + kFireHeld)
        {
            pad->extendedGamepad()->buttonX()->setValue(0.0f);
            fired = true;
            Note("fired at " + std::to_string(m_frames) + ", holding equipment " + std::to_string(heldEquip));
        }
    }

    void Watch()
    {
        const int32_t state = GetHudFadeState();
        const bool running = InstantReplay::IsRunning();
        const cIP2_2DP* cover = ShownItem("FullscreenFade");
        const bool covering = cover != nullptr && cover->IsShown();
        const ReplayMan* replays = ReplayMan::GetInstance();
        const bool playing = replays != nullptr && replays->IsPlaying();
        if (running && !replayStarted)
        {
            if (const ReplaySeg* segment = replays != nullptr ? replays->GetTurnSegment() : nullptr)
                for (const ReplayEvent& event : segment->events)
                    turnEvents.push_back(event.type);
            Note(std::to_string(m_frames) + ": the replay starts; " + TurnEvents(replays));
        }
        replayStarted = replayStarted || running;
        NoteRecording(replays);
        busySeenWhileRunning = busySeenWhileRunning || (running && IsHudFadeBusy());
        const Fade fade = FadeOf(state);
        if (fades.empty() ? fade != Fade::Idle : fades.back().fade != fade)
        {
            fades.push_back({fade, running, covering});
            Note(std::to_string(m_frames) + ": " + Name(fade) + (running ? " running" : "") +
                 (covering ? " covered" : ""));
        }
        // Between the first fade to black and the fade back in: the screen is covered.
        if (running && fade == Fade::Idle && covering && covered < 0 && fades.size() == 2)
        {
            hands.Grab();
            covered = int32_t(hands.frames.size()) - 1;
        }
        if (running && playing && fade == Fade::Idle && fades.size() == 4)
        {
            playingSeen = true;
            coveredWhilePlaying = coveredWhilePlaying || covering;
        }
        if (replayStarted && !running)
        {
            replayEnded = true;
            Stop("the replay is over");
        }
        else if (GetHudState() == kHud_RoundOver && !replayStarted)
        {
            Note(TurnEvents(replays));
            Stop("the round ended with no replay");
        }
    }

    // When the turn's recording starts and when the turn is marked replayable, once each: a
    // replay needs both.
    void NoteRecording(const ReplayMan* replays)
    {
        if (!m_recordingSeen && replays != nullptr && replays->IsRecording())
        {
            m_recordingSeen = true;
            Note(std::to_string(m_frames) + ": the turn is recorded");
        }
        const BaseTurnStats* turn = BaseTurnStats::GetInstance();
        if (!m_replayableSeen && turn != nullptr && turn->IsReplayable())
        {
            m_replayableSeen = true;
            Note(std::to_string(m_frames) + ": the turn is marked replayable");
        }
    }

    // The recorded turn's events, type:index=value, which the replay's thresholds weigh.
    static std::string TurnEvents(const ReplayMan* replays)
    {
        const ReplaySeg* segment = replays != nullptr ? replays->GetTurnSegment() : nullptr;
        if (segment == nullptr)
            return "no turn was recorded";
        std::string text = "the turn's events:";
        for (const ReplayEvent& event : segment->events)
            text += " " + std::to_string(event.type) + ":" + std::to_string(event.index) + "=" + std::to_string(event.value);
        return text;
    }

    void Stop(const char* why)
    {
        Note(std::to_string(m_frames) + ": " + why);
        host::DisplayLink::Main().Stop();
    }
    // A line of the run's course, kept and shown as it comes: the run takes minutes.
    void Note(const std::string& line)
    {
        trace += line + "\n";
        std::fprintf(stderr, "replay run: %s\n", line.c_str());
    }

    uint32_t m_frames = 0, m_since = 0;
    bool m_recordingSeen = false, m_replayableSeen = false;
    std::vector<host::GCControllerButtonInput*> m_presses;
    size_t m_next = 0;
};

struct ReplayFadeRun : ProgramRunKit::StagedRun
{
    ReplayFadeProbe probe;
    std::vector<std::string> uiLog;
};

ReplayFadeRun& RunOnce()
{
    static ReplayFadeRun* run = []
    {
        auto* made = new ReplayFadeRun;
        RunWithPad(made, host::NSBundle::mainBundle().bundlePath(), kFrameLimit);
        return made;
    }();
    return *run;
}

std::string Steps(const std::vector<ReplayFadeProbe::Step>& steps)
{
    std::string text;
    for (const ReplayFadeProbe::Step& step : steps)
        text += std::string(Name(step.fade)) + (step.cover ? " (covered)" : "") + ", ";
    return text;
}
} // namespace

// The panel opened by the pad, the pad picks the grenade's cell: the panel closes and the
// turn's creature holds the grenade, which the fire button throws.
TEST(AppReplayFadeTest, ThePadsPickArmsTheCreatureWithTheGrenade)
{
    const ReplayFadeRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const ReplayFadeProbe& p = run.probe;
    ExpectPanelOpenedForTheFirstTeam(p.panel);
    ASSERT_TRUE(p.tapped) << p.trace;
    EXPECT_EQ(p.heldEquip, int32_t(GetEquipIndex(kWeapon))) << p.trace;
    EXPECT_NE(p.panelStateAfterTap, uint32_t(cIP2_2DWeaponPanel::kState_Open)) << "the pick closes the panel";
    EXPECT_TRUE(p.fired) << p.trace;
}

// The replay after the player's turn runs its handshake on the HUD's fades: to black before the
// turn's start is restored, back in for the replayed turn, to black before the live game comes
// back, and back in; the cover shows between a fade to black and the next fade in, and not while
// the replayed turn plays.
TEST(AppReplayFadeTest, TheReplaysHandshakeRunsOnTheHudsFades)
{
    const ReplayFadeRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const ReplayFadeProbe& p = run.probe;
    ASSERT_TRUE(p.replayStarted) << "no replay followed the player's turn\n" << p.trace;
    // The recording starts with the throw, and holds a death.
    ASSERT_FALSE(p.turnEvents.empty()) << p.trace;
    EXPECT_EQ(p.turnEvents.front(), kReplayEvent_GadgetUsed) << p.trace;
    EXPECT_NE(std::find(p.turnEvents.begin(), p.turnEvents.end(), kReplayEvent_Kill), p.turnEvents.end()) << p.trace;
    EXPECT_TRUE(p.replayEnded) << p.trace;
    EXPECT_TRUE(p.busySeenWhileRunning) << "the driver never waited on the HUD's fade";
    const std::vector<Fade> expected = {Fade::ToBlack, Fade::Idle, Fade::FromBlack, Fade::Idle,
                                        Fade::ToBlack, Fade::Idle, Fade::FromBlack, Fade::Idle};
    ASSERT_EQ(p.fades.size(), expected.size()) << Steps(p.fades) << "\n" << p.trace;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.fades[i].fade, expected[i]) << Steps(p.fades);
        // The driver's last step waits for the last fade in and stops the frame it ends.
        if (i + 1 < expected.size())
        {
            EXPECT_TRUE(p.fades[i].running) << "every fade belongs to the replay";
        }
    }
    // A fade to black leaves the cover showing; a fade in takes it away.
    EXPECT_TRUE(p.fades[1].cover);
    EXPECT_TRUE(p.fades[5].cover);
    EXPECT_FALSE(p.fades[3].cover);
    EXPECT_FALSE(p.fades[7].cover);
    EXPECT_TRUE(p.playingSeen) << "the replayed turn was never seen playing";
    EXPECT_FALSE(p.coveredWhilePlaying) << "the replayed turn played under the cover";
}

// Read back from the device: the match under the HUD before the shot, and the screen dark while
// the fade to black covers it.
TEST(AppReplayFadeTest, TheFrameReadBackWhileCoveredIsDark)
{
    const ReplayFadeRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const ReplayFadeProbe& p = run.probe;
    ASSERT_GE(p.beforeShot, 0);
    ASSERT_GE(p.covered, 0) << p.trace;
    const auto& frames = p.hands.frames;
    ASSERT_FALSE(frames[size_t(p.beforeShot)].pixels.empty());
    ASSERT_FALSE(frames[size_t(p.covered)].pixels.empty());
    const float before = ScreenFrameKit::LitShare(frames[size_t(p.beforeShot)]);
    const float covered = ScreenFrameKit::LitShare(frames[size_t(p.covered)]);
    EXPECT_GT(before, 0.01f) << "the match draws next to nothing";
    EXPECT_LT(covered, 0.005f) << "lit " << before << " before the shot";
}
