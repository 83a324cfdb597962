// The fake-manager harness of the match flow's tests: the program's classes registered as its
// start-up registers them, then for each neighbour a fake registered under the neighbour's
// class id while the harness lives (the game's record registered again after), so the flow's
// own creation by class id makes the fake; the managers among them made and published as the
// round would publish them; the static services (team logic, desync log, users, the game-state
// record) installed. Every fake's call goes into one ordered log (FakeLog.h). A stepper runs
// frames on a task tree of its own, one logic frame and one render walk each, and keeps each
// frame's tree checksum. Game variables come from a datum text given to GameVars::Set.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ClassSwap.h"
#include "FakeLog.h"
#include "Fakes.h"
#include "SeatedUsersKit.h"
#include "Skurls/Snapshot/SnapshotChecksumCache.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/Huxmo.h"

namespace MatchHarness
{
// The default game variables: the wind's segments and the water's rise amounts.
constexpr const char* kDefaultGameVars = "GameVars = { NumWindSegments = 10; FarMapWindSegments = 4; "
                                         "WaterRiseAmount_Slow = 10.0; WaterRiseAmount_Medium = 25.0; "
                                         "WaterRiseAmount_Fast = 50.0; }";

// Which managers the harness makes and publishes at once (each can also be made later).
struct HarnessOptions
{
    bool landscape = false;
    // The game's own landscape manager behind its class id rather than the scripted fake.
    bool realLandscape = false;
    bool physics = true;
    bool skurls = true;
    bool commentary = true;
    bool ai = false;
    bool hud = false;
    bool crates = false;
    // The game's own target helper behind its class id rather than the scripted fake.
    bool realTargetHelper = false;
    const char* gameVars = kDefaultGameVars;
};

class Harness
{
public:
    explicit Harness(const HarnessOptions& options = HarnessOptions());
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // A new object of the class id as the program makes it (count held by the pointer), cast
    // to T; null when the id makes no T.
    template <class T> static HuxPtr<T> Make(const CLSID& classId)
    {
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&classId);
        return HuxPtr<T>(made != nullptr ? dynamic_cast<T*>(static_cast<IXSerializable*>(made)) : nullptr);
    }
    // Made by class id and appended under the harness's root.
    template <class T> HuxPtr<T> Attach(const CLSID& classId)
    {
        HuxPtr<T> task = Make<T>(classId);
        if (task)
            root->AddChild(task.Get());
        return task;
    }
    // The managers, made by their game class ids and published.
    FakeLandscapeMan* MakeLandscape();
    FakeAIMan* MakeAI();
    FakeSkurlHUDMan* MakeHUD();
    FakeCrateMan* MakeCrates();

    // One frame: with endInputFrames, the end of the input frame and then the GUI step's input
    // (guiStep), in the order the program's logic frame takes them; then a logic frame and, on
    // every renderEvery-th frame, the render step (renderStep, with the render clock) and a
    // render walk. The render clock runs on every frame. The tree checksum after it is kept.
    void Frame();
    void Frames(int count);
    // The frames run so far, and the render clock with them, for a world built afresh that goes
    // on from a saved frame.
    void SetFramesRun(uint32_t frames);
    // Game variables from datum text ("GameVars = { Key = value; }").
    static void SetGameVars(const char* text);

    bool started = false;
    // Off, no frame ends its input frame: a test that hands input straight to its handlers
    // before a frame keeps its edges until it clears them.
    bool endInputFrames = false;
    // The frame's input as the GUI step hands it on, after the end of the input frame.
    std::function<void()> guiStep;
    int renderEvery = 1;
    std::function<void(float)> renderStep;
    HuxPtr<TaskMan> tasks;
    HuxPtr<BaseManager> root;
    HuxPtr<FakeLandscapeMan> landscape;
    HuxPtr<FakePhysicsMan> physics;
    HuxPtr<FakeSkurlMan> skurls;
    HuxPtr<FakeCommentaryMan> commentary;
    HuxPtr<FakeAIMan> ai;
    HuxPtr<FakeSkurlHUDMan> hud;
    HuxPtr<FakeCrateMan> crates;
    // A task like the team logic it stands for, so made on the heap and let go of by count.
    HuxPtr<FakeTeamLogic> teamLogicHeld{new FakeTeamLogic};
    FakeTeamLogic& teamLogic{*teamLogicHeld};
    FakeSyncLog syncLog;
    // Seated by the test (users.Seat) after it names them.
    MatchUsers users;
    std::vector<uint32_t> checksums;
    // The frames' tree checksums go through it: a block no frame changed is not hashed again.
    SnapshotChecksumCache checksumCache;

private:
    std::vector<std::unique_ptr<ClassSwap>> m_swaps;
    float m_renderTime = 0.0f;
    uint32_t m_frame = 0;
};
} // namespace MatchHarness
