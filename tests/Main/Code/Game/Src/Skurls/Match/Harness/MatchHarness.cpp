#include "MatchHarness.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "../../GameTestKit.h"
#include "../../Input/LogicalGuiInputTickHold.h"
#include "HuxScript/Datum.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/Platform.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XApp/HuxAppCreate.h"
#include "XApp/LogicalRandom.h"

namespace MatchHarness
{
Harness::Harness(const HarnessOptions& options)
{
    started = GameTestKit::StartClassPasses();
    // The program's boot holds the datum system to its exit; so does the test process, or the
    // first module to end its own use of it (the equipment loader's last unload) would free
    // the datums a round still holds.
    static const bool datumsHeld = (HuxScript::InitialiseDatums(), true);
    (void)datumsHeld;
    ClearLog();
    Platform::SetHoldFlag(0);
    Game::ResetPauseState();
    LogicalRandom::Seed(1);
    // The world starts over, but the land a fixture drew before the round stays its land: the
    // reset empties the collision map, so the drawn planes are written back after it.
    WS_CollisionManager* map = WS_System::GetInstance()->GetCollisionManager();
    const std::vector<uint8_t> solid(map->GetSolidPlane(), map->GetSolidPlane() + WS_CollisionManager::kPlaneBytes);
    const std::vector<uint8_t> second(map->GetSecondPlane(),
                                      map->GetSecondPlane() + WS_CollisionManager::kPlaneBytes);
    WS_System::GetInstance()->Reset();
    std::copy(solid.begin(), solid.end(), map->GetSolidPlane());
    std::copy(second.begin(), second.end(), map->GetSecondPlane());
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::Validate();
    MatchSpec::EndEdit();
    SetGameVars(options.gameVars);
    // The match is what the game asks for.
    GameState::Create()->Request(kGameState_InMatch);
    GameState::Get()->Apply();

    if (!options.realLandscape)
        m_swaps.push_back(std::make_unique<ClassSwap>(FakeLandscapeMan::GetStaticClass(), LandscapeMan::GetStaticClass()));
    m_swaps.push_back(std::make_unique<ClassSwap>(FakePhysicsMan::GetStaticClass(), PhysicsMan::GetStaticClass()));
    m_swaps.push_back(std::make_unique<ClassSwap>(FakeSkurlMan::GetStaticClass(), SkurlMan::GetStaticClass()));
    m_swaps.push_back(
        std::make_unique<ClassSwap>(FakeCommentaryMan::GetStaticClass(), CommentaryMan::GetStaticClass()));
    m_swaps.push_back(std::make_unique<ClassSwap>(FakeAIMan::GetStaticClass(), AIMan::GetStaticClass()));
    m_swaps.push_back(std::make_unique<ClassSwap>(FakeSound::GetStaticClass(), BaseSound::GetStaticClass()));
    m_swaps.push_back(std::make_unique<ClassSwap>(FakeSkurlHUDMan::GetStaticClass(), SkurlHUDMan::GetStaticClass()));
    m_swaps.push_back(std::make_unique<ClassSwap>(FakeCrateMan::GetStaticClass(), CrateMan::GetStaticClass()));
    if (!options.realTargetHelper)
        m_swaps.push_back(
            std::make_unique<ClassSwap>(FakeTargetHelper::GetStaticClass(), TargetHelper::GetStaticClass()));
    m_swaps.push_back(std::make_unique<ClassSwap>(FakePayloadMan::GetStaticClass(), PayloadMan::GetStaticClass()));
    TeamLogic::Install(&teamLogic);
    NetGame::SetSyncLog(&syncLog);
    // The logic frame's own end of the input frame comes before the GUI step hands on the
    // frame's input, which a test hands on from outside the frame: the harness sends it itself
    // (see Frame), before that input.
    LogicalGuiInputTickHold::Hold();
    // Each world starts with the routing nodes a round starts with, whatever a world before it left.
    LogicalGuiInput::Initialise();

    tasks = HuxCreateObjectOf<TaskMan>();
    // As the task manager's birth in the program: its controller poller reads whether a
    // controller platform is installed.
    tasks->Reset();
    root = HuxCreateObjectOf<BaseManager>();
    tasks->SetRootTask(root);
    if (options.landscape)
        MakeLandscape();
    if (options.physics)
    {
        physics = Attach<FakePhysicsMan>(CLSID_PhysicsMan);
        PhysicsMan::SetWorldInstance(physics.Get());
    }
    if (options.skurls)
        skurls = Attach<FakeSkurlMan>(CLSID_SkurlMan);
    if (options.commentary)
        commentary = Attach<FakeCommentaryMan>(CLSID_CommentaryMan);
    if (options.ai)
        MakeAI();
    if (options.hud)
        MakeHUD();
    if (options.crates)
        MakeCrates();
}

Harness::~Harness()
{
    // As the round closes: every task is detached from the tree before it goes, so the hooks
    // that hand back what a task holds outside the tree (its input handlers, its sounds, its
    // physics) run while the world they hand back to still stands.
    if (root)
        TaskMan::RemoveAllChildren(root.Get());
    if (tasks)
        tasks->Reset();
    landscape.Reset();
    physics.Reset();
    skurls.Reset();
    commentary.Reset();
    ai.Reset();
    hud.Reset();
    crates.Reset();
    root.Reset();
    tasks.Reset();
    PhysicsMan::SetWorldInstance(nullptr);
    LogicalGuiInputTickHold::Release();
    users.Release();
    NetGame::SetSyncLog(nullptr);
    TeamLogic::Install(nullptr);
    m_swaps.clear();
    GameState::Destroy();
    Platform::SetHoldFlag(0);
    GameVars::Set(nullptr);
    MatchSpec::Invalidate();
    WS_System::GetInstance()->Reset();
    Game::ResetPauseState();
}

FakeLandscapeMan* Harness::MakeLandscape()
{
    landscape = Attach<FakeLandscapeMan>(CLSID_LandscapeMan);
    return landscape.Get();
}

FakeAIMan* Harness::MakeAI()
{
    ai = Make<FakeAIMan>(CLSID_AIMan);
    return ai.Get();
}

FakeSkurlHUDMan* Harness::MakeHUD()
{
    hud = Attach<FakeSkurlHUDMan>(CLSID_SkurlHUDMan);
    return hud.Get();
}

FakeCrateMan* Harness::MakeCrates()
{
    crates = Attach<FakeCrateMan>(CLSID_CrateMan);
    return crates.Get();
}

void Harness::Frame()
{
    if (endInputFrames)
    {
        LogicalGuiInput::EndInputFrame();
        if (guiStep)
            guiStep();
    }
    tasks->Update(kLogicStep);
    m_renderTime += kLogicStep;
    if (++m_frame % uint32_t(renderEvery > 0 ? renderEvery : 1) == 0)
    {
        if (renderStep)
            renderStep(m_renderTime);
        tasks->Render(m_renderTime);
    }
    const SnapshotChecksumCache::Scope cached(&checksumCache);
    checksums.push_back(TaskMan::GetTreeChecksum(root));
}

void Harness::SetFramesRun(uint32_t frames)
{
    m_frame = frames;
    m_renderTime = float(frames) * kLogicStep;
}

void Harness::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame();
}

void Harness::SetGameVars(const char* text)
{
    GameVars::Set(HuxScript::Datum::Load("vars", text, text + std::strlen(text)));
}
} // namespace MatchHarness
