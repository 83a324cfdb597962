/*
 * Runs one round from set-up to teardown as a machine of numbered steps: Update does the work of
 * the current step, and a step that has to wait returns without moving on. Steps 1 to 3 make the
 * managers as child tasks, 4 and 5 report ready and wait for Open, 6 to 11 save the round's start
 * and place the creatures, 12 plays, and the later ones record, save and tear down. The outcome
 * travels through two enders, the round's own and the turn's; an Ended result before play leads
 * through AbortRound to step 21. The step number lives in m_block, which goes into snapshots,
 * while the progress flags sit outside it.
 */
#include "Skurls/Match/Flow/BaseRoundLogic.h"

#include <cstring>

#include "Skurls/AI/AIDebug.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Equip/CraftingMan.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Landscape/BuildingMan.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LandscapeObjectMan.h"
#include "Skurls/Landscape/WaterMan.h"
#include "Skurls/Match/BaseSkurlPlacerLogic.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/RezuzoZodadorada.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BackgroundMan.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/GibletMan.h"
#include "Skurls/Render/NinjaRopeGraphicsMan.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Snapshot/TurnCheckpoints.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XTask/BaseTask.h"
#include "XApp/LogicalRandom.h"
#include "XBase/Huxmo.h"
#include "XBase/XEntityClass.h"
#include "XTask/TaskManager.h"

HUX_GAME_CLASS_RECORD(BaseRoundLogic, XEntityClass, BaseFlowLogic)

namespace
{
void Tell(RoundServices::Notice notice, int32_t argument = 0)
{
    RoundServices::Get().Tell(notice, argument);
}

void ResetClocks()
{
    if (TaskMan* tasks = TaskMan::GetInstance())
        tasks->ResetMatchTime();
}
} // namespace

IXUnknown* BaseRoundLogic::Create()
{
    return static_cast<IXSerializable*>(new BaseRoundLogic);
}

BaseRoundLogic::BaseRoundLogic(HuxClass* record)
    : BaseFlowLogic(record != nullptr ? record : GetStaticClass()), m_pSnapshot(new GameSnapshot)
{
    // The whole block is filled before its first fields are set, so bytes nobody writes, padding
    // included, are the same in each new round logic and in its snapshots. This needs m_block to
    // stay plain data: a member with a constructor would be overwritten.
    std::memset(&m_block, 0xCD, sizeof(m_block));
    m_block.step = 0;
    m_block.field = 0;
}

BaseRoundLogic::~BaseRoundLogic()
{
    // WaitOpen1 locks the task tree, which outlives this object, so a round destroyed while
    // holding the lock has to give it back here.
    if (TaskMan* tasks = TaskMan::GetInstance())
        tasks->LockTaskTree(false);
    m_pSnapshot.reset();
}

HUX_SNAPSHOT_BLOCK_DEFINE(BaseRoundLogic, BaseFlowLogic, &m_block)

void BaseRoundLogic::Initialise()
{
    m_block.step = 0;
    m_block.field = 0;
    m_block.graceEnd = 0.0f;
    m_block.graceStarted = 0;
    m_renderAction = kRender_Idle;
    m_unused = kRender_Idle;
    m_snapshotRequested = false;
    m_teleportStarted = false;
    m_speechLoaded = false;
    m_themeLoaded = false;
    m_closed = false;
    // Defaults go in before the lookups, so a variable that is not set leaves them standing.
    m_focusPoint = 2000.0f;
    m_focusLength = 1350.0f;
    GameVars::ToFloat("DOF_FocusPoint", &m_focusPoint);
    GameVars::ToFloat("DOF_FocusLength", &m_focusLength);
    // -1 serves as "not set", so a variable that itself says -1 counts as absent. The notice
    // carries a whole number: a blur of 2.7 is sent as 2.
    float blur = -1.0f;
    GameVars::ToFloat("PP_BlurSize", &blur);
    // The post-processor keeps its own blur size unless the variables name another.
    if (blur != -1.0f)
        Tell(RoundServices::kNotice_PostProcessBlurSize, int32_t(blur));
    ResetClocks();
    MakeManager(CLSID_UISettings, UISettings::GetStaticClass(), "interface settings");
    BaseFlowLogic::Initialise();
}

void BaseRoundLogic::Open()
{
    NetGame::LogSyncPoint("BaseRoundLogic::Open", 0, this);
    BaseFlowLogic::Open();
}

// The callers static_cast what comes back, so the base record passed in must be that of the class
// they cast to.
TaskObject* BaseRoundLogic::MakeManager(const CLSID& classId, HuxClass* base, const char* what)
{
    return AttachTaskOfKind(this, classId, base, "round logic", what);
}

// Does nothing until both statistics objects exist. The round supplies the direction and power,
// and the turn's statistics make the choice from them.
void BaseRoundLogic::ChooseWind()
{
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn != nullptr && m_pRoundStats != nullptr)
        turn->ChooseWind(m_pRoundStats->GetWindDirection(), m_pRoundStats->GetWindPower());
}

// The one way out for a round that cannot be played. The result and state are set for those who
// watch this logic, the tree is unlocked in case WaitOpen1 had locked it, and step 21 starts the
// normal teardown, which also removes managers already made. A caller must return straight after,
// since a later Step call would override the 21.
void BaseRoundLogic::AbortRound()
{
    if (BaseFlowEnder* ender = GetEnder())
        ender->SetResult(kFlowResult_Ended);
    if (TaskMan* tasks = TaskMan::GetInstance())
        tasks->LockTaskTree(false);
    SetState(kFlowState_Ended);
    Step(21);
}

// True means only that the restore has been requested; step 10 waits for it to finish. False means
// AbortRound has already run, so the caller must not set another step.
bool BaseRoundLogic::RestoreRoundStart()
{
    // A snapshot that holds nothing usable, or whose last restore was refused, would be asked
    // for again every frame for ever: the round ends instead.
    if (m_pSnapshot->HoldsState() && SUCCEEDED(m_pSnapshot->GetLastResult()) &&
        SUCCEEDED(GameSnapshot::RequestRestore(m_pSnapshot.get())))
        return true;
    GameLogError("round logic: the round's start cannot be restored; the round ends");
    AbortRound();
    return false;
}

float BaseRoundLogic::Update(float gameTime)
{
    // Ended for good before play: the match waits for this round to die, so it tears down
    // rather than wait to be opened.
    const BaseFlowEnder* ender = GetEnder();
    // Step 0 has made nothing yet, and from step 12 on Play deals with the enders itself, hence
    // the range. The switch below reads the step afresh: a round found ended at step 3 goes to 21
    // and begins closing in this same frame.
    if (m_block.step >= 1 && m_block.step <= 11 && ender != nullptr && ender->HasResult(kFlowResult_Ended))
        AbortRound();
    switch (m_block.step)
    {
    // The clocks are reset on each frame of waiting for the ender, so the wait does not count as
    // match time. The seed word set here is provisional; CreateManagers1 replaces it with one
    // drawn from the match's own seed.
    case 0:
        ResetClocks();
        if (IsState(kFlowState_EnderSet))
        {
            m_themeLoaded = true;
            PayloadMan::SetRandomSeedWord(kInitialSeedWord);
            Step(1);
        }
        break;
    case 1:
        CreateManagers1();
        break;
    case 2:
        CreateManagers2();
        break;
    case 3:
        CreateManagers3();
        break;
    case 4:
        Ready();
        break;
    // The wind is chosen again on each frame of this wait, including the frame that sees the round
    // opened.
    case 5:
        if (IsState(kFlowState_Opened))
            Step(6);
        ChooseWind();
        break;
    case 6:
        for (int32_t layer = 0; layer < 3; ++layer)
            Tell(RoundServices::kNotice_MusicStop, layer);
        // There is no step 7: the switch would fall to its default and the round would stand still
        // there.
        Step(8);
        break;
    case 8:
        Welcome2();
        break;
    case 9:
        WaitOpen1();
        break;
    // The same snapshot object serves the save and a restore, so this one test waits for whichever
    // WaitOpen1 asked for last.
    case 10:
        if (!GameSnapshot::IsPending(m_pSnapshot.get()))
            Step(11);
        break;
    case 11:
        StartPlay();
        break;
    case 12:
        Play();
        break;
    case 13:
        LeavePlay();
        break;
    case 14:
        WaitForRest();
        break;
    case 15:
        RecordResults();
        break;
    case 16:
        GracePeriod();
        break;
    case 17:
    {
        bool autoExec = false;
        bool editor = false;
        GameVars::ToBool("?AutoExec", &autoExec);
        GameVars::ToBool("?ScriptEditor", &editor);
        // Under either variable the profile save is left out, and with it the wait of step 18 and
        // the RoundOver mark.
        if (!autoExec && !editor)
        {
            Tell(RoundServices::kNotice_ProfileSaveRequest);
            Step(18);
        }
        else
            Step(19);
        break;
    }
    case 18:
        if (RoundServices::Get().IsSaveIdle())
        {
            Tell(RoundServices::kNotice_FrontEndSaved);
            if (NUI_Cache* cache = NUI_Cache::GetInstance())
                cache->RoundOver = 1;
            Step(19);
        }
        break;
    case 19:
        FrontEndScreens();
        break;
    case 20:
        EndOfTurns();
        break;
    case 21:
        BeginClosing();
        break;
    case 22:
        // Closing waits until the last render action has been taken up. Writing kRender_Close over
        // a pending one would lose it.
        if (m_renderAction == kRender_Idle)
        {
            TaskMan::BroadcastPause(this);
            m_renderAction = kRender_Close;
            Step(23);
        }
        break;
    case 23:
        ShutDown();
        break;
    case 24:
        if (m_closed)
        {
            Tell(RoundServices::kNotice_BackgroundLevelEffectStop);
            // The children go first and the pointers to them straight after, so that no later code
            // follows a pointer to a removed manager. This happens only once m_closed is set.
            TaskMan::RemoveAllChildren(this);
            ForgetManagers();
            m_renderAction = kRender_Close;
            Step(25);
        }
        break;
    case 25:
        Step(26);
        break;
    case 26:
        // The last step sets no other, so the round stays dead and repeats this harmlessly until
        // its owner removes it.
        SetState(kFlowState_Dead);
        if (NUI_Cache* cache = NUI_Cache::GetInstance())
            cache->MatchLaunched = 0;
        break;
    default:
        break;
    }
    return BaseFlowLogic::Update(gameTime);
}

// Covers the managers kept by pointer as children of this task. The AI manager is not among them,
// because it hangs under the engine's task manager instead.
void BaseRoundLogic::ForgetManagers()
{
    m_pRoundStats = nullptr;
    m_pPhysics = nullptr;
    m_pGadgets = nullptr;
    m_pExplosions = nullptr;
    m_pEffects = nullptr;
    m_pTurnLogic = nullptr;
    m_pTurnEnder = nullptr;
    m_pPlacer = nullptr;
}

// The game flow starts a match with its sound manager paused; the round runs it.
void BaseRoundLogic::ResumeFlowSounds()
{
    TaskMan* tasks = TaskMan::GetInstance();
    TaskObject* root = tasks != nullptr ? tasks->GetRootTask() : nullptr;
    // Only the root's direct children are searched, and the first of the sound manager's kind ends
    // the search.
    for (TaskObject* child = root != nullptr ? root->GetFirstChild() : nullptr; child != nullptr;
         child = child->GetNextSibling())
    {
        if (BaseTask::ClassDerivesFrom(child->GetClass(), SoundMan::GetStaticClass()))
        {
            child->Resume();
            return;
        }
    }
}

void BaseRoundLogic::CreateManagers1()
{
    Tell(RoundServices::kNotice_InputInitialise);
    // The routing nodes start each round empty; their owners attach as they become active.
    LogicalGuiInput::Initialise();
    Game::ClearExitRequests();
    // Seeding must come before the draw on the next line: the payload seed is the first number of
    // the seeded sequence, so an equal match seed gives an equal payload seed. Another draw put
    // between them would shift each number that follows.
    LogicalRandom::Seed(MatchSpec::GetLogicalRandomSeed());
    PayloadMan::SetRandomSeedWord(LogicalRandom::GetUint());
    WS_System::GetInstance();
    // The description's seed stands unless the variable names another; the round statistics keep
    // the one finally used.
    uint32_t placementSeed = MatchSpec::GetPlacementSeed();
    GameVars::ToUint("?PlacementSeed", &placementSeed);
    ResumeFlowSounds();

    m_pRoundStats = static_cast<BaseRoundStats*>(
        MakeManager(CLSID_BaseRoundStats, BaseRoundStats::GetStaticClass(), "round statistics"));
    MakeManager(CLSID_ActivityMan, ActivityMan::GetStaticClass(), "activity table");
    if (m_pRoundStats != nullptr)
    {
        m_pRoundStats->SetPlacementSeed(placementSeed);
        m_pRoundStats->SetRoundValue(0, 0.0f);
        m_pRoundStats->SetRoundValue(1, 0.0f);
        m_pRoundStats->SetResultRecorded(false);
    }

    // The description picks the turn ender's class: only one of the turn ender's kind is made.
    HuxPtr<TaskObject> ender = CreateTaskOfKind(MatchSpec::GetTurnEnderGuid(),
                                                BaseTurnEnder::GetStaticClass(), "round logic", "turn ender");
    HuxPtr<TaskObject> logic =
        CreateTaskOfKind(CLSID_TurnLogic, TurnLogic::GetStaticClass(), "round logic", "turn logic");
    // Both are made before either is attached, so a failure of one never leaves the other in the
    // tree alone. The return matters too, as Step(2) further down would cancel the abort.
    if (!ender || !logic)
    {
        AbortRound();
        return;
    }
    AddChild(ender);
    AddChild(logic);
    m_pTurnEnder = static_cast<BaseFlowEnder*>(ender.Get());
    m_pTurnLogic = static_cast<BaseFlowLogic*>(logic.Get());
    m_pTurnLogic->SetEnder(m_pTurnEnder);

    if (LandscapeMan* landscape = static_cast<LandscapeMan*>(
            MakeManager(CLSID_LandscapeMan, LandscapeMan::GetStaticClass(), "landscape")))
    {
        // The water starts at the bottom of the world, not at 0.
        float bounds[4] = {};
        landscape->GetWorldBounds(bounds);
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        {
            // Level and target get the same value, so the water has no distance to travel at the
            // start: with a bottom at 1500, both are 1500.
            BaseTurnStats::SetWaterLevel(false, bounds[3]);
            turn->SetTargetWaterLevel(bounds[3]);
        }
    }
    MakeManager(CLSID_TeamLogic, TeamLogic::GetStaticClass(), "team logic");
    MakeManager(CLSID_CameraMan, CameraMan::GetStaticClass(), "camera");
    m_pPhysics =
        static_cast<PhysicsMan*>(MakeManager(CLSID_PhysicsMan, PhysicsMan::GetStaticClass(), "physics"));
    PhysicsMan::SetWorldInstance(m_pPhysics);
    MakeManager(CLSID_NinjaRopeGraphicsMan, NinjaRopeGraphicsMan::GetStaticClass(), "rope graphics");
    MakeManager(CLSID_RezuzoZodadorada, RezuzoZodadorada::GetStaticClass(), "legacy set-up");
    TurnCheckpoints::Reset();
    if (!m_speechLoaded)
    {
        for (uint32_t team = 0; team < MatchSpec::GetNumTeams(); ++team)
            Tell(RoundServices::kNotice_SpeechBankLoad, int32_t(team));
        m_speechLoaded = true;
    }
    Tell(RoundServices::kNotice_ThemeStart, 4);
    Tell(RoundServices::kNotice_ThemeStart, 8);
    if (ReplayFileMan* replays = ReplayFileMan::GetInstance())
        replays->EnableForMatch();
    m_renderAction = kRender_PostProcess;
    Step(2);
}

void BaseRoundLogic::CreateManagers2()
{
    MakeManager(CLSID_GibletMan, GibletMan::GetStaticClass(), "giblets");
    m_pExplosions = MakeManager(CLSID_ExplosionMan, ExplosionMan::GetStaticClass(), "explosions");
    m_pGadgets = MakeManager(CLSID_GadgetMan, GadgetMan::GetStaticClass(), "gadgets");
    MakeManager(CLSID_VehicleMan, VehicleMan::GetStaticClass(), "vehicles");
    MakeManager(CLSID_SkurlHUDMan, SkurlHUDMan::GetStaticClass(), "creature HUD");
    MakeManager(CLSID_SkurlMan, SkurlMan::GetStaticClass(), "creatures");
    MakeManager(CLSID_CommentaryMan, CommentaryMan::GetStaticClass(), "commentary");
    MakeManager(CLSID_SkurlSpeechMan, SkurlSpeechMan::GetStaticClass(), "speech");
    MakeManager(CLSID_CraftingMan, CraftingMan::GetStaticClass(), "crafting");
    MakeManager(CLSID_PayloadMan, PayloadMan::GetStaticClass(), "payloads");
    MakeManager(CLSID_BuildingMan, BuildingMan::GetStaticClass(), "buildings");
    MakeManager(CLSID_CrateMan, CrateMan::GetStaticClass(), "crates");
    MakeManager(CLSID_LandscapeObjectMan, LandscapeObjectMan::GetStaticClass(), "landscape objects");
    MakeManager(CLSID_WaterMan, WaterMan::GetStaticClass(), "water");
    m_pPlacer = static_cast<BaseSkurlPlacerLogic*>(
        MakeManager(CLSID_BaseSkurlPlacerLogic, BaseSkurlPlacerLogic::GetStaticClass(), "creature placer"));
    // Placement is only started here. CreateManagers3 asks each frame whether it is complete, and
    // a missing placer holds nothing up.
    if (m_pPlacer != nullptr)
        m_pPlacer->StartStaticPlacement();
    bool computer = false;
    for (uint32_t team = 0; team < MatchSpec::GetNumTeams(); ++team)
        computer = computer || MatchSpec::IsTeamComputer(team);
    // The computer player's managers exist only when at least one team needs them, and an AI
    // manager that is already there is not made twice.
    if (computer && AIMan::GetInstance() == nullptr)
    {
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_AIMan);
        // The cast down retraces the one in the Create functions, which hand out the object's
        // IXSerializable side. The dynamic_cast then checks the real class and gives null for any
        // other.
        m_pAI = made != nullptr ? dynamic_cast<AIMan*>(static_cast<IXSerializable*>(made)) : nullptr;
        if (m_pAI)
        {
            if (TaskManager* engine = TaskManager::GetInstance())
                m_aiHandle = engine->AddTask(m_pAI.Get(), kAIRootHandle);
            m_pAI->ResetCpuLevels();
            // The computer player's simulation worlds, under the round so they are saved with it.
            MakeManager(CLSID_AISimulationManager, AISimulationManager::GetStaticClass(), "simulation worlds");
            MakeManager(CLSID_AIInfluenceMap, AIInfluenceMap::GetStaticClass(), "influence map");
            // What the computer player is thinking, drawn over the land: only where the debug
            // option asks for it, so that a match played without it has no task more.
            bool debugDrawing = false;
            GameVars::ToBool("?AIDebugGraphics", &debugDrawing);
            if (debugDrawing && AIDebug::GetInstance() == nullptr)
                MakeManager(CLSID_AIDebug, AIDebug::GetStaticClass(), "AI debug drawing");
        }
    }
    Step(3);
}

void BaseRoundLogic::CreateManagers3()
{
    // Returning without a Step call repeats this method next frame. The test must stay first,
    // because everything below it is to run once.
    if (m_pPlacer != nullptr && !m_pPlacer->StaticSkurlPlacmentComplete())
        return;
    m_pEffects = MakeManager(CLSID_EffectsMan, EffectsMan::GetStaticClass(), "effects");
    Tell(RoundServices::kNotice_LandscapeObjectsPlace);
    Tell(RoundServices::kNotice_PhysicsStarted);
    bool computer = false;
    for (uint32_t team = 0; team < MatchSpec::GetNumTeams(); ++team)
        computer = computer || MatchSpec::IsTeamComputer(team);
    if (computer)
        AISimulationManager::LockWorldPhysicsTables();
    MakeManager(CLSID_StatsMan, StatsMan::GetStaticClass(), "match statistics manager");
    if (CameraMan* camera = CameraMan::GetInstance())
        camera->AttachSceneCamera();
    Tell(RoundServices::kNotice_CameraOverscan);
    // The intro camera aims at the first creature to act, unless it is placed by the player.
    int32_t target = -1;
    uint32_t alliance = 0;
    uint32_t team = 0;
    uint32_t slot = 0;
    int32_t creature = -1;
    if (const TeamLogic* teams = TeamLogic::Get();
        teams != nullptr && teams->FindNextSkurl(&alliance, &team, &creature, &slot))
        target = MatchSpec::GetSkurlPlacementMode(team, slot) == 2 ? -2 : creature;
    Tell(RoundServices::kNotice_CameraIntro, target);
    ChooseWind();
    MakeManager(CLSID_BackgroundMan, BackgroundMan::GetStaticClass(), "background");
    Game::CreateCameraProxy();
    Step(4);
}

void BaseRoundLogic::Ready()
{
    if (TallyMan* tally = TallyMan::GetInstance())
    {
        TallyMissionResult record;
        const NUI_Cache* cache = NUI_Cache::GetInstance();
        record.m_Name = cache != nullptr ? static_cast<const char*>(cache->MissionName) : "";
        // Only the low 16 bits are the mission's number: 0x00030012 gives 0x12, which is 18. With
        // no cache it is 0.
        record.m_MissionNumber = cache != nullptr ? int32_t(cache->MissionXid & 0xFFFFu) : 0;
        record.m_Result = kTally_Started;
        record.m_TurnNumber = 0;
        tally->OnMissionResult(record);
    }
    SetState(kFlowState_Ready);
    // The explosions and then the effects are updated after every other manager.
    if (m_pExplosions != nullptr)
        TaskMan::MoveChildToEnd(this, m_pExplosions);
    if (m_pEffects != nullptr)
        TaskMan::MoveChildToEnd(this, m_pEffects);
    Step(5);
}

void BaseRoundLogic::Welcome2()
{
    // Update's early test looks at the round's ender only, so a turn ender that has ended must be
    // caught here, and again in WaitOpen1 before the turn logic is opened.
    if (m_pTurnEnder != nullptr && m_pTurnEnder->HasResult(kFlowResult_Ended))
    {
        AbortRound();
        return;
    }
    RoundServices& services = RoundServices::Get();
    services.SetSavedUint("", "+MissionCompleteStatus", 0);
    HuxScript::Datum* section = nullptr;
    if (SUCCEEDED(GameVars::FindSection("PostProcess", &section)) && section != nullptr)
        Tell(RoundServices::kNotice_PostProcessEffects, 0);
    NetGame::LogSyncPoint("BaseRoundLogic::Update_Welcome2", 0, this);
    if (GameVars::ShouldAutoBakeWorld())
        Tell(RoundServices::kNotice_OnlineWorldStep);
    m_teleportStarted = false;
    Tell(RoundServices::kNotice_LobbyRefreshRanks);
    if (MatchSpec::IsNetworkGame())
        Tell(RoundServices::kNotice_DisconnectArm);
    Step(9);
}

// Runs each frame until the creatures have been teleported in. The two flags keep the save request
// and the start of placement to the first pass; being outside m_block, they are not rewound with
// it by a restore.
void BaseRoundLogic::WaitOpen1()
{
    NetGame::LogSyncPoint("BaseRoundLogic::Update_WaitOpen1", 0, this);
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->RoundOpened = 1;
    if (!m_snapshotRequested)
    {
        GameSnapshot::RequestSave(m_pSnapshot.get(), kSnapshot_RoundOpen);
        m_snapshotRequested = true;
    }
    TaskMan* tasks = TaskMan::GetInstance();
    if (!m_teleportStarted)
    {
        if (m_pPlacer != nullptr)
            m_pPlacer->StartTeleportPlacement();
        Tell(RoundServices::kNotice_FrontEndInRound);
        // From here the tree stays locked into play; AbortRound and the destructor both release
        // it.
        if (tasks != nullptr)
            tasks->LockTaskTree(true);
        m_teleportStarted = true;
    }
    BaseFlowEnder* ender = GetEnder();
    // A restart is looked at only once the snapshot is no longer pending, since its contents
    // cannot be judged before the save is done. After a successful request the method carries on
    // to the placement test.
    if (!GameSnapshot::IsPending(m_pSnapshot.get()) && ender != nullptr &&
        ender->HasResult(kFlowResult_Restart) && !RestoreRoundStart())
        return;
    if (m_pPlacer == nullptr || m_pPlacer->IsTeleportPlacementDone())
    {
        NetGame::LogSyncPoint("BaseRoundLogic::Update_WaitOpen1", 1, this);
        if (m_pTurnEnder != nullptr && m_pTurnEnder->HasResult(kFlowResult_Ended))
        {
            AbortRound();
            return;
        }
        if (m_pTurnLogic != nullptr)
            m_pTurnLogic->Open();
        Step(10);
    }
}

void BaseRoundLogic::StartPlay()
{
    if (m_pGadgets != nullptr)
        Tell(RoundServices::kNotice_PayloadsPrepare);
    // In playback each team gets a guest of the primary user; a recording starts.
    if (ReplayFileMan* replays = ReplayFileMan::GetInstance())
        replays->OnRoundStart();
    SetState(kFlowState_Running);
    Tell(RoundServices::kNotice_FrameStatisticsReset);
    Tell(RoundServices::kNotice_CameraPlayerControl, 1);
    Step(12);
}

void BaseRoundLogic::Play()
{
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        turn->ClearGadgetBusy();
    BaseFlowEnder* ender = GetEnder();
    // Ended on the turn ender ends the whole round, whereas kFlowResult_Over there closes just the
    // turn. Passing it on before the test below lets play stop in this same frame.
    if (m_pTurnEnder != nullptr && m_pTurnEnder->HasResult(kFlowResult_Ended) && ender != nullptr)
        ender->SetResult(kFlowResult_Ended);
    // Play goes on while the round is undecided, and also when there is no ender to decide it.
    if (ender == nullptr || ender->HasResult(kFlowResult_None))
        return;
    if (m_pGadgets != nullptr)
        Tell(RoundServices::kNotice_PayloadsEndPlay);
    // The round can be decided while a turn is still running; that turn is ended here so that it
    // does not outlast the round. A result the turn already has is kept.
    if (m_pTurnEnder != nullptr && m_pTurnEnder->HasResult(kFlowResult_None))
        m_pTurnEnder->SetResult(kFlowResult_Ended);
    if (TeamLogic* teams = TeamLogic::Get())
        teams->ClearCraftPreview();
    if (CraftingMan::GetInstance() != nullptr)
        Tell(RoundServices::kNotice_CraftingReset);
    Step(13);
}
