/*
 * Places creatures through a state machine that Update advances: m_block.phase chooses between
 * waiting, the one-update static pass and the teleport turns, and TeleportStep walks the numbered
 * steps of those turns, with step 0 as idle. StartStaticPlacement and StartTeleportPlacement are
 * the outside triggers, called in that order. One turn runs through hot seat, choice, settling,
 * deaths and a last wait before the next creature comes up. Routed input is kept as latches in
 * m_block, the same block that is handed to the snapshot, so a turn's progress is stored there and
 * not in locals.
 */
#include "Skurls/Match/BaseSkurlPlacerLogic.h"

#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/AI/SimulationScope.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/PlacerCreatures.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/LogicalRandom.h"
#include "XBase/XEntityClass.h"

namespace
{
constexpr const char* kTuningPath = "scripts:/Scripts/TeleportInHelper.txt";
// The position of a name here is its slot in the block's action arrays and its bit in actionMask,
// so reordering the names would change what a saved block means.
constexpr const char* kActionNames[BaseSkurlPlacerLogic::kActionCount] = {
    "TargetSelect", "TargetLeftRight", "TargetUpDown", "TargetUp", "TargetDown", "TargetLeft", "TargetRight"};
// Latch bits 5 and 7: a press (kinds 16 and 14) since the last flush.
constexpr uint8_t kLatch_Pressed = 0xA0;
// Adds bit 6, the latch of kind 15. Clearing with this mask keeps the low five bits, which hold
// the current state and the marks of kinds 17 and 18.
constexpr uint8_t kLatch_All = 0xE0;
// Bounds the search for the next creature, which would otherwise circle forever once no creature
// of mode 2 is left without a turn.
constexpr uint32_t kMaxTurnAdvances = 101;
constexpr float kWarningTime = 5.0f;

int32_t ActionSlot(const char* action)
{
    for (uint32_t i = 0; action != nullptr && i < BaseSkurlPlacerLogic::kActionCount; ++i)
        if (std::strcmp(kActionNames[i], action) == 0)
            return int32_t(i);
    return -1;
}

void PauseBody(int32_t creature)
{
    if (PhysicsEntity* body = PlacerCreatures::Body(creature))
        body->Pause();
}
} // namespace

HUX_GAME_CLASS_RECORD(BaseSkurlPlacerLogic, XEntityClass, BaseEntity)

IXUnknown* BaseSkurlPlacerLogic::Create()
{
    return static_cast<IXSerializable*>(new BaseSkurlPlacerLogic);
}

// The block's gaps keep the allocator's fill, as every peer's placer does.
BaseSkurlPlacerLogic::BaseSkurlPlacerLogic(HuxClass* record)
    : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    // Zeroes everything before the first gap, which also sets the phase to kPhase_Start and the
    // step to 0. The fields beyond that gap are not reached by this and are set one by one below.
    std::memset(&m_block, 0, offsetof(Block, reserved));
    std::memset(m_block.reserved, 0xCD, sizeof(m_block.reserved));
    std::memset(m_block.reserved2, 0xCD, sizeof(m_block.reserved2));
    std::memset(m_block.reserved3, 0xCD, sizeof(m_block.reserved3));
    m_block.remaining = 0;
    m_block.dyingSkurl = -1;
    m_block.cameraPending = 0;
    m_block.fiveSecondWarningGiven = 0;
    m_block.settleDeadline = 0.0f;
    m_block.flushInput = 0;
    m_block.settleInterval = 4.0f;
    m_block.settleTimer = 0.0f;
    std::memset(m_block.placementTurnGiven, 0, sizeof(m_block.placementTurnGiven));
    m_block.searchFailures = 0;
    m_block.waitDeadline = 0.0f;
    m_block.actionMask = 255;
    if (FAILED(GameVars::ToFloat("RandomSkurlPlacement_UpLeftRightCheckDist", &m_sideCheckDistance)))
        m_sideCheckDistance = 150.0f;
}

BaseSkurlPlacerLogic::~BaseSkurlPlacerLogic()
{
    LogicalGuiInput::UnregisterHandler(kHandlerName, kHandlerId, this);
}

// Only m_block is named as this class's snapshot part. The tuning times, the side check distance
// and the helper pointer lie outside it.
HUX_SNAPSHOT_BLOCK_DEFINE(BaseSkurlPlacerLogic, BaseEntity, &m_block)

void BaseSkurlPlacerLogic::Initialise()
{
    BaseEntity::Initialise();
    if (!m_pTargetHelper)
    {
        HuxPtr<TaskObject> made =
            CreateTaskOfKind(CLSID_TargetHelper, TargetHelper::GetStaticClass(), "BaseSkurlPlacerLogic", "target helper");
        m_pTargetHelper = static_cast<TargetHelper*>(made.Get());
        if (m_pTargetHelper)
        {
            m_pTargetHelper->Initialise();
            TaskMan::AttachChild(this, m_pTargetHelper.Get());
        }
    }
    // Paired with the count below: both start afresh, so every counted creature of mode 2 can
    // still be given its turn.
    std::memset(m_block.placementTurnGiven, 0, sizeof(m_block.placementTurnGiven));
    // Only the creatures that get an id (the first sixteen in team order) are there to place.
    m_block.remaining = 0;
    // Runs across the teams and is not reset for each one. With two teams of ten, the first adds
    // ten and the second only its first six, which makes sixteen, the size of placementTurnGiven.
    // Creatures of a mode above 2 use up an id but are not counted as remaining.
    uint32_t creatures = 0;
    for (uint32_t t = 0; t < MatchSpec::GetNumTeams() && t < 4; ++t)
        for (uint32_t c = 0; c < MatchSpec::GetTeamSkurlCount(t) && creatures < 16; ++c, ++creatures)
            m_block.remaining += MatchSpec::GetSkurlPlacementMode(t, c) <= 2 ? 1u : 0u;
    // Passes this as the context that OnRoutedInput casts back, and the destructor unregisters
    // with the same name, id and pointer. Which node delivers the input is settled separately, in
    // EnterStep and SetupTurnNodeUserMask.
    LogicalGuiInput::RegisterHandler(kHandlerName, kHandlerId, &OnRoutedInput, this);
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        turn->SetPlacingSkurls(false);
}

int32_t BaseSkurlPlacerLogic::OnRoutedInput(void* context, int32_t kind, int32_t action, float value)
{
    // A negative index gives a null name. OnInputEvent still handles the two reset kinds then,
    // since they are tested before the name is looked up.
    const char* name = action >= 0 ? GetInputActionName(uint32_t(action)) : nullptr;
    static_cast<BaseSkurlPlacerLogic*>(context)->OnInputEvent(name, kind, value);
    return 0;
}

void BaseSkurlPlacerLogic::OnInputEvent(const char* action, int32_t kind, float value)
{
    if (kind == -2)
    {
        std::memcpy(m_block.actionValues, m_block.actionDefaults, sizeof(m_block.actionValues));
        std::memset(m_block.actionStates, 0, sizeof(m_block.actionStates));
        m_block.actionMask = 255;
        return;
    }
    // Forgets the presses and releases collected so far but leaves values, current states and
    // marks, unlike kind -2, which clears the whole state.
    if (kind == -1)
    {
        for (uint8_t& state : m_block.actionStates)
            state &= uint8_t(~kLatch_All);
        return;
    }
    const int32_t slot = ActionSlot(action);
    if (slot < 0)
        return;
    // Bits 0 to 2 hold which of kinds 16, 15 and 14 came last, bits 5 to 7 latch that each has
    // happened, and bits 3 and 4 are the marks. Each mask clears the bits it then adds, so the sum
    // never carries. From 0x10, kind 16 gives 0x31 and a following kind 15 gives 0x72: the earlier
    // press stays latched after the release.
    uint8_t& state = m_block.actionStates[slot];
    switch (kind)
    {
    case 13: m_block.actionValues[slot] = value; break;
    case 16: m_block.actionValues[slot] = value, state = uint8_t((state & 0xD8) + 0x21); break;
    case 15: m_block.actionValues[slot] = value, state = uint8_t((state & 0xB8) + 0x42); break;
    case 14: m_block.actionValues[slot] = value, state = uint8_t((state & 0x78) + 0x84); break;
    case 17: m_block.actionValues[slot] = value, state |= 0x10; break;
    case 18: m_block.actionValues[slot] = value, state |= 0x08; break;
    default: break;
    }
}

// Moves the shared logical random generator on by an amount taken from the seed, so that the
// positions drawn later depend on it. A seed of 2005 gives n = 5 and six draws; a multiple of 1000
// still makes one. The count of draws must be equal on every peer, or their generators part ways.
void BaseSkurlPlacerLogic::StartStaticPlacement()
{
    NetGame::LogSyncPoint("StartStaticPlacement", 0, this);
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    const uint32_t n = (round != nullptr ? round->GetPlacementSeed() : MatchSpec::GetPlacementSeed()) % 1000;
    for (uint32_t i = 0; i <= n; ++i)
        LogicalRandom::GetInt(n);
    NetGame::LogSyncPoint("StartStaticPlacement", 1, this);
    m_block.phase = kPhase_Static;
}

// True only between the end of the static pass and StartTeleportPlacement, so it has to be asked
// before the teleport phase is started. Each call also logs a sync point.
bool BaseSkurlPlacerLogic::StaticSkurlPlacmentComplete() const
{
    NetGame::LogSyncPoint("StaticSkurlPlacmentComplete", m_block.phase, this);
    return m_block.phase == kPhase_WaitTeleport;
}

// With nothing left to place, step 0 is entered at once and the phase counts as done without a
// single turn. Otherwise step 1 loads the tuning on the next update.
void BaseSkurlPlacerLogic::StartTeleportPlacement()
{
    NetGame::LogSyncPoint("StartTeleportPlacement", m_block.remaining, this);
    m_block.phase = kPhase_Teleport;
    m_block.step = 0;
    EnterStep(m_block.remaining == 0 ? 0 : 1);
}

float BaseSkurlPlacerLogic::Update(float gameTime)
{
    const float step = BaseEntity::Update(gameTime);
    switch (m_block.phase)
    {
    case kPhase_Start:
        NetGame::LogSyncPoint("Start_WaitPlacementStatic", 0, this);
        m_block.phase = kPhase_WaitStatic;
        break;
    case kPhase_Static: StaticPass(); break;
    case kPhase_Teleport:
        TeleportStep(gameTime);
        // Comes after TeleportStep so that the clock follows the step just entered: the update
        // that ends a hot seat already leaves it running for step 4. During the hot seat the clock
        // is stopped, and HotSeat takes the time off itself.
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetTurnClockRunning(m_block.step == 0 || m_block.step == 4 || m_block.step == 11);
        break;
    default: break;
    }
    return step;
}

// Handles all creatures in id order within one update. After the first failed search the remaining
// ones are only paused, whatever their mode, so no further random positions are drawn for them.
void BaseSkurlPlacerLogic::StaticPass()
{
    TeamLogic* teams = TeamLogic::Get();
    bool failed = false;
    for (uint32_t id = 0; id < PlacerCreatures::Count(); ++id)
    {
        uint32_t t = 0, c = 0;
        if (!PlacerCreatures::TeamAndSlot(int32_t(id), &t, &c))
            continue;
        if (failed)
        {
            PauseBody(int32_t(id));
            continue;
        }
        switch (MatchSpec::GetSkurlPlacementMode(t, c))
        {
        case 0:
        {
            PhysicsEntity* body = PlacerCreatures::Body(int32_t(id));
            PlacerCreatures::MoveTo(body, MatchSpec::GetSkurlPosition(t, c));
            --m_block.remaining;
            // A creature that starts hidden is put at its position all the same, but is taken out
            // of the turn order.
            if (MatchSpec::GetSkurlStartsHidden(t, c) && teams != nullptr)
                teams->SetSkurlHasTurn(t, c, false);
            if (body != nullptr)
                body->StorePreviousState();
            break;
        }
        case 1:
            failed = !PlaceOnLandscape(int32_t(id), false, true);
            // Left where it waited, below the world for a lobby's creature: no later step puts
            // it anywhere, so it must not outlive the water there.
            if (failed)
                PlacerCreatures::EndWait(PlacerCreatures::Body(int32_t(id)));
            break;
        // Stays paused until its placement turn. It is not taken off remaining here, which is what
        // makes StartTeleportPlacement begin the turns.
        case 2: PauseBody(int32_t(id)); break;
        default: PlacerCreatures::EndWait(PlacerCreatures::Body(int32_t(id))); break;
        }
    }
    NetGame::LogSyncPoint("Start_WaitPlacementTeleport", 0, this);
    // Reached after a failed placement too, so whoever polls StaticSkurlPlacmentComplete is not
    // left waiting.
    m_block.phase = kPhase_WaitTeleport;
}

// All step changes after the start go through here, since entering a step also sets the turn
// statistics, the arrows and the network input route. The test for the route compares the old step
// with the new one, so m_block.step must be written last: 2 to 3 puts the handler on the node, 3
// to 4 takes it off, and 4 to 5 changes nothing. Step 5 leaves the flags as step 4 set them.
void BaseSkurlPlacerLogic::EnterStep(uint32_t step)
{
    // In a network game the camera's node takes the placer's input during the hot seat only.
    if (MatchSpec::IsNetworkGame() && !IsSimulationScopeActive() && (m_block.step == 3) != (step == 3))
        LogicalGuiInput::SetHandlerOnNode(kNode_CameraMan, kHandlerName, kHandlerId, step == 3);
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    if (step == 0 || step == 11 || step == 1)
    {
        if (turn != nullptr)
            turn->SetPlacingSkurls(false);
        if (hud != nullptr)
            hud->SetActivityArrowsEnabled(true);
        if (step != 1)
            for (uint8_t& state : m_block.actionStates)
                state &= uint8_t(~kLatch_All);
    }
    else if (step == 5)
        m_block.settleDeadline = 0.0f;
    else
    {
        if (turn != nullptr)
            turn->SetPlacingSkurls(true);
        if (hud != nullptr)
            hud->SetActivityArrowsEnabled(false);
    }
    m_block.step = step;
}

// What this counts depends on the step: the hot seat's time in step 3, the time to choose a target
// in step 4.
float BaseSkurlPlacerLogic::GetTurnTimeLeft() const
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn != nullptr ? turn->GetTurnTime() : 0.0f;
}

// A missing file or entry leaves a time at 0 instead of failing. A hot seat of 0 is over on its
// first update.
void BaseSkurlPlacerLogic::LoadTuning()
{
    m_pTuning = HuxScript::Datum::Load(kTuningPath);
    m_hotSeatTime = 0.0f;
    m_allowedTime = 0.0f;
    if (m_pTuning)
    {
        if (FAILED(HuxScript::ToNumber(m_pTuning.Get(), "TeleportHotSeatTime", &m_hotSeatTime)))
            m_hotSeatTime = 0.0f;
        if (FAILED(HuxScript::ToNumber(m_pTuning.Get(), "TeleportAllowedTime", &m_allowedTime)))
            m_allowedTime = 0.0f;
    }
}

// Advances the normal turn order until it meets a creature still owed a placement turn. The bound
// of 16 is tested before placementTurnGiven is indexed, and must stay in front of it. When the
// search runs out, or the team logic or turn statistics are absent, step 0 ends the phase
// directly, without passing through step 11.
void BaseSkurlPlacerLogic::StartNextPlacementTurn()
{
    TeamLogic* teams = TeamLogic::Get();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    for (uint32_t tries = 0; teams != nullptr && turn != nullptr && tries < kMaxTurnAdvances; ++tries)
    {
        teams->AdvanceToNextSkurl();
        const int32_t creature = turn->GetCurrentSkurl();
        uint32_t t = 0, c = 0;
        // Only a creature of mode 2 without its turn yet: none is placed twice, and a team whose
        // creatures are all placed is passed over until the search ends.
        if (!PlacerCreatures::TeamAndSlot(creature, &t, &c) || creature >= 16 ||
            m_block.placementTurnGiven[creature] != 0 || MatchSpec::GetSkurlPlacementMode(t, c) != 2)
            continue;
        if (SkurlMan* skurls = SkurlMan::GetInstance())
            skurls->BeginTurn();
        if (Skurl* skurl = dynamic_cast<Skurl*>(PlacerCreatures::Body(creature)))
            skurl->SetActive(false);
        if (SkurlMan* skurls = SkurlMan::GetInstance())
            skurls->SetAllAtRest();
        if (CameraMan* camera = CameraMan::GetInstance())
            camera->ResumeIntroCam_WasPaused();
        // Marked when the turn begins, not when the creature lands, so a turn whose placement
        // fails is not given a second time.
        m_block.placementTurnGiven[creature] = 1;
        turn->SetNewTurnLatch();
        SetupTurnNodeUserMask();
        EnterStep(2);
        return;
    }
    EnterStep(0);
}

// Opens the network turn that step 9 closes with EndTurn. The hot seat time must be set before
// step 3, because HotSeat ends as soon as it finds no time left.
void BaseSkurlPlacerLogic::PrepareHotSeat()
{
    if (const int32_t current = BaseTurnStats::GetCurrentTeam(); current >= 0)
        NetGame::BeginTurn(uint32_t(current));
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn != nullptr)
    {
        turn->SetTurnTime(m_hotSeatTime);
        turn->SetTurnInProgress(false);
        turn->EndOfHotSeatRequested(false);
        turn->SetInHotSeat(true);
    }
    // Makes the first HotSeat update drop presses latched earlier; without it, a press from the
    // previous turn would end this hot seat at once.
    m_block.flushInput = 1;
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // Settled once for the whole turn: HotSeat reads it to decide whether to start targeting, and
    // Choose to decide who picks the place.
    m_block.computerTurn = team >= 0 && MatchSpec::IsTeamComputer(uint32_t(team)) ? 1 : 0;
    EnterStep(3);
}

// True once the hot seat is over.
bool BaseSkurlPlacerLogic::HotSeat()
{
    if (m_block.flushInput != 0)
    {
        NetGame::LogSyncPoint("Update_TeleportPrepareForPlacement_FlushInput", 0, this);
        m_block.flushInput = 0;
        for (uint8_t& state : m_block.actionStates)
            state &= uint8_t(~kLatch_All);
        m_block.settleTimer = 0.0f;
    }
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // The time is tested before it is lowered, so the update that brings it to zero still counts
    // as hot seat and the next one ends it. Without turn statistics the hot seat is over at once.
    bool over = turn == nullptr || turn->GetTurnTime() <= 0.0f;
    if (!over)
    {
        turn->SetTurnTime(turn->GetTurnTime() - kLogicStep);
        // Any unmasked action's press cuts the wait short. Kind 15 sets only bit 6, which is not
        // in kLatch_Pressed, so letting go of a button does not.
        for (uint32_t i = 0; i < kActionCount && !over; ++i)
            over = (m_block.actionMask & (1u << i)) != 0 && (m_block.actionStates[i] & kLatch_Pressed) != 0;
    }
    if (!over)
        return false;
    if (turn != nullptr)
    {
        turn->SetTurnInProgress(true);
        turn->EndOfHotSeatRequested(true);
        turn->SetInHotSeat(false);
        // From here the same clock counts the time to choose, so the hot seat's remainder is
        // overwritten, not added.
        turn->SetTurnTime(m_allowedTime);
    }
    m_block.fiveSecondWarningGiven = 0;
    if (m_block.computerTurn == 0 && m_pTargetHelper)
        m_pTargetHelper->StartTargeting(&m_targetCallback, false, false, -1);
    return true;
}

// A computer places at random at once; a player has the allowed time to choose a target, with
// one spoken warning when five seconds are left, and is placed at random when it runs out.
void BaseSkurlPlacerLogic::Choose()
{
    // Runs on every update of step 4, and leaves the step only through PlaceAtRandom or through
    // PlaceAtTarget with a clear target.
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (m_block.computerTurn != 0 || turn == nullptr)
        return PlaceAtRandom();
    TargetHelper* helper = m_pTargetHelper.Get();
    if (turn->GetTurnTime() > kLogicStep)
    {
        turn->SetTurnTime(turn->GetTurnTime() - kLogicStep);
        if (helper != nullptr)
        {
            // Given again on each update, because targeting is started only when HotSeat ends, and
            // a world loaded in the middle of step 4 does not pass through there.
            helper->SetCallback(&m_targetCallback);
            helper->UpdateCursorPosition();
        }
        // The result flags are read only after UpdateTargeting has returned true. If both are set,
        // the cancel wins and the creature is placed at random.
        if (helper != nullptr && helper->UpdateTargeting() && (helper->IsTargetConfirmed() || helper->WasCancelledByInput()))
        {
            if (helper->WasCancelledByInput())
                PlaceAtRandom();
            else
                PlaceAtTarget(helper->GetTargetPosition());
        }
        else if (m_block.fiveSecondWarningGiven == 0 && turn->GetTurnTime() < kWarningTime)
        {
            // Set before the sound is asked for and cleared when a hot seat ends, so the warning
            // comes at most once a turn. An update that settles the choice does not give it, and
            // an allowed time already below five seconds gives it on the first update without a
            // choice.
            m_block.fiveSecondWarningGiven = 1;
            const int32_t team = BaseTurnStats::GetCurrentTeam();
            const XString bank = team >= 0 ? MatchSpec::GetTeamSpeechBank(uint32_t(team)) : XString();
            SoundMan::PlaySpeechAt(static_cast<const char*>(bank), "FiveSecondsLeft",
                                 helper != nullptr ? helper->GetSteeredPosition() : XVector2f{0.0f, 0.0f});
        }
        return;
    }
    if (helper != nullptr)
        helper->EndTargeting();
    PlaceAtRandom();
}

bool BaseSkurlPlacerLogic::IsClearAt(const XVector2f& target) const
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    PhysicsEntity* body = PlacerCreatures::Body(turn != nullptr ? turn->GetCurrentSkurl() : -1);
    // The collision lookup takes y with the opposite sign to the target, so a target of (10, -20)
    // is tested at (10, 20). Without a body there is nothing to collide, and the place counts as
    // clear.
    return body == nullptr || body->FindCollisionAt({target.x, -target.y}) == nullptr;
}

// A target the creature would not fit at sends the player back to choosing.
void BaseSkurlPlacerLogic::PlaceAtTarget(const XVector2f& target)
{
    TargetHelper* helper = m_pTargetHelper.Get();
    // Leaving here keeps step 4 and the time already used up, so repeated bad targets cannot
    // lengthen the turn.
    if (!IsClearAt(target))
    {
        if (helper != nullptr)
            helper->RestartTargeting();
        return;
    }
    if (helper != nullptr)
        helper->EndTargeting();
    // Used without a null check: Choose is the only caller and has already turned to random
    // placement if the statistics are absent.
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    turn->SetTurnTime(0.0f);
    const int32_t creature = turn->GetCurrentSkurl();
    PhysicsEntity* body = PlacerCreatures::Body(creature);
    PlacerCreatures::MoveTo(body, target);
    PlacerCreatures::TeleportIn(target);
    --m_block.remaining;
    // As wherever else it is placed, a creature that starts hidden stays so and takes no turns.
    uint32_t t = 0, c = 0;
    if (PlacerCreatures::TeamAndSlot(creature, &t, &c))
        PlacerCreatures::Reveal(t, c, body);
    else if (body != nullptr)
        body->Resume();
    EnterStep(5);
}

// In a fort world the creature appears only inside its side's spawn area while placing. The
// test of the building under the target comes with the buildings.
bool BaseSkurlPlacerLogic::TargetCallback::IsTargetValid(const XVector2f& position)
{
    // The placing flag is set by EnterStep for steps 2 to 4, so aiming passes this test only while
    // a placement turn is under way. Outside a fort world the collision test alone decides.
    if (PlacerCreatures::IsFortMode())
    {
        const BaseTurnStats* turn = BaseTurnStats::GetInstance();
        if (turn == nullptr || !turn->IsPlacingSkurls() ||
            !PlacerCreatures::IsInFortArea(turn->GetCurrentSkurl(), position))
            return false;
    }
    return m_pOwner->IsClearAt(position);
}

// The result of the search is not looked at: step 5 follows either way, so a creature that finds
// no place cannot hold up the turn.
void BaseSkurlPlacerLogic::PlaceAtRandom()
{
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
    {
        turn->SetTurnTime(0.0f);
        PlaceOnLandscape(turn->GetCurrentSkurl(), true, false);
    }
    EnterStep(5);
}

// The camera lets go of a placed creature once it runs and says the camera may leave it.
void BaseSkurlPlacerLogic::HoldCameraOnPlaced()
{
    // Polled on each update of step 5. The flag is cleared once the camera is let go, so the look
    // timer is reset only once for it.
    if (m_block.cameraPending == 0)
        return;
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    PhysicsEntity* body = PlacerCreatures::Body(turn != nullptr ? turn->GetCurrentSkurl() : -1);
    if (body != nullptr && (body->GetFlags() & kTaskFlag_Frozen) != 0)
        return;
    if (Skurl* skurl = dynamic_cast<Skurl*>(body); skurl != nullptr && !skurl->CanCameraLeave() &&
                                                   !skurl->CanCameraLeaveActivity())
        return;
    m_block.cameraPending = 0;
    if (CameraMan* camera = CameraMan::GetInstance())
    {
        camera->ResetLookTimer();
        camera->HoldPosition();
    }
}

// Standing, drowning, dead or surrendered; a creature without a body of its own is still.
bool BaseSkurlPlacerLogic::IsCurrentSkurlStill() const
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    Skurl* skurl = dynamic_cast<Skurl*>(PlacerCreatures::Body(turn != nullptr ? turn->GetCurrentSkurl() : -1));
    if (skurl == nullptr)
        return true;
    const int32_t state = skurl->GetState();
    return state == kSkurlState_Standing || state == kSkurlState_Drowning || state == kSkurlState_Dead ||
           state == kSkurlState_Surrendered;
}

// Does the work of one step per update; a step entered inside the switch starts on the next one.
// An ended turn flow is tested before the switch, so it cuts a turn short and step 11's closing
// work runs in the same update.
void BaseSkurlPlacerLogic::TeleportStep(float gameTime)
{
    const BaseTurnEnder* ender = BaseTurnEnder::GetInstance();
    if (ender != nullptr && ender->GetResult() == kFlowResult_Ended && m_block.step != 0 && m_block.step != 11)
        EnterStep(11);
    const ActivityMan* activity = ActivityMan::GetInstance();
    // Steps 6 and 7 wait for this. Without an activity manager nothing can be active, so they go
    // straight on.
    const bool quiet = activity == nullptr || !activity->IsAnyActive();
    SkurlMan* skurls = SkurlMan::GetInstance();
    if (m_block.step >= 6 && m_block.step <= 9)
        RestCheck();
    switch (m_block.step)
    {
    case 1:
        // Must come before both the helper's set-up, which is given the loaded tuning, and the
        // first turn, whose hot seat takes its length from it.
        LoadTuning();
        if (m_pTargetHelper)
            m_pTargetHelper->SetUp(m_pTuning.Get(), {0.0f, 0.0f});
        StartNextPlacementTurn();
        break;
    case 2: PrepareHotSeat(); break;
    case 3:
        if (HotSeat())
            EnterStep(4);
        break;
    case 4: Choose(); break;
    case 5:
        HoldCameraOnPlaced();
        // Zero stands for a deadline not yet set, as EnterStep leaves it. Entered at game time
        // 10.0, the step ends at the first update from 12.5 on.
        if (m_block.settleDeadline == 0.0f)
            m_block.settleDeadline = gameTime + 2.5f;
        else if (gameTime >= m_block.settleDeadline)
            EnterStep(6);
        break;
    case 6:
        if (quiet)
        {
            // Steps 6 and 7 alternate so that deaths are played one at a time, each waiting for
            // quiet. With two creatures to die the steps run 6, 7, 6, 7, 6, 7, 8: the third look
            // finds none and gives a negative id. Damage is applied again on each round, so harm
            // done by one death can bring on another.
            if (skurls != nullptr)
                skurls->ApplyPendingDamage();
            m_block.dyingSkurl = skurls != nullptr ? skurls->FindNextToDie() : -1;
            EnterStep(7);
        }
        break;
    case 7:
        if (quiet && m_block.dyingSkurl >= 0 && skurls != nullptr)
        {
            skurls->StartDeath(m_block.dyingSkurl);
            EnterStep(6);
        }
        else if (quiet)
            EnterStep(8);
        break;
    case 8:
        if (IsCurrentSkurlStill())
        {
            // Two more seconds pass once the creature is still; from 20.0 the turn closes at the
            // first update after 22.0. Stillness is not tested again in that time.
            m_block.waitDeadline = gameTime + 2.0f;
            EnterStep(9);
        }
        break;
    case 9:
        if (gameTime > m_block.waitDeadline)
        {
            m_block.waitDeadline = 0.0f;
            if (TeamLogic* teams = TeamLogic::Get())
                teams->OnTurnSync();
            NetGame::EndTurn();
            EnterStep(10);
        }
        break;
    case 10:
        // Offline, the handler stays on the camera's node from the start of the turn until here.
        // In a network game EnterStep took it off when the hot seat ended.
        if (!MatchSpec::IsNetworkGame() && !IsSimulationScopeActive())
            LogicalGuiInput::RemoveHandlerFromNode(kNode_CameraMan, kHandlerName, kHandlerId);
        // Placements lower this count, so zero means that all are done. If some could not be
        // placed it stays above zero, and the bounded search in StartNextPlacementTurn ends the
        // phase instead.
        if (m_block.remaining != 0)
            StartNextPlacementTurn();
        else
            EnterStep(11);
        break;
    case 11:
        // Entered first, so that the latches are cleared and the placing flag is off before normal
        // turns take over.
        EnterStep(0);
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetTurnInProgress(false);
        if (TeamLogic* teams = TeamLogic::Get())
            teams->RandomiseAllianceOrder();
        break;
    default: break;
    }
}

// The routing nodes take the current team's player: a computer team's camera answers only that
// player's user, a human team's every user. The camera's node is the one the placer's input
// comes through.
void BaseSkurlPlacerLogic::SetupTurnNodeUserMask(bool attachCamera)
{
    NetGame::LogSyncPoint("BaseSkurlPlacerLogic::SetupTurnNodeUserMask", 0, this);
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    if (team < 0)
        return;
    const uint32_t allUsers = ~0u;
    const uint32_t index = UserMan::GetPlayerGuiIndex(uint32_t(team));
    // Shifting a 32-bit value by 32 or more is undefined, so an index out of range gives an empty
    // mask. Index 3 gives 8, which lets in that user alone.
    const uint32_t userBit = index < 32 ? 1u << index : 0u;
    const bool computer = MatchSpec::IsTeamComputer(uint32_t(team));
    const uint32_t cameraUsers = computer ? userBit : allUsers;
    if (!computer)
        UserMan::ApplyPlayerBindings(uint32_t(team));
    if (attachCamera && !MatchSpec::IsNetworkGame() && !IsSimulationScopeActive())
    {
        // Taken off before it is added, so the placer is on the node once and as its newest
        // handler, however often turns are set up.
        LogicalGuiInput::RemoveHandlerFromNode(kNode_CameraMan, kHandlerName, kHandlerId);
        LogicalGuiInput::AddHandlerToNode(kNode_CameraMan, kHandlerName, kHandlerId);
    }
    LogicalGuiInput::SetNodeUserMask(kNode_Game, allUsers);
    LogicalGuiInput::SetNodeUserMask(kNode_Vehicle, userBit);
    LogicalGuiInput::SetNodeUserMask(kNode_CrateMan, allUsers);
    LogicalGuiInput::SetNodeUserMask(kNode_CameraMan, cameraUsers);
}

// The users each node answers to are not kept in the block, so they are worked out again from the
// current team.
void BaseSkurlPlacerLogic::PostSnapshotLoad()
{
    BaseEntity::PostSnapshotLoad();
    // The loaded routing already holds the placer where the saved world had it on the camera's
    // node, newest or not: putting it back on again would make the loaded world differ.
    SetupTurnNodeUserMask(false);
    // In a network game the camera node takes the placer during the hot seat only: the loaded
    // step says whether it does, whatever the node held before.
    if (MatchSpec::IsNetworkGame() && !IsSimulationScopeActive())
        LogicalGuiInput::SetHandlerOnNode(kNode_CameraMan, kHandlerName, kHandlerId, m_block.step == 3);
}
