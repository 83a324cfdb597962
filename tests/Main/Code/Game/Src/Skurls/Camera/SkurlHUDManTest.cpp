// The HUD manager as the round makes it: its children in creation order, the name panels' modes
// frame by frame, the "SkurlPanelNext" latch, the replay marker's state and the front end's flag,
// a replay played back, the label colours from the game variables and the 12-byte snapshot block.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../Creature/CreatureFixture.h"
#include "../GameTestKit.h"
#include "HUDTestWorld.h"
#include "Skurls/Camera/SkurlHUDPanel.h"
#include "Skurls/Camera/SkurlHUDReplay.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Replay/InstantReplay.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "XApp/HuxAppCreate.h"

using CreatureTesting::ReadAt;
using HUDTesting::HUDWorld;

namespace
{
// Gives a child's class name as text, so the creation-order test compares readable names and a
// mismatch prints them.
const char* ClassOf(TaskObject* task)
{
    return SnapshotClassName(task->GetClass());
}

// The panel-next action registered as the program registers it, so the input map finds it.
struct PanelNextAction
{
    // The action list is emptied first, so only these two exist. "SkurlLeft" is registered ahead
    // so that the action under test is not the first one in the list.
    PanelNextAction()
    {
        ClearInputActions();
        RegisterInputAction("SkurlLeft");
        action = RegisterInputAction("SkurlPanelNext");
    }
    // The registered actions are global and would outlive this object, so they are cleared again
    // for the tests that follow.
    ~PanelNextAction() { ClearInputActions(); }
    int32_t action = -1;
};
} // namespace

TEST(SkurlHUDManTest, MakesItsChildrenInCreationOrderWithThePanelsPaused)
{
    HUDWorld world;
    std::vector<std::string> expected;
    // Each kind is made as a whole run, not panel and damage in pairs: children 0 to 15 are
    // panels, 16 to 31 damage displays, 32 to 41 the ten single ones and 42 to 53 the crate
    // contents.
    for (int i = 0; i < 16; ++i)
        expected.push_back("SkurlHUDPanel");
    for (int i = 0; i < 16; ++i)
        expected.push_back("SkurlHUDDamage");
    for (const char* name : {"SkurlHUDPowerBar", "SkurlHUDAimReticle", "TargetCursor", "SkurlHUDCurrentArrow",
                             "SkurlHUDFuseTimer", "SkurlHUDSelect", "SkurlHUDGadgetIcon", "SkurlHUDActivity",
                             "SkurlHUDReplay", "SkurlHUDMobileControls"})
        expected.push_back(name);
    for (int i = 0; i < 12; ++i)
        expected.push_back("SkurlHUDCrateContents");
    std::vector<std::string> made;
    int index = 0;
    // The walk goes to the end of the sibling list, not to the expected count, so an extra child
    // makes the final comparison fail too.
    for (TaskObject* child = world.HUD().GetFirstChild(); child != nullptr; child = child->GetNextSibling(), ++index)
    {
        made.push_back(ClassOf(child));
        EXPECT_EQ((child->GetFlags() & kTaskFlag_Paused) != 0, index < 16) << index << " " << made.back();
    }
    EXPECT_EQ(made, expected);
    EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Game, "SkurlHUDMan", 0));
    // Key 0 is the invalid one and is asked about after the loop, so i = 0 is turned into 1; the
    // keys asked here are 1, 1, 2, 3 and 4.
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_FALSE(world.HUD().IsActivityHidden(-1, i == 0 ? 1 : i)) << "no key but the invalid one";
    EXPECT_TRUE(world.HUD().IsActivityHidden(-1, 0));
}

TEST(SkurlHUDManTest, ShowAndHidePanelResumeAndPauseOnlyPanelsInRange)
{
    HUDWorld world;
    SkurlHUDMan& hud = world.HUD();
    hud.ShowPanel(2, true);
    SkurlHUDPanel* panel = hud.GetPanel(2);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetFlags() & kTaskFlag_Paused, 0);
    EXPECT_EQ(panel->GetSkurl(), 2);
    EXPECT_TRUE(panel->IsVital());
    hud.HidePanel(2);
    EXPECT_NE(panel->GetFlags() & kTaskFlag_Paused, 0);
    // One below the range, one just past the last of the sixteen panels (0 to 15) and one far past
    // it. Showing and hiding must do nothing for these, and the getter answers null instead of
    // reading outside its panels.
    for (int32_t outside : {-1, 16, 200})
    {
        hud.ShowPanel(outside, true);
        hud.HidePanel(outside);
        EXPECT_EQ(hud.GetPanel(outside), nullptr) << outside;
    }
}

TEST(SkurlHUDManTest, LabelColoursComeFromTheGameVariablesOverTwoHundredFiftyFive)
{
    MatchHarness::HarnessOptions options = HUDTesting::WithHUD();
    // The variables go in through the options so that they are in place before the harness makes
    // its HUD. Keys are left out on purpose: a missing label key leaves its channel at 1, a
    // missing shadow key at 0.
    options.gameVars = "GameVars = { WS_UI_Font_Red = 128; WS_UI_Font_Blue = 0; WS_UI_Font_DropShadow_Green = 255; }";
    MatchHarness::Harness harness(options);
    const float* label = harness.hud->GetLabelColour();
    const float* shadow = harness.hud->GetLabelShadowColour();
    // Compared bit by bit, so the value must be the float quotient itself; multiplying by a
    // rounded 1 / 255 could land on a neighbouring float. The check after it gives the same number
    // in readable form.
    EXPECT_EQ(std::bit_cast<uint32_t>(label[0]), std::bit_cast<uint32_t>(128.0f / 255.0f));
    EXPECT_NEAR(label[0], 0.50196f, 1e-5f);
    EXPECT_EQ(label[1], 1.0f) << "no green key keeps 1";
    EXPECT_EQ(label[2], 0.0f);
    EXPECT_EQ(label[3], 1.0f);
    EXPECT_EQ(shadow[0], 0.0f);
    EXPECT_EQ(shadow[1], 1.0f);
    EXPECT_EQ(shadow[2], 0.0f);
    EXPECT_EQ(shadow[3], 1.0f);
}

// One logic frame of the panel modes: the camera's zoom, a "SkurlPanelNext" press delivered
// before the frame, and the input-lock reasons; then what the manager holds after it.
struct ModeFrame
{
    float zoom;
    bool press;
    uint32_t lockReasons;
    // The mode in use after the frame. It equals the chosen one unless the far zoom overrides it:
    // chosen 1 then becomes 2, while chosen 3 stays 3.
    int32_t mode;
    // The mode that presses step through. The zoom never changes it, which is how zooming back in
    // finds the earlier mode again.
    int32_t chosen;
    // True whenever the camera is far out, even if the mode is the same with and without the
    // override, as in the 0.85 row.
    bool override;
    // Only a true value is checked; false means the row says nothing about the latch.
    bool latchCleared;
};

TEST(SkurlHUDManTest, PanelModesFollowZoomPressAndLockFrameByFrame)
{
    PanelNextAction next;
    ASSERT_GE(next.action, 0);
    HUDWorld world;
    MatchHarness::FakeSkurlHUDMan& hud = *world.harness.hud;
    // The rows are one continuous run on one manager, each starting from the mode the row before
    // it left, so a row cannot be moved or removed alone. Unlocked presses step 1, 2, 3, 0, 1,
    // wrapping after 3. Zoom 0.5 does not override and 0.8 does, so the limit lies between them.
    const std::vector<ModeFrame> frames = {
        {0.0f, false, 0, 1, 1, false, false},
        {0.0f, true, 0, 2, 2, false, false},
        {0.0f, true, 0, 3, 3, false, false},
        {0.0f, true, 0, 0, 0, false, false},
        {0.0f, true, 0, 1, 1, false, false},
        {0.0f, false, 0, 1, 1, false, false},
        // Zoomed far out: the bars; a press does not cycle.
        {0.8f, false, 0, 2, 1, true, false},
        {0.9f, true, 0, 2, 1, true, false},
        // Back in: the mode chosen before.
        {0.5f, false, 0, 1, 1, false, false},
        // The weapon panel open, or reason 3: the press clears the latch and cycles nothing.
        {0.0f, true, 1u << 0, 1, 1, false, true},
        {0.0f, true, 1u << 3, 1, 1, false, true},
        {0.0f, true, 1u << 1, 2, 2, false, false},
        {0.0f, true, 0, 3, 3, false, false},
        // Mode 3 stays 3 far out.
        {0.85f, false, 0, 3, 3, true, false},
        {0.0f, false, 0, 3, 3, false, false},
    };
    int index = 0;
    for (const ModeFrame& f : frames)
    {
        SCOPED_TRACE(testing::Message() << "frame " << index++);
        hud.renderZoom = f.zoom;
        // All four reasons are written every frame, so a lock from one row is lifted in the next.
        // For 1 << 3, reasons 0 to 2 are cleared and 3 is set. Reasons 0 and 3 swallow a press,
        // while reason 1 lets it through.
        for (uint32_t reason = 0; reason < 4; ++reason)
            NetGame::SetInputLockFlag(reason, (f.lockReasons >> reason) & 1u, false);
        if (f.press)
        {
            // Kind -1 drops old event bits and kind 14 then sets the press, in that order; a reset
            // after the press would wipe the event before Update could see it.
            SkurlHUDMan::OnInput(&hud, -1, 0, 0.0f);
            SkurlHUDMan::OnInput(&hud, 14, next.action, 1.0f);
        }
        hud.Update(0.0f);
        EXPECT_EQ(hud.GetPanelMode(), f.mode);
        EXPECT_EQ(hud.GetChosenPanelMode(), f.chosen);
        EXPECT_EQ(hud.IsZoomOverride(), f.override);
        if (f.latchCleared)
        {
            EXPECT_EQ(hud.GetLatch().state, 0);
            EXPECT_EQ(hud.GetLatch().value, 0.0f);
        }
        // Nothing in this test shows panel 5, so it is a sample of the panels that get the mode
        // without being asked for.
        EXPECT_EQ(hud.GetPanel(5)->GetDisplayMode(), f.mode) << "every panel gets the mode";
        // The next frame's reset drops the event bits.
        SkurlHUDMan::OnInput(&hud, -1, 0, 0.0f);
    }
    // The lock reasons are static and do not go away with the world, so they are lifted for later
    // tests.
    for (uint32_t reason = 0; reason < 4; ++reason)
        NetGame::SetInputLockFlag(reason, false, true);
}

// Events from a cleared latch, each (kind, action: 0 the panel-next action, else the index
// itself, value), and the state byte and value they leave.
struct LatchRow
{
    const char* what;
    // Kinds and actions are stored as floats beside the value to keep the rows short. They are
    // small whole numbers, which a float holds exactly, so the casts back to int32_t lose nothing.
    std::vector<std::vector<float>> events;
    // Bits 0 to 2 are the part a reset keeps, bits 3 to 7 the events since the last reset. Kind 14
    // gives 0x80 with 0x04, and kind 15 then adds 0x40 and turns 0x04 into 0x02, making 0xC2. Kind
    // 16 gives 0x20 with 0x01; kinds 17 and 18 add 0x10 and 0x08.
    uint8_t state;
    float value;
};

TEST(SkurlHUDManTest, TheLatchTakesOnlyItsActionAndNoIndexPastTheMap)
{
    PanelNextAction next;
    HUDWorld world;
    SkurlHUDMan& hud = world.HUD();
    // A placeholder in the rows, not an action index: the loop swaps it for the registered index.
    constexpr float kOurs = 0.0f;
    // "Released after positive" traced: the press leaves 0x84, the reset cuts it to 0x04, and kind
    // 17 adds 0x10, giving 0x14. The rows with a wrong index or an unknown kind must leave both
    // the state and the value untouched.
    const std::vector<LatchRow> rows = {
        {"pressed", {{14, kOurs, 1.0f}}, 0x84, 1.0f},
        {"pressed then released", {{14, kOurs, 1.0f}, {15, kOurs, 0.0f}}, 0xC2, 0.0f},
        {"pressed negative", {{16, kOurs, -1.0f}}, 0x21, -1.0f},
        {"released after positive", {{14, kOurs, 1.0f}, {-1, kOurs, 0}, {17, kOurs, 0.25f}}, 0x14, 0.25f},
        {"released after negative", {{16, kOurs, -1.0f}, {-1, kOurs, 0}, {18, kOurs, 0.5f}}, 0x09, 0.5f},
        {"a value change", {{13, kOurs, 0.5f}}, 0x00, 0.5f},
        {"a reset keeps bits 0..2", {{14, kOurs, 1.0f}, {-1, kOurs, 0}}, 0x04, 1.0f},
        {"another kind", {{19, kOurs, 1.0f}}, 0x00, 0.0f},
        {"index 200", {{14, 200, 1.0f}, {13, 200, 1.0f}}, 0x00, 0.0f},
        {"index 130, one past the map", {{14, 130, 1.0f}}, 0x00, 0.0f},
        {"a negative index", {{14, -5, 1.0f}}, 0x00, 0.0f},
    };
    for (const LatchRow& row : rows)
    {
        // Without this, the bits a reset keeps and the last value would carry over from one row
        // into the next.
        hud.ClearPanelNextInput();
        for (const std::vector<float>& e : row.events)
        {
            const int32_t action = e[1] == kOurs ? next.action : int32_t(e[1]);
            SkurlHUDMan::OnInput(&hud, int32_t(e[0]), action, e[2]);
        }
        EXPECT_EQ(hud.GetLatch().state, row.state) << row.what;
        EXPECT_EQ(hud.GetLatch().value, row.value) << row.what;
    }
    // A press first, so the full reset has something to undo. Kind -2 goes further than -1: it
    // also clears bits 0 to 2 and puts the value back.
    SkurlHUDMan::OnInput(&hud, 14, next.action, 1.0f);
    SkurlHUDMan::OnInput(&hud, -2, 0, 0.0f);
    EXPECT_EQ(hud.GetLatch().guard, 255);
    EXPECT_EQ(hud.GetLatch().state, 0);
    EXPECT_EQ(hud.GetLatch().value, hud.GetLatch().storedValue) << "a full reset restores the stored value";
}

// What the match description and the replay manager say, and the marker's state and the front
// end's replay flag after one frame.
struct ReplayRow
{
    bool allowed;
    bool requested;
    // 0 is no marker, 1 a replay asked for. State 2, for one that plays, cannot come up here
    // because no segment is started.
    int32_t state;
};

TEST(SkurlHUDManTest, TheReplayMarkerFollowsTheRequestOnlyWhenReplaysAreAllowed)
{
    HUDWorld world;
    SkurlHUDMan& hud = world.HUD();
    // Making the object is what puts it in place as the instance, which the assert confirms; the
    // pointer keeps it alive for the whole test.
    HuxPtr<ReplayMan> replays = HuxCreateObjectOf<ReplayMan>();
    ASSERT_EQ(ReplayMan::GetInstance(), replays.Get());
    NUI_Cache* cache = NUI_Cache::GetInstance();
    // The rows share one HUD. The last one follows the row that raised the marker, so it also
    // shows the state falling from 1 back to 0.
    const std::vector<ReplayRow> rows = {
        {false, true, 0},
        {true, false, 0},
        {true, true, 1},
        {false, false, 0},
    };
    for (const ReplayRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "allowed " << row.allowed << " requested " << row.requested);
        MatchSpec::BeginEdit();
        MatchSpec::SetAllowReplays(row.allowed);
        MatchSpec::EndEdit();
        // The request from the previous row is dropped first, so a row without a request really
        // has none.
        replays->ClearReplayRequest();
        if (row.requested)
            replays->RequestReplay();
        // The byte is read before Update so that a write by the manager would show. The cache need
        // not exist in this world, hence the null checks.
        const uint8_t hudByte = cache != nullptr ? cache->HudEnabled : 0;
        hud.Update(0.0f);
        ASSERT_NE(hud.GetReplayMarker(), nullptr);
        EXPECT_EQ(hud.GetReplayMarker()->GetState(), row.state);
        if (cache != nullptr)
        {
            EXPECT_FALSE(cache->ReplayPlaying != 0) << "set only while a replay plays";
            EXPECT_EQ(cache->HudEnabled, hudByte) << "the HUD byte is not the manager's";
        }
    }
}

// A replay manager playing a recorded turn back: the marker blinks (state 2) and the front end
// is told, whether or not a replay was also asked for; when the segment ends both go.
TEST(SkurlHUDManTest, AReplayPlayingBackPutsTheMarkerInStateTwoAndRaisesTheFlag)
{
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    HUDWorld world;
    SkurlHUDMan& hud = world.HUD();
    HuxPtr<ReplayMan> replays = HuxCreateObjectOf<ReplayMan>();
    ASSERT_EQ(ReplayMan::GetInstance(), replays.Get());
    // The setting is static and outlives the world, so it is kept here and put back at the end.
    const bool wereAllowed = MatchSpec::GetAllowReplays();
    MatchSpec::BeginEdit();
    MatchSpec::SetAllowReplays(true);
    MatchSpec::EndEdit();
    // With false the segment is recorded, with true it is played. Two frames are recorded and the
    // segment is ended before it is started again for playback.
    ASSERT_EQ(replays->StartSegment(0, false), S_OK);
    world.harness.Frames(2);
    replays->EndSegment();
    // Asked for on purpose while a segment is about to play: both states 1 and 2 now have their
    // cause, and 2 has to win.
    replays->RequestReplay();
    ASSERT_EQ(replays->StartSegment(0, true), S_OK);
    ASSERT_TRUE(replays->IsPlaying());
    // With a cache of its own the test can check the flag outright, where the previous test has to
    // allow for a missing one.
    HuxPtr<NUI_Cache> ownCache = HuxCreateObjectOf<NUI_Cache>();

    hud.Update(0.0f);
    SkurlHUDReplay* marker = hud.GetReplayMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetState(), 2) << "playing outranks the request";
    NUI_Cache* cache = NUI_Cache::GetInstance();
    ASSERT_EQ(cache, ownCache.Get());
    EXPECT_TRUE(cache->ReplayPlaying != 0);
    marker->RenderUpdate(1.0f);
    marker->RenderUpdate(1.0f + 1.0f / 60.0f);
    EXPECT_FALSE(world.Calls(SkurlHUDDraw::Call::kQuad).empty()) << "the marker draws while the replay plays";

    // Replays forbidden mid-play: the marker goes even though the segment still plays.
    MatchSpec::BeginEdit();
    MatchSpec::SetAllowReplays(false);
    MatchSpec::EndEdit();
    hud.Update(0.0f);
    EXPECT_EQ(marker->GetState(), 0);
    EXPECT_FALSE(cache->ReplayPlaying != 0);

    // Replays are allowed again before the last check, so state 0 there comes from having nothing
    // to show and not from the ban. Both the request and the segment have to end, since either one
    // would keep the marker up.
    MatchSpec::BeginEdit();
    MatchSpec::SetAllowReplays(true);
    MatchSpec::EndEdit();
    replays->ClearReplayRequest();
    replays->EndSegment();
    hud.Update(0.0f);
    EXPECT_EQ(marker->GetState(), 0) << "nothing plays and nothing is asked for";
    EXPECT_FALSE(cache->ReplayPlaying != 0);
    InstantReplay::Stop();
    GameSnapshot::ProcessRequests();
    MatchSpec::BeginEdit();
    MatchSpec::SetAllowReplays(wereAllowed);
    MatchSpec::EndEdit();
}

TEST(SkurlHUDManTest, TheSnapshotIsTheTwelveByteLatchClearedBeforeASave)
{
    PanelNextAction next;
    HUDWorld world;
    SkurlHUDMan& hud = world.HUD();
    // A plain manager supplies the size of the inherited part, so the assert measures only what
    // the HUD adds, whatever the base writes.
    HuxPtr<BaseManager> plain = MatchHarness::Harness::Make<BaseManager>(CLSID_BaseManager);
    const uint32_t size = hud.GetSnapshotSize(0);
    ASSERT_EQ(size, plain->GetSnapshotSize(0) + 12);
    SkurlHUDMan::OnInput(&hud, 14, next.action, 0.75f);
    std::vector<uint8_t> live(size);
    ASSERT_EQ(hud.SaveSnapshot(live.data()), size);
    // The HUD's block comes ahead of the base's bytes: the value at 0, the state at 8, the guard
    // at 9. The last two bytes must be zero, as they are part of the checksummed twelve.
    EXPECT_EQ(ReadAt<float>(live, 0), 0.75f);
    EXPECT_EQ(live[8], 0x84);
    EXPECT_EQ(live[9], 255);
    EXPECT_EQ(live[10], 0);
    EXPECT_EQ(live[11], 0);
    // This clears the latch, so the pressed bytes had to be saved before it. The test then holds
    // both forms: the pressed one to load later and the cleared one to compare.
    hud.PreSnapshotSave();
    std::vector<uint8_t> bytes(size);
    ASSERT_EQ(hud.SaveSnapshot(bytes.data()), size);
    // Everything is zero but the guard at byte 9, which stays 255 through the clearing.
    const uint8_t golden[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data(), golden, 12), 0);
    // The harness's HUD names its bytes with its own class's name.
    EXPECT_STREQ(hud.GetSnapshotFieldName(11), SnapshotClassName(hud.GetClass()));
    // Byte 11 is the last of the HUD's block and byte 12 the first of the base's, so these two
    // checks pin the border between them.
    EXPECT_STRNE(hud.GetSnapshotFieldName(12), SnapshotClassName(hud.GetClass()));
    char text[16];
    // A space, eight hex digits and a space make ten characters, which is why only the first ten
    // of the description are compared.
    std::snprintf(text, sizeof(text), " %08x ", Snapshot::Checksum(bytes.data(), 12));
    EXPECT_EQ(std::string(static_cast<const char*>(hud.DescribeSnapshot())).substr(0, 10), text);
    // A load puts the latch back and the handler on its node.
    SkurlHUDMan::OnInput(&hud, 16, next.action, -1.0f);
    // The latch and the handler are both spoiled first, so that the checks at the end can only
    // pass if loading repairs them.
    LogicalGuiInput::RemoveHandlerFromNode(kNode_Game, "SkurlHUDMan", 0);
    ASSERT_EQ(hud.LoadSnapshot(live.data()), size);
    hud.PostSnapshotLoad();
    EXPECT_EQ(hud.GetLatch().value, 0.75f);
    EXPECT_EQ(hud.GetLatch().state, 0x84);
    EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Game, "SkurlHUDMan", 0));
}
