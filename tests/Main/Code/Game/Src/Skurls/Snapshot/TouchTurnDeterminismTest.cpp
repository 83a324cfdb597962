// The turn played on the HUD's touch controls through the program's frame: the pad turn's round,
// its creature manager naming the creature the turn names, the touch widget updated and drawn by
// the frame and fed its touches by the test. A finger on the right walk area walks the creature,
// one on the jump area that follows it jumps it, each tap on fire fires the gun once; every
// press goes as a pad would send it, through the first pad device, "GamePad2", the user's
// bindings, the Gui and the creature's node. Two runs are equal, a run with the round's jobs on
// eight workers equals the inline one, and a save taken with a finger down on the walk area
// loads into a world built afresh and runs on frame for frame.
#include "../Input/TouchControlKit.h"
#include "../Input/TouchControlSetsFixture.h"
#include "../Match/Harness/FakeSkurlManTurn.h"
#include "PadTurnKit.h"

namespace
{
using namespace PadTurnKit;

constexpr int kFrames = 440;
constexpr int kSelectFrame = 240;
constexpr int32_t kWalkFinger = 0;
constexpr int32_t kJumpFinger = 1;
constexpr int32_t kFireFinger = 2;
// Down on the first frame, up on the last.
struct Hold
{
    int from;
    int to;
};
constexpr Hold kWalk = {10, 230};
constexpr Hold kJump = {30, 31};
constexpr Hold kFireTaps[] = {{320, 323}, {380, 383}};
// Mid-walk, the finger on the walk area.
constexpr int kSaveFrame = 100;

int32_t PhaseOf(const Hold& hold, int frame)
{
    if (frame < hold.from || frame > hold.to)
        return -1;
    return frame == hold.from ? 0 : (frame == hold.to ? 2 : 1);
}

PadState IdlePad(int)
{
    return {};
}

// The shipped layout's keys, among the world's own game variables.
const char* LayoutKeys()
{
    static const std::string keys = [] {
        const std::string options = TouchControlKit::kLayoutVars;
        const size_t open = options.find('{');
        return options.substr(open + 1, options.rfind('}') - open - 1);
    }();
    return keys.c_str();
}

// The layout is read again from this world's variables, and forgotten after it.
struct FreshLayout
{
    FreshLayout() { TouchLayoutSettings::Forget(); }
    ~FreshLayout() { TouchLayoutSettings::Forget(); }
};

// The pad turn's world, the shipped touch layout among its game variables, whose creature
// manager names the creature the turn statistics name, as the real manager takes it from them
// when the turn begins: the shooter.
// The player's scheme is the touch controls: chosen before the HUD makes its controls.
struct TouchSchemeChosen
{
    TouchControlKit::SchemeChoice choice{SkurlHUDMobileControls::kSchemeByte_Touch};
};

struct TouchTurnWorld : FreshLayout, TouchSchemeChosen, PadTurnWorld
{
    explicit TouchTurnWorld(bool threaded) : PadTurnWorld(threaded, LayoutKeys())
    {
        Harness& h = w.world.round.harness;
        h.skurls->bodies = {shooter, nullptr, nullptr, nullptr, target};
        RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_TouchControls);
    }

    // Looked up each time: a load may make the HUD's children afresh.
    SkurlHUDMobileTouchControl* Scheme() const
    {
        SkurlHUDMobileControls* controls = hud->GetMobileControls();
        return controls != nullptr ? controls->GetTouchScheme() : nullptr;
    }

    MatchHarness::CurrentFollowsTurn follows;
};

// What the touches did, frame by frame.
struct TouchRun
{
    std::vector<uint32_t> checksums;
    std::vector<int32_t> states;
    std::vector<int> shots;
    float startX = 0.0f;
    float endX = 0.0f;
    int jumpTouches = 0;
    // At the save, and of the loaded world before its first frame.
    uint32_t savedHash = 0;
    uint32_t loadedHash = 0;
};

TouchButton* FootButton(SkurlHUDMobileTouchControl* scheme, uint32_t slot)
{
    uint32_t count = 0;
    TouchControlStateInterface* set = scheme->GetCurrentSet();
    TouchButton* const* buttons = set != nullptr ? set->GetButtons(&count) : nullptr;
    const bool onFoot = set != nullptr && set == static_cast<TouchControlStateInterface*>(scheme->GetFootSet());
    EXPECT_TRUE(onFoot) << "the creature stands on its feet";
    return onFoot && slot < count ? buttons[slot] : nullptr;
}

// The touch on one button of the foot set, as the touch-controls entity hands it on; the hit
// test must give it to that button.
void TouchOn(SkurlHUDMobileTouchControl* scheme, uint32_t slot, int32_t finger, int32_t phase, XVector2f at, int frame)
{
    bool taken = false;
    EXPECT_EQ(scheme->HitTest(finger, at, &taken), FootButton(scheme, slot)) << "frame " << frame << ", slot " << slot;
    EXPECT_TRUE(scheme->OnTouch(finger, phase, at)) << "frame " << frame << ", slot " << slot;
}

// Frame f's touches, before its logic step. The jump finger lands where the jump area stands
// (it follows the creature) and lifts there; fire is tapped at its centre.
void Touches(SkurlHUDMobileTouchControl* scheme, int frame, TouchRun* run)
{
    if (scheme == nullptr)
        return;
    // The fingers are on the glass, as the translator's touch messages would have it: the
    // touch-controls entity keeps the scheme on while touch is the last input method.
    RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_TouchControls);
    if (const int32_t phase = PhaseOf(kWalk, frame); phase >= 0)
    {
        const TouchButton* right = FootButton(scheme, TCtrlFootState::kSlot_WalkRight);
        // Near the area's outer edge (full speed), below the right edge's dead zone.
        if (right != nullptr)
            TouchOn(scheme, TCtrlFootState::kSlot_WalkRight, kWalkFinger, phase,
                    {right->GetX() + right->GetWidth() * 0.35f, right->GetY() - 300.0f}, frame);
    }
    if (const int32_t phase = PhaseOf(kJump, frame); phase >= 0)
    {
        const TouchButton* jump = FootButton(scheme, TCtrlFootState::kSlot_Jump);
        if (jump != nullptr)
        {
            EXPECT_TRUE(jump->IsEnabled()) << "the creature is on screen";
            TouchOn(scheme, TCtrlFootState::kSlot_Jump, kJumpFinger, phase, {jump->GetX(), jump->GetY()}, frame);
            ++run->jumpTouches;
        }
    }
    for (const Hold& tap : kFireTaps)
    {
        if (const int32_t phase = PhaseOf(tap, frame); phase >= 0)
        {
            const TouchButton* fire = FootButton(scheme, TCtrlFootState::kSlot_Fire);
            if (fire != nullptr)
                TouchOn(scheme, TCtrlFootState::kSlot_Fire, kFireFinger, phase, {fire->GetX(), fire->GetY()}, frame);
        }
    }
}

uint16_t SaveFlags(const TouchTurnWorld& world)
{
    return uint16_t(kSnapshot_ReplayFileCheck | (kSnapshot_GuiRecord0 << UserMan::MapUserToGui(world.user)));
}

// The fresh world's input path stood as the unbroken run left it at the end of the frame
// before `frame`: the finger down on the walk area, the pad source holding the walk the frame
// before that sent, the pad device's queue what that frame sent.
void StandTheFingerAt(TouchTurnWorld& world, int frame, TouchRun* run)
{
    SkurlHUDMobileTouchControl* scheme = world.Scheme();
    ASSERT_NE(scheme, nullptr);
    scheme->Update();
    Touches(scheme, frame - 2, run);
    scheme->Update();
    world.input.Tick();
    Touches(scheme, frame - 1, run);
    scheme->Update();
}

// The touch turn from frame 0, saved after `saveAt` frames when a snapshot is given; or built
// afresh, loaded from the snapshot at that frame and run on.
TouchRun RunTouchTurn(bool threaded, GameSnapshot* save = nullptr, GameSnapshot* load = nullptr, int at = 0)
{
    TouchTurnWorld world(threaded);
    EXPECT_EQ(world.user, 0u);
    EXPECT_NE(world.Scheme(), nullptr);
    TouchRun run;
    run.startX = world.shooter->GetWorldPosition().x;
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        run.loadedHash = HashNow();
        StandTheFingerAt(world, at, &run);
        frame = at;
    }
    for (; frame < kFrames;)
    {
        Touches(world.Scheme(), frame, &run);
        world.Frame(frame, &IdlePad, kSelectFrame);
        ++frame;
        run.checksums.push_back(world.w.world.round.harness.checksums.back());
        run.states.push_back(world.shooter->GetState());
        run.shots.push_back(world.explosions->triggered);
        if (save != nullptr && frame == at)
        {
            EXPECT_EQ(save->Save(SaveFlags(world)), S_OK);
            run.savedHash = HashNow();
        }
    }
    run.endX = world.shooter->GetWorldPosition().x;
    return run;
}

// The unbroken run saved mid-walk, a second run, and the save loaded and run on.
void TouchTurnBothWays(bool threaded, std::vector<uint32_t>* checksums = nullptr)
{
    GameSnapshot saved;
    const TouchRun first = RunTouchTurn(threaded, &saved, nullptr, kSaveFrame);
    ASSERT_EQ(first.checksums.size(), size_t(kFrames));
    EXPECT_GT(std::count(first.states.begin(), first.states.end(), kSkurlState_Walking), 30);
    EXPECT_GT(std::count(first.states.begin(), first.states.end(), kSkurlState_Jumping), 0) << "the jump area jumped it";
    EXPECT_EQ(first.jumpTouches, 2);
    EXPECT_GT(first.endX, first.startX + 20.0f) << "walked right";
    // The tap fires the gun's one volley once: nothing before it, the volley alone after it, and
    // the second tap, the gun's one deployment spent, adds nothing.
    const int firstTap = kFireTaps[0].from;
    const int secondTap = kFireTaps[1].from;
    EXPECT_EQ(first.shots[size_t(firstTap - 1)], 0);
    const int afterFirst = first.shots[size_t(secondTap - 1)];
    EXPECT_EQ(afterFirst, 2) << "the first tap fired the gun: one volley of its two bullets";
    EXPECT_EQ(first.shots[size_t(firstTap + 30)], afterFirst) << "and only once";
    EXPECT_EQ(first.shots.back(), afterFirst) << "the second tap fired nothing more";

    const TouchRun second = RunTouchTurn(threaded);
    EXPECT_EQ(first.checksums, second.checksums) << "a second run, threaded " << threaded;

    ASSERT_TRUE(saved.HoldsState());
    const TouchRun loaded = RunTouchTurn(threaded, nullptr, &saved, kSaveFrame);
    EXPECT_EQ(loaded.loadedHash, first.savedHash) << "the loaded world is the saved one";
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, kSaveFrame), 0)
        << "the first frame whose tree checksum differs, threaded " << threaded;
    EXPECT_EQ(loaded.states, std::vector<int32_t>(first.states.begin() + kSaveFrame, first.states.end()));
    EXPECT_EQ(loaded.shots.back(), first.shots.back());
    EXPECT_EQ(loaded.endX, first.endX);
    if (checksums != nullptr)
        *checksums = first.checksums;
}
} // namespace

TEST(TouchTurnDeterminismTest, TouchesWalkJumpAndFireThroughThePadRepeatAndASaveWithAFingerDownLoads)
{
    TouchTurnBothWays(false);
}

// Run by the threaded test below in a process of its own, its pool of eight workers started;
// its trace is the unbroken run's checksums.
TEST(TouchTurnDeterminismTest, DISABLED_TouchPoolRun)
{
    const std::string path = PoolRun::StartChildPool("HUX_TOUCH_TURN_POOL", "HUX_TOUCH_TURN_TRACE");
    ASSERT_FALSE(path.empty());
    std::vector<uint32_t> checksums;
    TouchTurnBothWays(true, &checksums);
    if (!HasFailure())
        PoolRun::WriteTrace(path, checksums);
}

// The round's threaded jobs run on the calling thread in this process (no pool started) and on
// eight workers in the child: the same checksums, frame for frame; the child also repeats and
// loads its run.
TEST(TouchTurnDeterminismTest, TheTouchTurnsJobsOnEightWorkersGiveTheChecksumsOfTheJobsRunInline)
{
    const std::vector<uint32_t> inlineRun = RunTouchTurn(true).checksums;
    const PoolRun::Trace threaded = PoolRun::InChild("TouchTurnDeterminismTest.DISABLED_TouchPoolRun",
                                                     "HUX_TOUCH_TURN_POOL", "HUX_TOUCH_TURN_TRACE", 8);
    PoolRun::ExpectSame(inlineRun, threaded, "eight workers against inline");
}
