/*
 * Runs the game flow frame by frame for tests, with a scripted match logic standing in for a real
 * one. Each driver frame renders, updates the tasks and records a changed step or game state in a
 * trace, which tests compare with the path they expect. The fake logic reads one process-wide
 * script that building a driver resets, so a test fills in the script after the driver exists and
 * before the match runs.
 */
#include "Main/Code/Game/Src/Skurls/Flow/GameFlowTestKit.h"

#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Match/Flow/BaseMatchEnder.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Screens/TitleScenes.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"

namespace GameFlowTestKit
{
const CLSID CLSID_FakeMatchLogic = {
    0x5B1E7C20, 0x93AD, 0x4F61, {0x8C, 0x2E, 0x71, 0x0A, 0xD4, 0x3F, 0x96, 0x5B}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "FakeMatchLogic", 0, sizeof(FakeMatchLogic), &CLSID_FakeMatchLogic, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(FakeMatchLogic::GetStaticClass());
} // namespace

FakeMatchScript& Script()
{
    static FakeMatchScript script;
    return script;
}

HuxClass* FakeMatchLogic::GetStaticClass()
{
    static XEntityClass record(&kDescriptor, BaseMatchLogic::GetStaticClass(), &FakeMatchLogic::Create);
    return &record;
}

IXUnknown* FakeMatchLogic::Create()
{
    // The pointer handed out is the IXUnknown inside IXSerializable, so a caller casts back
    // through IXSerializable first.
    return static_cast<IXSerializable*>(new FakeMatchLogic);
}

float FakeMatchLogic::Update(float gameTime)
{
    // One state change per update at most; leaving Ready is up to the flow. With runningFrames 3
    // and m_running at 0, the third update in Running sets Dead; a negative count runs until
    // someone else sets Dead.
    if (IsState(kFlowState_EnderSet))
        SetState(kFlowState_Ready);
    else if (IsState(kFlowState_Opened))
        SetState(kFlowState_Running);
    else if (IsState(kFlowState_Running) && Script().runningFrames >= 0 &&
             ++m_running >= Script().runningFrames)
        SetState(kFlowState_Dead);
    return BaseFlowLogic::Update(gameTime);
}

void FakeMatchLogic::OnDetached()
{
    // Taken and cleared before the request, so the logic of the match it starts does not ask again
    // when it detaches.
    const int32_t request = Script().requestOnDetach;
    Script().requestOnDetach = -1;
    if (request >= 0 && GameState::Get() != nullptr)
        GameState::Get()->Request(request);
}

void DescribeMatch(const GUID& ender, const GUID& logic)
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetMatchEnderGuid(ender);
    MatchSpec::SetMatchLogicGuid(logic);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

bool SignInAtTheTitle(FlowDriver& run, uint32_t limit)
{
    InputSource* pad = FindInputSource("GamePad2");
    uint32_t a = 0;
    if (pad == nullptr || pad->FindControlIndex("A", &a) != S_OK)
        return false;
    // Zero means not pressed yet, so frames count from 1. If the title first waits at frame 7, the
    // button is down for 7 only and success can come from 8.
    uint32_t downAt = 0;
    for (uint32_t frame = 1; frame <= limit; ++frame)
    {
        // Down for a frame once the title waits for a press, then up.
        if (downAt == 0 && IsTitleWaitingForPress())
            downAt = frame;
        pad->SetValue(a, frame == downAt ? 1.0f : 0.0f);
        run.Frame();
        if (downAt != 0 && frame > downAt && !IsTitleWaitingForPress() &&
            UserMan::IsUserActive(UserMan::GetPrimaryUser()))
            return true;
    }
    return false;
}

bool StartEndlessMatch(FlowDriver& run)
{
    if (!run.Started())
        return false;
    DescribeMatch(CLSID_BaseMatchEnder, CLSID_FakeMatchLogic);
    Script().runningFrames = -1;
    if (!run.RunTo("WaitForRequest") || !SignInAtTheTitle(run))
        return false;
    GameState::Get()->Request(kGameState_InMatch);
    return run.RunTo("RunMatch");
}

FlowDriver::FlowDriver(const char* commandLine) : game(commandLine)
{
    Script() = FakeMatchScript();
    GameFlow::SetTickSource(&ReadTicks);
    if (!game.Started())
        return;
    tasks = game.app->GetTaskMan();
    flow = tasks != nullptr ? static_cast<GameFlow*>(tasks->GetRootTask()) : nullptr;
    // The cast above is unchecked; a root that is not the flow's own instance becomes null.
    if (flow != nullptr && flow != GameFlow::GetInstance())
        flow = nullptr;
    if (flow != nullptr)
        Record();
}

FlowDriver::~FlowDriver()
{
    GameFlow::SetTickSource(nullptr);
    LoadingScreen::SetHeldBack(false);
}

void FlowDriver::Record()
{
    // Only changes seen between updates are recorded, the step ahead of the state: "RunMatch",
    // then "=kGameState_InMatch".
    if (flow->GetStep().name != m_lastStep)
    {
        m_lastStep = flow->GetStep().name;
        trace.push_back(m_lastStep);
    }
    const GameState* state = GameState::Get();
    if (state != nullptr && state->GetCurrent() != m_lastState)
    {
        m_lastState = state->GetCurrent();
        trace.push_back(std::string("=") + GameState::GetName(m_lastState));
    }
}

void FlowDriver::LogicFrame()
{
    m_time += kLogicStep;
    tasks->Update(m_time);
    Record();
}

void FlowDriver::Frame()
{
    Ticks() += kFrameMs;
    // Renders at the time the following logic update will reach.
    tasks->Render(m_time + kLogicStep);
    LogicFrame();
}

bool FlowDriver::RunTo(const char* step, uint32_t limit)
{
    for (uint32_t i = 0; i < limit; ++i)
    {
        // Tested before any frame runs, so a flow already at the step returns at once; run a frame
        // first to catch its next visit.
        if (m_lastStep == step)
            return true;
        Frame();
    }
    return m_lastStep == step;
}

bool FlowDriver::RunPast(const char* step, uint32_t limit)
{
    if (!RunTo(step, limit))
        return false;
    for (uint32_t i = 0; i < limit && m_lastStep == step; ++i)
        Frame();
    return m_lastStep != step;
}

std::vector<std::string> FlowDriver::TraceFrom(const char* first) const
{
    if (first == nullptr)
        return trace;
    // Starts at the first match; a name not in the trace gives an empty list.
    const auto at = std::find(trace.begin(), trace.end(), std::string(first));
    return std::vector<std::string>(at, trace.end());
}
} // namespace GameFlowTestKit
