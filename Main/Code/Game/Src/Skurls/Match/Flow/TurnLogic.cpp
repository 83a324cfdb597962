// The turn logic's class, its shared steps and the start of each turn, up to the retreat; the
// end of the turn (damage rounds, deaths, replay, water, synchronisation) is TurnLogicEnd.cpp.
#include "Skurls/Match/Flow/TurnLogic.h"

#include <cmath>
#include <cstring>

#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/GuiText.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/TurnLogicShared.h"
#include "Skurls/Match/Flow/TurnServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseMatchStats.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_TurnLogic = {0x5C3E8A14, 0x92D7, 0x4B06, {0xA1, 0x3F, 0x7E, 0x2B, 0x64, 0xD9, 0x0C, 0x51}};

HUX_GAME_CLASS_RECORD(TurnLogic, XEntityClass, BaseTurnLogic)

namespace
{
// Indexed by the state's number, so the order must follow the enum. The assert below compares only
// the counts: two swapped names would still build and would put wrong names in the log.
constexpr const char* kMainStateNames[] = {
    "Born",          "WaitInit",        "Init",           "WaitOpen",       "InitTurn",        "SuddenDeath",
    "CrateDrop",     "KnockoutCycle",   "HotSeat",        "SkurlSelect",    "InTurn",          "WaitQuiescence",
    "ApplyingDamage1", "RetreatTime",   "EndingTurn",     "ApplyingDamage2", "WaitReactions",  "Replay1",
    "Replay2",       "RaisingWater",    "ApplyingDamage3", "WaitForScript", "Sync",            "Dead",
};
static_assert(sizeof(kMainStateNames) / sizeof(kMainStateNames[0]) == TurnLogic::kMaxMainStates,
              "a name for every main state");
constexpr const char* kSubStateNames[] = {
    "Invalid",          "PreApplyDamageDelay",       "ApplyingDamage",
    "Waiting",          "PayloadAction",             "VehicleDeathSequenceStart",
    "VehicleDeathSequenceWait", "SkurlDeathSequenceStart", "SkurlDeathSequenceWait",
};
static_assert(sizeof(kSubStateNames) / sizeof(kSubStateNames[0]) == TurnLogic::kNumSubStates,
              "a name for every sub-state");

// The states whose entry writes sub-state 0 with them.
bool ClearsSubState(uint32_t state)
{
    // Entering a state that is not listed keeps the sub-state as it was, so code that goes to one
    // of those and depends on the sub-state has to set it itself.
    switch (state)
    {
    case TurnLogic::kMainState_Dead:
    case TurnLogic::kMainState_Replay2:
    case TurnLogic::kMainState_HotSeat:
    case TurnLogic::kMainState_InTurn:
    case TurnLogic::kMainState_Sync:
    case TurnLogic::kMainState_RetreatTime:
    case TurnLogic::kMainState_Replay1:
    case TurnLogic::kMainState_WaitForScript:
        return true;
    default:
        return false;
    }
}

constexpr float kShortOnTimeSecs = 15.0f;
constexpr float kFiveSecondsLeftSecs = 5.0f;
constexpr float kNoActionSecs = 10.0f;
constexpr uint32_t kMatchType_Training = 1;
// A marker and not a length: Initialise compares the match's round minutes with it to choose a
// clock that counts up.
constexpr uint8_t kRoundTimeCountsUp = 255;
constexpr uint32_t kMaxSuddenDeathEffects = 5;

// Every state after the wait for the opening: the first turn has opened.
bool IsPastOpening(uint32_t state)
{
    // The upper bound matters because the state may come from a loaded snapshot. WaitOpen itself
    // gives false, InitTurn is the first to give true, and a number of kMaxMainStates or more
    // gives false.
    return state > TurnLogic::kMainState_WaitOpen && state < TurnLogic::kMaxMainStates;
}
} // namespace

using namespace TurnLogicShared;

IXUnknown* TurnLogic::Create()
{
    return static_cast<IXSerializable*>(new TurnLogic);
}

TurnLogic::TurnLogic(HuxClass* record) : BaseTurnLogic(record != nullptr ? record : GetStaticClass())
{
    // The whole block goes into snapshots, so the reserved fields get a value too; otherwise
    // whatever the memory held would be saved with them. The -1 indexes name no vehicle, creature
    // or activity.
    m_block.mainState = kMainState_Born;
    m_block.subState = kSubState_Invalid;
    m_block.flags = 0;
    m_block.options = 0;
    m_block.reserved[0] = 0;
    m_block.reserved[1] = 0;
    m_block.dyingVehicle = -1;
    m_block.dyingSkurl = -1;
    m_block.reservedWord = 0;
    m_block.damageDelay = -1.0f;
    m_block.activityId = -1;
    m_block.waterWait = 1.0f;
}

// Of this class's own data only m_block is saved. The tuning values and the sound fade lie outside
// it, so a load leaves them as this object already had them.
HUX_SNAPSHOT_BLOCK_DEFINE(TurnLogic, BaseTurnLogic, &m_block)

const char* TurnLogic::GetMainStateName(uint32_t state)
{
    return state < kMaxMainStates ? kMainStateNames[state] : "UNKNOWN";
}

const char* TurnLogic::GetSubStateName(uint32_t state)
{
    return state < kNumSubStates ? kSubStateNames[state] : "UNKNOWN";
}

// ---- shared -------------------------------------------------------------------------------

bool TurnLogic::PassesSessionGuard() const
{
    // The start methods that ask this return before they enter their state, so while the session
    // is closing the machine stays in the state it had.
    return !TurnServices::Get().IsClosingSession();
}

void TurnLogic::SetPhaseMarks(uint32_t state)
{
    if (AIMan* ai = AIMan::GetInstance())
    {
        // Both marks are written on every call, so entering any other state clears them. HotSeat
        // gives true and false, InTurn false and true, CrateDrop false for both. EnterMainState
        // does not do this; its callers call both.
        ai->SetInHotSeat(state == kMainState_HotSeat);
        ai->SetInTurn(state == kMainState_InTurn);
    }
}

void TurnLogic::EnterMainState(uint32_t state)
{
    // Compared before the write, so entering the current state again adds no log line, though it
    // can still clear the sub-state.
    const bool changed = m_block.mainState != state;
    m_block.mainState = state;
    if (ClearsSubState(state))
        m_block.subState = kSubState_Invalid;
    if (changed)
        LogStateChange();
}

void TurnLogic::SetSubState(uint32_t state)
{
    if (m_block.subState == state)
        return;
    m_block.subState = state;
    LogStateChange();
}

void TurnLogic::LogStateChange()
{
    TurnServices& services = TurnServices::Get();
    // Asked first, so the names and the turn time are gathered only while a log is being recorded.
    if (!services.IsSyncLogRecording())
        return;
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    services.LogStateChange(GetMainStateName(m_block.mainState), GetSubStateName(m_block.subState),
                            turn != nullptr ? turn->GetTurnTime() : 0.0f);
}

void TurnLogic::SignalTurnEnd(const char* trace, uint32_t value)
{
    // This only records the sync point and raises the ender's result. The state does not change
    // here: the caller moves on itself, or finds the result through HasTurnResult3.
    NetGame::LogSyncPoint(trace, value, nullptr);
    if (BaseTurnEnder* ender = BaseTurnEnder::GetInstance())
        ender->SetResult(kFlowResult_Over);
}

bool TurnLogic::HasTurnResult3() const
{
    const BaseFlowEnder* ender = GetEnder();
    return ender != nullptr && ender->HasResult(kFlowResult_Over);
}

bool TurnLogic::HasRoundResult() const
{
    const BaseRoundEnder* ender = BaseRoundEnder::GetInstance();
    // Any result but None counts, whoever won and however the round was decided.
    return ender != nullptr && ender->GetResult() != kFlowResult_None;
}

void TurnLogic::ReadTuning()
{
    GameVars::ToFloat("WarningTime", &m_warningMinutes);
    HuxScript::Datum* section = nullptr;
    // The section as a whole is optional. Without it the flag stays false, the reads below are
    // skipped, and sudden death runs with its music and messages but no screen effects.
    m_hasPostProcess = SUCCEEDED(GameVars::FindSection("PostProcess", &section)) && section != nullptr;
    if (m_hasPostProcess)
    {
        GameVars::ToFloat("PostProcess.VignetteDefault", &m_vignetteDefault);
        GameVars::ToFloat("PostProcess.TintDefaults.Colour.r", &m_tintColour[0]);
        GameVars::ToFloat("PostProcess.TintDefaults.Colour.g", &m_tintColour[1]);
        GameVars::ToFloat("PostProcess.TintDefaults.Colour.b", &m_tintColour[2]);
        GameVars::ToFloat("PostProcess.TintDefaults.Colour.a", &m_tintStrength);
        // The variable's "a" part has gone to the tint strength, so the colour's own fourth
        // component is fixed at 1.
        m_tintColour[3] = 1.0f;
        GameVars::ToFloat("PostProcess.ShakeDuration", &m_shakeDuration);
        GameVars::ToFloat("PostProcess.ShakeFadeOffDuration", &m_shakeFadeOff);
        GameVars::ToFloat("PostProcess.ShakeMagnitudeX", &m_shakeMagnitude[0]);
        GameVars::ToFloat("PostProcess.ShakeMagnitudeY", &m_shakeMagnitude[1]);
        GameVars::ToFloat("PostProcess.ShakeFrequencyX", &m_shakeFrequency[0]);
        GameVars::ToFloat("PostProcess.ShakeFrequencyY", &m_shakeFrequency[1]);
    }
}

// ---- the task -------------------------------------------------------------------------------

void TurnLogic::Initialise()
{
    BaseTurnLogic::Initialise();
    TurnServices& services = TurnServices::Get();
    SetPhaseMarks(kMainState_Born);
    m_block.mainState = kMainState_Born;
    m_block.subState = kSubState_Invalid;
    LogStateChange();

    if (BaseRoundStats* round = BaseRoundStats::GetInstance())
    {
        if (MatchSpec::GetMatchType() != kMatchType_Training)
        {
            round->SetClockCountsUp(MatchSpec::GetRoundTimeMins() == kRoundTimeCountsUp);
            // The setting is in minutes and the clock in seconds: 10 becomes 600. Training starts
            // at 0 instead, because UpdateClocks counts its round time upwards.
            round->SetRoundTime(float(MatchSpec::GetRoundTimeMins()) * 60.0f);
        }
        else
        {
            round->SetRoundTime(0.0f);
        }
    }

    m_block.reservedWord = 0;
    services.RegisterInputHandler("TurnLogic", kHandler_Ignore);
    services.RegisterInputHandler("TurnLogic", kHandler_Replay);
    // A simulated logic registers its handlers but puts none on the input nodes. OnDetached makes
    // the same test, so that what is detached matches what was attached.
    if (IsSimulated() == 0)
    {
        services.AttachInputHandler(kHandler_Ignore, kNode_Game);
        services.AttachInputHandler(kHandler_Replay, kNode_Turn);
    }

    ReadTuning();
    services.SetEquipVariantMarks(false, false);

    // Volume and target start equal, so Update has nothing to fade until StartMain_WaitInit
    // silences the bus. The step is half of kLogicStep, which makes the rise 0.5 for each second
    // of game time: from 0 to 1 in two seconds.
    m_sfxTarget = services.GetUserSoundVolume();
    m_sfxVolume = m_sfxTarget;
    m_sfxStep = kLogicStep * 0.5f;
    m_sfxHold = false;

    GameVars::ToFloat("SkurlDeathDelaySecs", &m_deathDelay);
    GameVars::ToBool("Camera.CenterUponDeath", &m_cameraCentreOnDeath);
    float drowning = 0.0f;
    GameVars::ToFloat("Interest.SkurlDrowningTimeout", &drowning);
    // The wait is a tenth of a second longer than the drowning time-out: 2.0 gives 2.1.
    m_drowningWait = drowning + 0.1f;
}

float TurnLogic::Update(float gameTime)
{
    BaseTurnLogic::Update(gameTime);
    // Tested before the switch, so a flow that has ended is noticed ahead of any state's own
    // update. The test on Dead keeps its entry from running again each frame.
    if (m_block.mainState != kMainState_Dead)
    {
        const BaseFlowEnder* ender = GetEnder();
        if ((ender != nullptr && ender->HasResult(kFlowResult_Ended)) || IsState(kFlowState_Ended))
            StartMain_Dead();
    }
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn != nullptr)
        turn->IncrementTurnFrameCount();

    // A turn normally goes InitTurn, SuddenDeath, CrateDrop, KnockoutCycle, HotSeat, SkurlSelect,
    // InTurn, and then by way of WaitQuiescence or RetreatTime, or directly, to EndingTurn. The
    // switch reads the state once, so a state entered by one of these calls gets its first update
    // in the next frame.
    switch (m_block.mainState)
    {
    case kMainState_Born:
        // The three opening states are a handshake with the flow's owner: wait for the ender,
        // report Ready, then wait for Opened.
        if (IsState(kFlowState_EnderSet))
            StartMain_WaitInit();
        break;
    case kMainState_WaitInit:
        SetState(kFlowState_Ready);
        SetPhaseMarks(kMainState_Init);
        EnterMainState(kMainState_Init);
        break;
    case kMainState_Init:
        // Placement mode 2 lets the sound effects fade in while the round is still waiting to
        // open. StartMain_InitTurn sees the released hold and silences them again for the first
        // turn.
        if (m_sfxHold && MatchSpec::GetSkurlPlacementMode(0, 0) == 2)
            m_sfxHold = false;
        if (IsState(kFlowState_Opened))
            StartMain_WaitOpen();
        break;
    case kMainState_WaitOpen: UpdateMain_WaitOpen(); break;
    case kMainState_InitTurn: UpdateMain_InitTurn(); break;
    case kMainState_SuddenDeath:
        // Sudden death may have set things moving, so the crates wait until all is at rest. A turn
        // without sudden death passes through here in the same way.
        if (!IsAnythingActive())
            StartMain_CrateDrop();
        break;
    case kMainState_CrateDrop: UpdateMain_CrateDrop(); break;
    case kMainState_KnockoutCycle: UpdateMain_KnockoutCycle(); break;
    case kMainState_HotSeat: UpdateMain_HotSeat(); break;
    case kMainState_SkurlSelect: UpdateMain_SkurlSelect(); break;
    case kMainState_InTurn: UpdateMain_InTurn(); break;
    case kMainState_WaitQuiescence: UpdateMain_WaitQuiescence(); break;
    case kMainState_ApplyingDamage1: UpdateMain_ApplyingDamage1(); break;
    case kMainState_RetreatTime: UpdateMain_RetreatTime(); break;
    case kMainState_EndingTurn: UpdateMain_EndingTurn(); break;
    case kMainState_ApplyingDamage2: UpdateMain_ApplyingDamage2(); break;
    case kMainState_WaitReactions: UpdateMain_WaitReactions(); break;
    case kMainState_Replay1: UpdateMain_Replay1(); break;
    case kMainState_Replay2: UpdateMain_Replay2(); break;
    case kMainState_RaisingWater: UpdateMain_RaisingWater(); break;
    case kMainState_ApplyingDamage3: UpdateMain_ApplyingDamage3(); break;
    case kMainState_WaitForScript: UpdateMain_WaitForScript(); break;
    case kMainState_Sync: UpdateMain_Sync(); break;
    default:
        // Dead, or a loaded value that is no state: nothing runs.
        break;
    }

    // Brings the effects bus up to the user's volume once the hold is off. With a target of 0.8
    // the rise from silence takes 1.6 seconds; fmin keeps the last step from going past the
    // target.
    if (!m_sfxHold && m_sfxTarget > m_sfxVolume)
    {
        m_sfxVolume = std::fmin(m_sfxTarget, m_sfxVolume + m_sfxStep);
        TurnServices::Get().SetBusVolume(kAudioBus_SFX, m_sfxVolume);
    }
    return kLogicStep;
}

float TurnLogic::RenderUpdate(float)
{
    TurnServices::Get().Tell(TurnServices::kNotice_EventRenderUpdate, 0);
    return 0.0f;
}

void TurnLogic::OnDetached()
{
    TurnServices& services = TurnServices::Get();
    // A strength of 0 removes the tint whatever its colour. Sudden death set it through the
    // services, so it would otherwise stay after this logic has gone.
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    services.SetTint(black, 0.0f);
    services.SetVignette(0.0f);
    // The routing outlives the round: the handlers this logic put on its nodes leave with it,
    // or a snapshot taken before the next round starts carries them.
    if (IsSimulated() == 0)
    {
        services.DetachInputHandler(kHandler_Ignore, kNode_Game);
        services.DetachInputHandler(kHandler_Replay, kNode_Turn);
    }
    ReleaseActivity();
    BaseTurnLogic::OnDetached();
}

void TurnLogic::PostSnapshotLoad()
{
    BaseTurnLogic::PostSnapshotLoad();
    TurnServices& services = TurnServices::Get();
    // The snapshot block holds the sudden-death flag but not the music, so the music is brought
    // into line with the flag. The playing track is compared first, and a load that changes
    // nothing does not start it again.
    if ((m_block.flags & kFlag_SuddenDeath) != 0)
    {
        if (services.GetMusicTrack(0) != XString(kSuddenDeathTrack))
            services.SetMusic(0, 0, kSuddenDeathGroup, kSuddenDeathTrack, false);
    }
    else
    {
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        services.SetTint(black, 0.0f);
        services.SetVignette(0.0f);
        XString track;
        // The order of the tests counts: GetThemeValue fills the track that the last test
        // compares. When the right track is already playing, the ambient and water sounds are left
        // alone as well.
        if (services.HasMusic() &&
            services.GetThemeValue(MatchSpec::IsBossLevel() ? "MusicTrackBoss" : "MusicTrack", &track) &&
            services.GetMusicTrack(0) != track)
        {
            XString musicGroup, ambientGroup, ambientTrack, waterSound;
            services.GetThemeValue("MusicSoundGroup", &musicGroup);
            services.GetThemeValue("AmbientSoundGroup", &ambientGroup);
            services.GetThemeValue("AmbientTrack", &ambientTrack);
            services.GetThemeValue("WaterSound", &waterSound);
            services.SetMusic(0, 0, musicGroup, track, false);
            services.SetMusic(1, 0, ambientGroup, ambientTrack, false);
            services.SetMusic(2, 0, ambientGroup, waterSound, false);
        }
    }
    services.Tell(TurnServices::kNotice_WorldClearLoadFlag, 0);
    services.Tell(TurnServices::kNotice_EventClearLoadFlag, 0);
    // The masks depend on whose turn it is, and the load may have changed that.
    RouteInput();
    // A save loaded past the opening never runs the opening again: the HUD, waiting for the mark
    // of its end, would stay on its start for the rest of the match.
    if (IsSimulated() == 0 && IsPastOpening(m_block.mainState))
        if (NUI_Cache* cache = NUI_Cache::GetInstance())
            cache->FirstTurnOpened = 1;
}

// ---- input ----------------------------------------------------------------------------------

void TurnLogic::RouteInput()
{
    TurnServices& services = TurnServices::Get();
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    const bool computer = team >= 0 && MatchSpec::IsTeamComputer(uint32_t(team));
    const bool network = MatchSpec::IsNetworkGame();
    // In a network game this machine's own player keeps the bindings through every turn. In a
    // local game they follow the human team whose turn it is, and a computer's turn leaves the
    // last ones in place.
    if (network)
        services.ApplyPlayerBindings(services.GetPrimaryPlayer());
    else if (team >= 0 && !computer)
        services.ApplyPlayerBindings(uint32_t(team));

    const uint32_t all = services.GetAllUsersMask();
    // Slot 2 gives the mask 4. With a mask of 0 the turn node listens to no user.
    const uint32_t slot = UserMan::GetPlayerGuiIndex(uint32_t(team));
    // A player nobody controls has no slot: no bit, rather than a shift past the word.
    const uint32_t own = slot < 32 ? 1u << slot : 0u;
    const ReplayFileMan* files = ReplayFileMan::GetInstance();
    const bool replayFile = files != nullptr && files->IsActive();
    services.SetNodeUserMask(kNode_Game, all);
    // Everyone reaches the crate node only during a computer's turn in a local game with no replay
    // file active; any one of the three conditions narrows it to the turn's own player.
    services.SetNodeUserMask(kNode_CrateMan, replayFile || !computer || network ? own : all);
    services.SetNodeUserMask(kNode_Turn, own);
    // While a computer plays, or in an online session, every user may move the camera; otherwise
    // only the player whose turn it is.
    services.SetNodeUserMask(kNode_CameraMan, computer || services.IsOnlineSessionActive() ? all : own);
}

void TurnLogic::HandleInput(uint32_t handler, int32_t kind, const char* action)
{
    if (handler != kHandler_Replay)
        return;
    const ReplayFileMan* files = ReplayFileMan::GetInstance();
    if ((files != nullptr && files->IsActive()) || MatchSpec::IsNetworkGame())
        return;
    if (kind != 14 && kind != 16)
        return;
    // A range test on the state numbers, so it relies on the enum's order: InTurn, WaitQuiescence,
    // ApplyingDamage1, RetreatTime, EndingTurn, ApplyingDamage2 and WaitReactions accept a
    // request. A new state placed between them would accept it too.
    if (m_block.mainState < kMainState_InTurn || m_block.mainState > kMainState_WaitReactions)
        return;
    if (action == nullptr || std::strcmp(action, "SkurlRequestReplay") != 0)
        return;
    ReplayMan* replays = ReplayMan::GetInstance();
    // Pressing again while a request is waiting is not counted twice. The count comes before the
    // test of whether the match allows replays.
    if (IsSimulated() == 0 && !(replays != nullptr && replays->IsReplayRequested()))
    {
        if (StatsMan* stats = StatsMan::GetInstance())
            stats->AddReplayRequest(1);
    }
    if (MatchSpec::GetAllowReplays() && replays != nullptr)
        replays->RequestReplay();
}

// ---- the round opens ----------------------------------------------------------------------

void TurnLogic::StartMain_WaitInit()
{
    // Silences the effects while the round is being set up. The hold stops Update's fade, which
    // would otherwise begin raising the volume in this same frame.
    TurnServices::Get().SetBusVolume(kAudioBus_SFX, 0.0f);
    m_sfxHold = true;
    m_sfxVolume = 0.0f;
    SetPhaseMarks(kMainState_WaitInit);
    EnterMainState(kMainState_WaitInit);
}

void TurnLogic::StartMain_WaitOpen()
{
    TurnServices& services = TurnServices::Get();
    if (UserMan::GetPrimaryUser() != UserMan::kNoUser)
        services.Tell(TurnServices::kNotice_SaveLastPlayedTheme, 0);
    NetGame::LogSyncPoint("StartMain_WaitOpen", 0, this);
    m_block.flags &= uint8_t(~(kFlag_RoundOpened | kFlag_TurnTimeCounted));
    // Both outcomes write the bit, so an old value cannot carry over. An untimed turn later gets
    // the clock value -1, which UpdateClocks leaves alone during the creature selection and the
    // turn itself.
    if (MatchSpec::GetTurnTimeSecs() == 0 || MatchSpec::GetMatchType() == kMatchType_Training)
        m_block.flags |= kFlag_Untimed;
    else
        m_block.flags &= uint8_t(~kFlag_Untimed);
    services.Tell(TurnServices::kNotice_CameraOpeningShot, 0);
    SetPhaseMarks(kMainState_WaitOpen);
    EnterMainState(kMainState_WaitOpen);
}

void TurnLogic::UpdateMain_WaitOpen()
{
    TurnServices& services = TurnServices::Get();
    // This update repeats until the intro camera has finished, so the state is set only once,
    // while the notices below are sent every frame.
    if (!IsState(kFlowState_Running))
        SetState(kFlowState_Running);
    services.Tell(TurnServices::kNotice_FrontEndMatchOpened, 0);
    if (services.IsLoadingScreenIdle())
        services.Tell(TurnServices::kNotice_CameraResumeIntro, 0);
    if (services.IsIntroCameraRunning())
        return;
    NetGame::LogSyncPoint("WaitOpen done", 0, this);
    // The HUD waits on this before it follows any turn: left unset, its clocks, wind and weapon
    // panel stayed on their start for the whole match.
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->FirstTurnOpened = 1;
    StartMain_InitTurn();
}

// ---- each turn ------------------------------------------------------------------------------

void TurnLogic::StartMain_InitTurn()
{
    // On refusal the caller's state stays, and WaitOpen's update asks again in the next frame.
    if (!PassesSessionGuard())
        return;
    TurnServices& services = TurnServices::Get();
    SetPhaseMarks(kMainState_InitTurn);
    EnterMainState(kMainState_InitTurn);
    if (TeamLogic* teams = TeamLogic::Get())
    {
        // The team logic moves on before anything else, because RouteInput at the end reads the
        // current team and would otherwise give the input to the last turn's player.
        teams->AdvanceToNextSkurl();
        teams->BeginTeamTurn();
    }
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
    {
        // Tested before the number is raised below, so this runs only for the first turn. The
        // effects are silenced here only if Init had already let them fade in.
        if (turn->GetTurnNumber() == 0)
        {
            services.Tell(TurnServices::kNotice_BuildingsFirstTurn, 0);
            if (!m_sfxHold)
            {
                m_sfxTarget = services.GetUserSoundVolume();
                services.SetBusVolume(kAudioBus_SFX, 0.0f);
                m_sfxHold = true;
                m_sfxVolume = 0.0f;
            }
        }
        turn->IncrementTurnNumber();
        turn->SetFiring(false);
        turn->SetWeaponChangeAllowed(true);
        turn->SetDamageDealt(false);
        turn->SetDamagePending(false);
        turn->SetRetreatRequested(false);
        turn->SetDamageRoundComplete(false);
        services.Tell(TurnServices::kNotice_TallyEvent, 0);
    }
    // A result left over from the last turn would make HasTurnResult3 true and end this one at its
    // first InTurn update.
    if (BaseFlowEnder* ender = GetEnder())
        ender->SetResult(kFlowResult_None);
    services.Tell(TurnServices::kNotice_CameraTurnStarts, 0);
    if (IsSimulated() == 0)
        services.AttachInputHandler(kHandler_Replay, kNode_Turn);
    RouteInput();
}

void TurnLogic::UpdateMain_InitTurn()
{
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // With no team the index is -1, which as an unsigned number would ask for a team far out of
    // range; both marks are cleared instead.
    const bool valid = team >= 0;
    TurnServices::Get().SetEquipVariantMarks(valid && MatchSpec::HasRank1(uint32_t(team)),
                                             valid && MatchSpec::HasRank5(uint32_t(team)));
    StartMain_SuddenDeath();
}

void TurnLogic::StartMain_SuddenDeath()
{
    if (!PassesSessionGuard())
        return;
    SetPhaseMarks(kMainState_SuddenDeath);
    EnterMainState(kMainState_SuddenDeath);
    // The state has already been entered, so a match without rising water, or a training one,
    // still passes through it and goes on to the crates.
    if (MatchSpec::GetWaterRiseSetting() == 0 || MatchSpec::GetMatchType() == kMatchType_Training)
        return;
    BaseRoundStats* round = BaseRoundStats::GetInstance();
    const float roundTime = round != nullptr ? round->GetRoundTime() : 0.0f;
    CommentaryMan* commentary = CommentaryMan::GetInstance();
    // The clock is in seconds and the limit in minutes. With a limit of 3, 170 seconds is 2.83
    // minutes and warns, while exactly 180 does not. The flag keeps later turns from repeating the
    // message.
    if ((m_block.flags & kFlag_SuddenDeathWarned) == 0 && m_warningMinutes > roundTime / 60.0f)
    {
        m_block.flags |= kFlag_SuddenDeathWarned;
        if (commentary != nullptr)
            commentary->AddMessage(commentary->GetRandomText(kCommentary_ThreeMinutesLeft), false);
    }
    // The round clock is looked at here, at the start of a turn, so time that runs out during a
    // turn brings sudden death with the next one. The flag makes it happen once.
    if (BaseTurnStats::GetInstance() == nullptr || (m_block.flags & kFlag_SuddenDeath) != 0 || roundTime != 0.0f)
        return;
    m_block.flags |= kFlag_SuddenDeath;
    if (commentary != nullptr)
        commentary->AddMessage(commentary->GetRandomText(kCommentary_SuddenDeath), true);
    TurnServices& services = TurnServices::Get();
    services.SetMusic(0, 0, kSuddenDeathGroup, kSuddenDeathTrack, true);
    services.SetMusic(0, 1, "", "Skurls/Weapons/SuddenDeathAlert", true);
    services.Tell(TurnServices::kNotice_TallyEvent, 2);
    if (!m_hasPostProcess)
        return;
    // The effects are numbered from 1 and the first that will not play ends the loop, so the
    // numbers must have no gap: with 1, 2 and 4 present, only 1 and 2 play.
    for (uint32_t n = 1; n <= kMaxSuddenDeathEffects; ++n)
    {
        XString name;
        name.Format("SuddenDeathEffect%u", n);
        if (!services.PlayPostEffect(name))
            break;
    }
    services.SetTint(m_tintColour, m_tintStrength);
    services.SetVignette(m_vignetteDefault);
    services.ShakeCamera(m_shakeMagnitude[0], m_shakeMagnitude[1], m_shakeFrequency[0], m_shakeFrequency[1],
                         m_shakeDuration, m_shakeFadeOff);
}

void TurnLogic::StartMain_CrateDrop()
{
    if (!PassesSessionGuard())
        return;
    TurnServices& services = TurnServices::Get();
    services.AddSyncLogLine("TurnLogic::StartMain_CrateDrop");
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    services.Tell(TurnServices::kNotice_NetBeginTurn, team);
    if (ReplayFileMan* files = ReplayFileMan::GetInstance())
        files->OnTurnStart(team);
    services.Tell(TurnServices::kNotice_CameraCrateDrop, 0);
    services.Tell(TurnServices::kNotice_CratesPrepareDrop, 0);
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        turn->SetCrateDropInProgress(true);
    SetPhaseMarks(kMainState_CrateDrop);
    EnterMainState(kMainState_CrateDrop);
    // Lifts the hold, and Update fades the effects in from here. On the first turn this ends the
    // silence begun during set-up.
    m_sfxHold = false;
    DropCrates();
}

void TurnLogic::DropCrates()
{
    // Any match type but 0 sends event trigger 5 and ignores the number of crates per turn; type 0
    // drops crates only when that number is not 0.
    if (MatchSpec::GetMatchType() != 0)
        TurnServices::Get().Tell(TurnServices::kNotice_EventTrigger, 5);
    else if (MatchSpec::GetNumCratesPerTurn() != 0)
        TurnServices::Get().Tell(TurnServices::kNotice_CratesDrop, 0);
}

void TurnLogic::UpdateMain_CrateDrop()
{
    TurnServices& services = TurnServices::Get();
    // Both are needed: the drop must be finished and everything at rest, or the hot seat would
    // begin with crates still moving.
    if (IsAnythingActive() || !services.IsCrateDropFinished())
        return;
    services.Tell(TurnServices::kNotice_CratesDropOver, 0);
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        turn->SetCrateDropInProgress(false);
    // No phase marks are set, because entering CrateDrop has already cleared both and this state
    // wants them clear too.
    EnterMainState(kMainState_KnockoutCycle);
}

void TurnLogic::UpdateMain_KnockoutCycle()
{
    if (!PassesSessionGuard())
        return;
    TurnServices& services = TurnServices::Get();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const uint8_t hotSeat = MatchSpec::GetHotSeatTimeSecs();
    // A setting of 5 starts the clock at 5.0. With 0 the clock is not set at all; the end of the
    // hot seat is requested below instead, and its first update goes straight on to the turn.
    if (hotSeat != 0)
    {
        if (turn != nullptr)
            turn->SetTurnTime(float(hotSeat));
        FloorRoundClock();
    }
    SetPhaseMarks(kMainState_HotSeat);
    EnterMainState(kMainState_HotSeat);
    if (turn != nullptr)
    {
        turn->SetInHotSeat(true);
        turn->EndOfHotSeatRequested(hotSeat == 0);
        turn->SetTurnClockRunning(true);
        turn->SetTurnEndSignalled(false);
        turn->SetGadgetBusy(false);
    }
    services.Tell(TurnServices::kNotice_GadgetsTurnAboutToStart, 0);
    services.Tell(TurnServices::kNotice_SkurlActivateTurnSkurl, 0);
    services.Tell(TurnServices::kNotice_VehiclesHotSeat, 0);
    services.Tell(TurnServices::kNotice_BuildingsHotSeat, 0);
    services.Tell(TurnServices::kNotice_CameraHotSeat, 0);
    services.Tell(TurnServices::kNotice_SpeechHotSeat, 0);
    services.Tell(TurnServices::kNotice_CraftingHotSeat, 0);
    services.Tell(TurnServices::kNotice_EventTrigger, 3);
    if (ReplayMan* replays = ReplayMan::GetInstance())
    {
        // A replay asked for in the last turn must not be played for this one.
        replays->ClearReplayRequest();
        replays->AllowAutoReplay();
    }
    if (turn != nullptr)
    {
        const BaseRoundStats* round = BaseRoundStats::GetInstance();
        // Without round statistics the wind is chosen from direction 0 and power 0.
        turn->ChooseWind(round != nullptr ? round->GetWindDirection() : 0, round != nullptr ? round->GetWindPower() : 0);
        // The computer is told to start its turn here, at the beginning of the hot seat and not
        // when the turn clock starts.
        if (turn->IsCurrentTeamComputer())
        {
            if (AIMan* ai = AIMan::GetInstance())
                ai->StartTurn();
            if (AIInfluenceMap* map = AIInfluenceMap::GetInstance())
                map->RequestRefresh();
        }
    }
}

void TurnLogic::UpdateMain_HotSeat()
{
    UpdateClocks();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr)
        return;
    // Time running out sets the same request that a hot seat of 0 sets in advance, so there is one
    // way out of this state.
    if (turn->GetTurnTime() == 0.0f)
        turn->EndOfHotSeatRequested(true);
    if (!turn->IsEndOfHotSeatRequested())
        return;
    // The turn starts before the selection, so the time a player spends choosing a creature is
    // taken from a timed turn.
    StartTurn();
    StartMain_SkurlSelect();
}

void TurnLogic::StartTurn()
{
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr)
        return;
    turn->SetTurnInProgress(true);
    turn->SetTurnFrameCount(0);
    turn->SetInHotSeat(false);
    turn->SetTurnClockRunning(true);

    CommentaryMan* commentary = CommentaryMan::GetInstance();
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    const XString initial = MatchSpec::GetInitialCommentary();
    // The match's own opening message is shown only while the round's turn count is 1, and not at
    // all when it is empty.
    if (round != nullptr && round->GetTurnCount() == 1 && !initial.IsEmpty() && commentary != nullptr)
        commentary->AddMessage(initial, true);

    const bool untimed = (m_block.flags & kFlag_Untimed) != 0;
    const int32_t team = turn->GetCurrentTeam();
    if (!untimed && commentary != nullptr && team >= 0)
    {
        Gui::Text line(commentary->GetRandomText(kCommentary_TurnStart));
        line.ReplaceToken("TeamName", CommentaryTeamName(uint32_t(team)));
        line.ReplaceToken("SkurlName", MatchSpec::GetSkurlName(uint32_t(team), uint32_t(turn->GetCurrentSkurlIndex())));
        commentary->AddMessage(line.CStr(), false);
    }
    // A 45-second setting gives 45.0. Untimed gives -1 and not 0, because the tests for time run
    // out compare with exactly 0.
    turn->SetTurnTime(untimed ? -1.0f : float(MatchSpec::GetTurnTimeSecs()));
    FloorRoundClock();
    turn->SetReplayable(false);
    if (ReplayMan* replays = ReplayMan::GetInstance(); replays != nullptr && replays->IsRecording())
        replays->EndSegment();
    if (StatsMan* stats = StatsMan::GetInstance())
        stats->ResetTurn();
    TurnServices::Get().Tell(TurnServices::kNotice_SkurlTurnStarts, 0);
}

void TurnLogic::StartMain_SkurlSelect()
{
    if (!PassesSessionGuard())
        return;
    SetPhaseMarks(kMainState_SkurlSelect);
    EnterMainState(kMainState_SkurlSelect);
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // With selection on, the state waits for its updates; otherwise this call goes straight on to
    // InTurn and no frame is spent choosing.
    if (team >= 0 && MatchSpec::IsTeamSkurlSelectEnabled(uint32_t(team)))
    {
        const BaseTurnStats* turn = BaseTurnStats::GetInstance();
        TurnServices::Get().Tell(TurnServices::kNotice_SelectorStart, turn != nullptr ? turn->GetCurrentSkurlIndex() : -1);
        if (AIMan* ai = AIMan::GetInstance())
            ai->ClearSkurlSelectReady();
        return;
    }
    StartMain_InTurn();
}

void TurnLogic::UpdateMain_SkurlSelect()
{
    TurnServices& services = TurnServices::Get();
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    if (team >= 0 && MatchSpec::IsTeamSkurlSelectEnabled(uint32_t(team)))
    {
        services.Tell(TurnServices::kNotice_SelectorStep, 0);
        if (!services.IsSelectorSelecting())
        {
            StartMain_InTurn();
            // The round was over and InTurn's entry went on to Sync: the turn has ended there,
            // and Sync's clock is not the selection's.
            if (m_block.mainState == kMainState_Sync)
                return;
        }
    }
    UpdateClocks();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    TeamLogic* teams = TeamLogic::Get();
    const bool out = teams != nullptr && team >= 0 && teams->IsTeamOut(uint32_t(team));
    // The choice can run out of time, or the team can be put out while it is being made. The turn
    // is then ended from here, and its in-progress mark is dropped only after EndingTurn has been
    // entered.
    if ((turn != nullptr && turn->GetTurnTime() == 0.0f) || out)
    {
        if (turn != nullptr)
            turn->SetTurnEndSignalled(true);
        SignalTurnEnd("SignalTurnEnd(TurnLogic::UpdateMain_SkurlSelect)");
        StartMain_EndingTurn();
        if (turn != nullptr)
            turn->SetTurnInProgress(false);
    }
}

void TurnLogic::StartMain_InTurn()
{
    if (!PassesSessionGuard())
        return;
    SetPhaseMarks(kMainState_InTurn);
    EnterMainState(kMainState_InTurn);
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
    {
        turn->SetIdleTime(0.0f);
        turn->SetDamageRoundComplete(false);
        turn->SetTurnInProgress(true);
    }
    // Cleared for each turn, so every warning can be spoken again in the next one.
    m_block.flags &= uint8_t(~(kFlag_FiveSecondsLeft | kFlag_NoAction | kFlag_ShortOnTime));
    // The round may have been decided before the turn began, by sudden death or a crate for
    // instance; the turn is then skipped.
    if (HasRoundResult())
        StartMain_Sync();
}

void TurnLogic::UpdateMain_InTurn()
{
    TurnServices& services = TurnServices::Get();
    services.Tell(TurnServices::kNotice_EventClearTriggerFlag, 0);
    services.Tell(TurnServices::kNotice_EventTrigger, 1);
    // Runs before the clocks, so a clock that reaches 0 in this frame is acted on in the next.
    // There the result it raises is found by HasTurnResult3 below within the same update.
    UpdateMain_TurnCommon();
    UpdateClocks();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr)
        return;
    if (turn->IsGadgetBusy())
    {
        // Using a gadget restarts the idle count and also allows the spoken reminder again, so it
        // can be heard more than once in a turn.
        m_block.flags &= uint8_t(~kFlag_NoAction);
        turn->SetIdleTime(0.0f);
    }
    else
    {
        turn->SetIdleTime(turn->GetIdleTime() + kLogicStep);
    }
    UpdateSpeech(*turn);

    // The order is the priority: a finished turn comes before a requested retreat, and a retreat
    // before waiting for damage to settle. With none of them the return keeps the turn marked as
    // in progress.
    if (HasTurnResult3())
        StartMain_EndingTurn();
    else if (turn->IsRetreatRequested())
        StartMain_RetreatTime();
    else if (turn->WasDamageDealt())
        StartMain_WaitQuiescence();
    else
        return;
    turn->SetTurnInProgress(false);
}

void TurnLogic::UpdateSpeech(BaseTurnStats& turn)
{
    if (turn.IsCurrentTeamComputer())
        return;
    TurnServices& services = TurnServices::Get();
    const float clock = turn.GetTurnTime();
    // An untimed turn (-1) has no time to run short of.
    if (!turn.IsRetreatRequested() && clock >= 0.0f)
    {
        // At 14.9 seconds the first line is spoken and at 4.9 the second. A turn that starts with
        // 4 seconds speaks both in one frame, since the two tests are independent.
        if (clock < kShortOnTimeSecs && (m_block.flags & kFlag_ShortOnTime) == 0)
        {
            services.Say("ShortOnTime");
            m_block.flags |= kFlag_ShortOnTime;
        }
        if (clock < kFiveSecondsLeftSecs && (m_block.flags & kFlag_FiveSecondsLeft) == 0)
        {
            services.Say("FiveSecondsLeft");
            m_block.flags |= kFlag_FiveSecondsLeft;
        }
    }
    // This does not depend on the clock, so an untimed turn gets the reminder too, after ten idle
    // seconds with no weapon used.
    if (!turn.HasUsedWeapon() && (m_block.flags & kFlag_NoAction) == 0 && turn.GetIdleTime() >= kNoActionSecs)
    {
        m_block.flags |= kFlag_NoAction;
        services.Say("NoAction");
    }
}

void TurnLogic::StartMain_WaitQuiescence()
{
    TurnServices& services = TurnServices::Get();
    services.Tell(TurnServices::kNotice_SpeechMayPlayAgain, 0);
    services.Tell(TurnServices::kNotice_SkurlWeaponFinished, 0);
    SetPhaseMarks(kMainState_WaitQuiescence);
    EnterMainState(kMainState_WaitQuiescence);
}

void TurnLogic::UpdateMain_WaitQuiescence()
{
    // The turn trigger never finds the frame gate the last frame's trigger left set.
    TurnServices::Get().Tell(TurnServices::kNotice_EventClearTriggerFlag, 0);
    TurnServices::Get().Tell(TurnServices::kNotice_EventTrigger, 1);
    UpdateMain_TurnCommon();
    UpdateClocks();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr)
        return;
    const bool timed = (m_block.flags & kFlag_Untimed) == 0;
    // In this state UpdateClocks does not hold an untimed turn at -1, so this branch has to ask
    // whether the turn is timed before it takes 0 as time run out.
    if (turn->GetTurnTime() == 0.0f && timed && !turn->HasUsedWeapon() && !turn->IsRetreatRequested())
    {
        SignalTurnEnd("SignalTurnEnd(TurnLogic::UpdateMain_WaitQuiescence)");
        StartMain_EndingTurn();
        turn->SetTurnInProgress(false);
    }
    else if (turn->IsRetreatRequested())
    {
        StartMain_RetreatTime();
    }
    else if (!IsAnythingActive())
    {
        // Rest is tested before the turn's result: once nothing moves the damage is applied even
        // if the turn is already over. The result leads to EndingTurn only while something is
        // still active.
        StartMain_ApplyingDamage1();
    }
    else if (HasTurnResult3())
    {
        StartMain_EndingTurn();
    }
}

void TurnLogic::StartMain_RetreatTime()
{
    if (!PassesSessionGuard())
        return;
    SetPhaseMarks(kMainState_RetreatTime);
    EnterMainState(kMainState_RetreatTime);
    TurnServices& services = TurnServices::Get();
    services.Tell(TurnServices::kNotice_SkurlRetreatBegins, 0);
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr)
        return;
    turn->SetTurnClockRunning(true);
    turn->SetInRetreatTime(true);
    // A creature on a rope gets the match's rope retreat time; any other gets the retreat time
    // held in the turn statistics.
    turn->SetTurnTime(services.IsCurrentSkurlOnRope() ? float(MatchSpec::GetRopeRetreatTimeSecs())
                                                      : turn->GetRetreatTime());
    FloorRoundClock();
    // The request has been met and is withdrawn, so later tests do not start a second retreat.
    turn->SetRetreatRequested(false);
}

void TurnLogic::UpdateMain_RetreatTime()
{
    TurnServices& services = TurnServices::Get();
    services.Tell(TurnServices::kNotice_EventClearTriggerFlag, 0);
    services.Tell(TurnServices::kNotice_EventTrigger, 1);
    UpdateMain_TurnCommon();
    UpdateClocks();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // Running out of time is turned into the ender's result, so it leaves through the same exit
    // below, in this same frame, as a retreat cut short by the end of the round.
    if (turn != nullptr && turn->GetTurnTime() == 0.0f)
    {
        services.Tell(TurnServices::kNotice_SkurlRetreatOver, 0);
        if (BaseFlowEnder* ender = GetEnder())
            ender->SetResult(kFlowResult_Over);
    }
    if (HasTurnResult3())
    {
        NetGame::LogSyncPoint("SignalTurnEnd(TurnLogic::UpdateMain_RetreatTime)", 0, this);
        services.Tell(TurnServices::kNotice_SkurlRetreatOver, 0);
        if (turn != nullptr)
            turn->SetInRetreatTime(false);
        StartMain_EndingTurn();
    }
}

void TurnLogic::UpdateMain_TurnCommon()
{
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // A decided round ends the turn whatever its clock says. The trace value tells the two causes
    // apart: 0 for the round, 1 for the time.
    if (HasRoundResult())
        SignalTurnEnd("SignalTurnEnd(TurnLogic::UpdateMain_TurnCommon)", 0);
    if (turn == nullptr)
        return;
    if (!turn->HasUsedWeapon() && MatchSpec::GetDisableWeaponsEndTurn())
        turn->SetWeaponChangeAllowed(true);
    // Training turns do not run out of time, and an untimed turn at -1 is not 0 and returns here
    // as well.
    if (MatchSpec::GetMatchType() == kMatchType_Training || turn->GetTurnTime() != 0.0f)
        return;
    turn->SetTurnEndSignalled(true);
    // Time alone ends the turn only if no weapon was used and no retreat is wanted. Otherwise the
    // turn is marked as signalled, and the damage or the retreat brings it to its end.
    if (!turn->HasUsedWeapon() && !turn->IsRetreatRequested())
        SignalTurnEnd("SignalTurnEnd(TurnLogic::UpdateMain_TurnCommon)", 1);
}

void TurnLogic::UpdateClocks()
{
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr)
        return;
    const bool training = MatchSpec::GetMatchType() == kMatchType_Training;
    // In training the clocks run on even while the turn clock is stopped.
    if (!turn->IsTurnClockRunning() && !training)
        return;
    const uint32_t state = m_block.mainState;
    // An untimed turn keeps its -1 while the player chooses a creature too: counted down to 0
    // there, the selection's own test would end the turn before it began.
    const bool untimedTurn = (state == kMainState_InTurn || state == kMainState_SkurlSelect) &&
                             (m_block.flags & kFlag_Untimed) != 0;
    if (!untimedTurn)
        turn->SetTurnTime(CountDown(turn->GetTurnTime()));
    const BaseRoundEnder* roundEnder = BaseRoundEnder::GetInstance();
    // The turn clock has already been moved above, so the hot seat still counts down. The round
    // and match clocks stand still during the hot seat, during Sync and once the round is over.
    if ((roundEnder != nullptr && roundEnder->HasResult(kFlowResult_Over)) || state == kMainState_HotSeat ||
        state == kMainState_Sync)
        return;
    if (BaseRoundStats* round = BaseRoundStats::GetInstance())
    {
        // Training and count-up rounds add time, the others run down. The elapsed time below grows
        // by the same step either way, so it gives the time played whichever way the clock runs.
        if (training || round->IsClockCountingUp())
            round->SetRoundTime(round->GetRoundTime() + kLogicStep);
        else
            round->SetRoundTime(CountDown(round->GetRoundTime()));
        round->AddElapsedTime(kLogicStep);
    }
    if (BaseMatchStats* match = BaseMatchStats::GetInstance())
        match->SetMatchTime(match->GetMatchTime() + kLogicStep);
}
