/*
 * Runs a small state machine, idle to waiting to choosing and back, that turns input events into a
 * choice of creature. Events arrive through a registered handler and only change channel bits;
 * UpdateSelection reads them once per frame, acts on them and clears them. Marking a member moves
 * the marker, the camera's interest and the sound position together, while confirming writes the
 * choice to the team and turn data before the current mark moves. All lasting state sits in the
 * block that snapshots carry, and input nodes are touched only by the object that is not
 * simulated.
 */
#include "Skurls/Creature/SkurlSelectHelper.h"

#include <cstring>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/InputSlots.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlSelectHelper = {
    0x179240B1, 0xDA58, 0x4AC6, {0x98, 0x06, 0xC2, 0x77, 0x6C, 0x52, 0x52, 0x83}};

HUX_GAME_CLASS_RECORD(SkurlSelectHelper, XEntityClass, BaseEntity)
HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(SkurlSelectHelper, BaseEntity, &m_block, m_block.handlerId)

namespace
{
constexpr const char* kHandlerName = "SkurlSelectHelper";
constexpr uint32_t kSelectNode = 4;
// The order must match the Channel enum, because HandleInputEvent uses the map's slot directly as
// the channel index.
constexpr const char* const kChannelNames[SkurlSelectHelper::kChannels] = {
    "SkurlFireWeapon", "FuseNext", "SkurlLeft", "SkurlRight", "SkurlJumpPrimary", "SkurlEnterExitVehicle"};
// The creature input slot each movement channel passes on, in the order they are looked at.
constexpr uint32_t kMovementChannels[] = {SkurlSelectHelper::kChannel_Left, SkurlSelectHelper::kChannel_Right,
                                          SkurlSelectHelper::kChannel_Jump, SkurlSelectHelper::kChannel_Vehicle};
// Runs parallel to kMovementChannels: Choose finds a held channel at index i and passes on the
// slot at the same i, so both lists have to change together.
constexpr uint32_t kMovementSlots[] = {Skurl::kInput_Left, Skurl::kInput_Right, Skurl::kInput_JumpPrimary,
                                       Skurl::kInput_EnterExitVehicle};
constexpr int32_t kInterest_Old = 2;
constexpr int32_t kInterest_New = 10;

InputActionSlotMap& ChannelMap()
{
    static InputActionSlotMap map(kChannelNames, SkurlSelectHelper::kChannels);
    return map;
}

int32_t OnInputEvent(void* context, int32_t kind, int32_t action, float value)
{
    static_cast<SkurlSelectHelper*>(context)->HandleInputEvent(kind, action, value);
    return 0;
}

float GameTime()
{
    TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

bool IsTeamIndex(int32_t team)
{
    return team >= 0 && team < int32_t(TeamLogic::kMaxTeams);
}

// The creature id of a member, -1 for none (or indices outside the teams).
int32_t SkurlIdOf(int32_t team, int32_t member)
{
    TeamLogic* teams = TeamLogic::Get();
    if (teams == nullptr || !IsTeamIndex(team) || member < 0 || member >= int32_t(TeamLogic::kMaxSkurls))
        return -1;
    return teams->GetSkurlId(team, member);
}

Skurl* SkurlOfId(int32_t id, int32_t simulation)
{
    // -1 stands for no creature and would turn into a huge index in the unsigned casts below.
    if (id < 0)
        return nullptr;
    if (SkurlMan* manager = SkurlMan::GetInstance())
        if (Skurl* skurl = dynamic_cast<Skurl*>(manager->GetSkurl(uint32_t(id), simulation)))
            return skurl;
    // Creatures the manager does not answer for are looked up in the tracker by the same id.
    SkurlTracker* tracker = SkurlTracker::Get();
    return tracker != nullptr ? dynamic_cast<Skurl*>(tracker->GetEntity(uint32_t(id))) : nullptr;
}

// The creature that holds the current mark.
Skurl* CurrentSkurl()
{
    if (SkurlMan* manager = SkurlMan::GetInstance())
        if (Skurl* skurl = dynamic_cast<Skurl*>(manager->GetCurrentSkurl()))
            return skurl;
    // Without an answer from the manager, the first tracked creature that carries the mark itself
    // counts as current.
    SkurlTracker* tracker = SkurlTracker::Get();
    for (uint32_t slot = 0; tracker != nullptr && slot < tracker->GetCount(); ++slot)
        if (Skurl* skurl = dynamic_cast<Skurl*>(tracker->GetEntity(slot)); skurl != nullptr && skurl->IsActiveSkurl())
            return skurl;
    return nullptr;
}

// The current mark moves to the turn's creature.
void SyncCurrentSkurl(BaseTurnStats& stats)
{
    // The manager keeps the current index its turn hooks act on: it moves first; then only
    // creatures it does not hold are left to mark here.
    if (SkurlMan* manager = SkurlMan::GetInstance())
        manager->SyncCurrentSkurl();
    Skurl* chosen = SkurlOfId(stats.GetCurrentSkurl(), -1);
    Skurl* old = CurrentSkurl();
    // Also the usual way out when the manager has already moved the mark, or when both are null.
    if (old == chosen)
        return;
    if (old != nullptr)
        old->SetIsCurrent(false);
    if (chosen != nullptr)
        chosen->SetIsCurrent(true);
}
} // namespace

IXUnknown* SkurlSelectHelper::Create()
{
    return static_cast<IXSerializable*>(new SkurlSelectHelper);
}

SkurlSelectHelper::SkurlSelectHelper(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    // 0 is a real team and member, so "none" has to be -1 in these fields; the block's zero
    // initialisation is not enough.
    m_block.team = -1;
    m_block.member = -1;
    m_block.activityRecord = -1;
    m_block.interestTimeout = -1.0f;
    m_block.channelMask = 0xFF;
}

SkurlSelectHelper::~SkurlSelectHelper()
{
    // The handler was registered with this object as its context, so it has to go before the
    // object does.
    LogicalGuiInput::UnregisterHandler(kHandlerName, m_block.handlerId, this);
}

// A selection under way listens on its node after a load and an idle one does not, whatever
// the world held before.
void SkurlSelectHelper::PostSnapshotLoad()
{
    BaseEntity::PostSnapshotLoad();
    if (IsSimulated() == 0)
    {
        const bool choosing = m_block.state != kState_Idle;
        LogicalGuiInput::SetHandlerOnNode(kSelectNode, kHandlerName, m_block.handlerId, choosing);
    }
}

void SkurlSelectHelper::Initialise()
{
    BaseEntity::Initialise();
    Block& b = m_block;
    b.modeFlags = 0;
    b.state = kState_Idle;
    b.team = -1;
    b.member = -1;
    b.activityRecord = -1;
    // Drawn before the registration below, since Begin, End, the snapshot load and the destructor
    // all name the handler by this id.
    b.handlerId = LogicalGuiInput::NewHandlerId();
    b.armed = 0;
    b.interestTimeout = -1.0f;
    b.tabSoundPending = 0;
    b.changed = 0;
    ResetInputs();
    LogicalGuiInput::RegisterHandler(kHandlerName, b.handlerId, OnInputEvent, this);
}

float SkurlSelectHelper::Update(float gameTime)
{
    const float answer = BaseEntity::Update(gameTime);
    Block& b = m_block;
    if (IsSimulated() == 0)
    {
        // SelectNext only leaves a request, and it is played and cleared here. Several steps
        // between two updates, as StepTo can make, therefore give one sound at the last position.
        if (b.tabSoundPending != 0)
            SoundMan::PlaySoundAt("Skurls/Weapons/SkurlsSelectTab", {b.soundPosition[0], b.soundPosition[1]});
        b.tabSoundPending = 0;
        b.changed = 0;
    }
    return answer;
}

void SkurlSelectHelper::SetModeFlags(uint8_t bits, bool on)
{
    // Other mode bits stay as they are: flags 0x03 with bits 0x01 switched off leave 0x02.
    m_block.modeFlags = on ? uint8_t(m_block.modeFlags | bits) : uint8_t(m_block.modeFlags & ~bits);
}

// ---- input ----

void SkurlSelectHelper::HandleInputEvent(int32_t kind, int32_t action, float value)
{
    Block& b = m_block;
    if (kind == InputSlots::kEvent_FrameReset)
    {
        // Only the level bits survive a frame reset, so a press or release counts for one frame
        // while a held key stays held. The input values are left alone.
        for (uint8_t& channel : b.channels)
            channel &= InputSlots::kLevelMask;
        return;
    }
    if (kind == InputSlots::kEvent_FullReset)
    {
        ResetInputs();
        return;
    }
    // Actions that map to no slot below kChannels are ignored, which also keeps the array index in
    // range.
    const uint8_t channel = ChannelMap().SlotOf(action);
    if (channel < kChannels)
        InputSlots::ApplyEvent(kind, value, &b.channels[channel], &b.inputValues[channel]);
}

// Goes further than a frame reset: the level bits go too, so a key counts as held again only after
// a new event. All channels are enabled again, since 0xFF covers the six bits in use.
void SkurlSelectHelper::ResetInputs()
{
    Block& b = m_block;
    std::memcpy(b.inputValues, b.resetValues, sizeof(b.inputValues));
    std::memset(b.channels, 0, sizeof(b.channels));
    b.channelMask = 0xFF;
}

bool SkurlSelectHelper::Held(uint32_t channel) const
{
    return Enabled(channel) && InputSlots::IsHeld(m_block.channels[channel]);
}

// ---- the selection ----

void SkurlSelectHelper::Begin(int32_t team, int32_t member)
{
    Block& b = m_block;
    // Has to be set before Show, whose Advance steps on from the present state: waiting becomes
    // choosing, but idle would only become waiting.
    b.state = kState_Waiting;
    b.team = team;
    b.member = member;
    // A record left from an earlier selection would hold the camera's interest for good.
    RemoveActivityRecord();
    b.armed = 0;
    if (IsSimulated() == 0)
    {
        // Removing first means that a Begin without an End in between does not add the handler on
        // top of one that is still there.
        LogicalGuiInput::RemoveHandlerFromNode(kSelectNode, kHandlerName, b.handlerId);
        LogicalGuiInput::AddHandlerToNode(kSelectNode, kHandlerName, b.handlerId);
    }
    if ((b.modeFlags & kMode_Immediate) != 0)
        Show();
}

// Reads a frame's input at most once. A press that opens the selection is cleared in step 3, so
// Choose, which runs from the next call on, does not see it again.
bool SkurlSelectHelper::UpdateSelection()
{
    Block& b = m_block;
    // 1. The interest drops back once its time is over (or at once when the round is over).
    if (b.activityRecord != -1)
    {
        BaseRoundEnder* ender = BaseRoundEnder::GetInstance();
        if (ender != nullptr && ender->HasResult(kFlowResult_Over))
            RemoveActivityRecord();
        // Checked again because the record may have just gone, and SetInterest would make a new
        // one. SetInterest also restarts the time: marked at 20 s, the interest drops after 520 s
        // and is set again some 500 s later.
        if (b.activityRecord != -1 && b.interestTimeout < GameTime())
            SetInterest(GameVars::GetInterestIndex("SkurlSelectOld"));
    }
    // 2.
    if (b.state == kState_Choosing)
        Choose();
    else if (b.state == kState_Waiting && Enabled(kChannel_Fire) && InputSlots::IsPressed(b.channels[kChannel_Fire]))
    {
        // With nothing to mark, the press is used up and the state stays waiting.
        if (b.team == -1 || b.member == -1)
        {
            b.inputValues[kChannel_Fire] = 0.0f;
            b.channels[kChannel_Fire] = 0;
            b.channelMask |= 1u << kChannel_Fire;
        }
        else
            Show();
    }
    // 3.
    ResetInputs();
    return b.state == kState_Choosing;
}

// The release of the press that opened the selection must not confirm it. That first release only
// arms the helper, and a later one confirms. Movement keys are looked at first, then the release,
// then the step to the next member, and one call acts on just one of them.
void SkurlSelectHelper::Choose()
{
    Block& b = m_block;
    const bool released = Enabled(kChannel_Fire) && InputSlots::IsReleased(b.channels[kChannel_Fire]);
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // Here the selection is not necessarily opened by a fire press, so there is no first release
    // to wait for and the next release confirms.
    if ((b.modeFlags & kMode_Immediate) != 0 || (IsTeamIndex(team) && MatchSpec::IsTeamComputer(uint32_t(team))))
        b.armed = 1;
    // The first held channel wins: with left and right both held, left is passed on.
    int32_t slot = -1;
    for (uint32_t i = 0; i < 4 && slot == -1; ++i)
        if (Held(kMovementChannels[i]))
            slot = int32_t(kMovementSlots[i]);
    if (slot != -1)
    {
        // A movement key confirms without arming, except in the frame whose release does the
        // arming. Confirm leaves team and member in place, so GetSelectedSkurl still finds the
        // chosen creature; when Confirm refuses, the key is not passed on.
        if (released && b.armed == 0)
            b.armed = 1;
        else if (Confirm())
            if (Skurl* chosen = GetSelectedSkurl())
                chosen->PressInput(uint32_t(slot));
        return;
    }
    if (released)
    {
        if (b.armed != 0)
            Confirm();
        else
            b.armed = 1;
        return;
    }
    // Reached only in a frame with neither a movement key nor a release, so a step cannot move the
    // mark away from a choice made in the same frame.
    if (Enabled(kChannel_Next) && InputSlots::IsPressed(b.channels[kChannel_Next]))
    {
        SelectNext();
        if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
            stats->SetGadgetBusy(true);
    }
}

// Expects the choosing state, from which the final Advance leads to idle; from waiting it would
// lead to choosing.
bool SkurlSelectHelper::Confirm()
{
    Block& b = m_block;
    TeamLogic* teams = TeamLogic::Get();
    BaseTurnStats* stats = BaseTurnStats::GetInstance();
    // Tested before anything is written, so a refusal leaves the turn, the mark and the selection
    // as they were.
    if (teams == nullptr || stats == nullptr || teams->IsSkurlSelectBlocked(uint32_t(b.team), uint32_t(b.member)))
        return false;
    // 1. The creature losing the turn.
    if (Skurl* old = CurrentSkurl())
    {
        // Has to run before the mark moves, while CurrentSkurl still finds the old creature. If
        // the same creature is kept, it gets 2 here and 10 in step 3, so the high value stands.
        old->SetActivityInterest(kInterest_Old);
        if (old->IsInVehicle() || old->IsAtStaticGun())
            if (BaseVehicle* vehicle = old->GetVehicle())
                vehicle->SetWeaponActive(false);
    }
    // 2.
    const int32_t id = teams->GetSkurlId(b.team, b.member);
    // SyncCurrentSkurl reads the creature back from the turn statistics, so these writes must come
    // first. The slot and index take the member's place in the team, while SetCurrentSkurl takes
    // the creature id.
    teams->SetCurrentSkurlSlot(uint32_t(b.team), uint32_t(b.member));
    stats->SetCurrentSkurlIndex(b.member);
    stats->SetCurrentSkurl(id);
    stats->SetAttacker(b.team, b.member);
    // 3.
    SyncCurrentSkurl(*stats);
    if (Skurl* chosen = SkurlOfId(id, -1))
        chosen->SetActivityInterest(kInterest_New);
    b.armed = 0;
    // 4.
    if (SkurlHUDMan* hud = SkurlHUDMan::GetInstance(); hud != nullptr && hud->GetSelectMarker() != nullptr)
        hud->GetSelectMarker()->SetVisible(false);
    RemoveActivityRecord();
    Advance();
    return true;
}

bool SkurlSelectHelper::IsSelectable(int32_t member) const
{
    TeamLogic* teams = TeamLogic::Get();
    // The range tests come before the unsigned casts, so -1 is refused and does not become a large
    // index.
    return teams != nullptr && IsTeamIndex(m_block.team) && member >= 0 &&
           teams->CanSelectSkurl(uint32_t(m_block.team), uint32_t(member));
}

// With no member marked, or a team of no creatures, the search ends after one round of the
// team instead of waiting for a marked member it never meets.
void SkurlSelectHelper::SelectNext()
{
    Block& b = m_block;
    if (!IsTeamIndex(b.team))
        return;
    const int32_t n = int32_t(MatchSpec::GetTeamSkurlCount(uint32_t(b.team)));
    const int32_t start = b.member < 0 ? -1 : b.member;
    // With n = 4 and member 2 marked, the candidates are 3, 0 and 1, and meeting 2 again ends the
    // search. With no mark, start is -1 and they are 0 to 3. A team of none skips the loop, so
    // there is no modulo by zero.
    for (int32_t tries = 0; tries < n; ++tries)
    {
        const int32_t candidate = (start + 1 + tries) % n;
        if (candidate == b.member)
            return;
        if (!IsSelectable(candidate))
            continue;
        Highlight(b.team, candidate);
        const int32_t id = SkurlIdOf(b.team, candidate);
        if (id != -1)
        {
            SkurlTracker* tracker = SkurlTracker::Get();
            const XVector2f at = tracker != nullptr ? tracker->GetPosition(uint32_t(id)) : XVector2f{0.0f, 0.0f};
            // Set only for a step, so the first marking through Show stays without this sound.
            b.tabSoundPending = 1;
            b.soundPosition[0] = at.x;
            b.soundPosition[1] = at.y;
        }
        return;
    }
}

// Goes through SelectNext so that each step marks and sounds as if the player had made it. With
// four selectable members, going from 1 to 0 passes 2 and 3 and answers 3.
int32_t SkurlSelectHelper::StepTo(int32_t member)
{
    if (!IsSelectable(member) || member == m_block.member || !IsTeamIndex(m_block.team))
        return 0;
    const int32_t n = int32_t(MatchSpec::GetTeamSkurlCount(uint32_t(m_block.team)));
    int32_t steps = 0;
    while (m_block.member != member && steps < n)
    {
        const int32_t before = m_block.member;
        SelectNext();
        ++steps;
        // A step that left the mark where it was would do so again, so the loop stops early.
        if (m_block.member == before)
            break;
    }
    // 0 also means that the member was not reached, even if the mark has moved on the way.
    return m_block.member == member ? steps : 0;
}

void SkurlSelectHelper::End()
{
    Block& b = m_block;
    if (IsSimulated() == 0)
    {
        RemoveActivityRecord();
        if (SkurlHUDMan* hud = SkurlHUDMan::GetInstance(); hud != nullptr && hud->GetSelectMarker() != nullptr)
            hud->GetSelectMarker()->SetVisible(false);
        LogicalGuiInput::RemoveHandlerFromNode(kSelectNode, kHandlerName, b.handlerId);
    }
    // Team and member keep their values, so the last marked creature can still be asked for after
    // the end.
    b.state = kState_Idle;
    b.armed = 0;
}

Skurl* SkurlSelectHelper::GetSelectedSkurl()
{
    // The lookup uses this object's own simulation index, unlike Confirm, which asks with -1.
    return SkurlOfId(SkurlIdOf(m_block.team, m_block.member), m_simulationIndex);
}

void SkurlSelectHelper::Show()
{
    if (SkurlHUDMan* hud = SkurlHUDMan::GetInstance(); hud != nullptr && hud->GetSelectMarker() != nullptr)
        hud->GetSelectMarker()->SetVisible(true);
    Highlight(m_block.team, m_block.member);
    Advance();
}

void SkurlSelectHelper::Advance()
{
    // The cycle is idle, waiting, choosing, idle. Callers rely on the state they come from: Show
    // is called in waiting and Confirm is meant for choosing.
    m_block.state = m_block.state == kState_Idle ? kState_Waiting
                    : m_block.state == kState_Waiting ? kState_Choosing
                                                      : kState_Idle;
}

void SkurlSelectHelper::Highlight(int32_t team, int32_t member)
{
    Block& b = m_block;
    SetInterest(GameVars::GetInterestIndex("SkurlSelectNew"));
    if (CameraMan* camera = CameraMan::GetInstance())
        camera->HoldPosition();
    const int32_t id = SkurlIdOf(team, member);
    // The interest and the camera hold are already set by now, but without a creature the marked
    // member, the marker and the positions stay unchanged.
    if (id == -1)
        return;
    b.member = member;
    SkurlTracker* tracker = SkurlTracker::Get();
    // Without a tracker the marker goes to the origin.
    const XVector2f at = tracker != nullptr ? tracker->GetPosition(uint32_t(id)) : XVector2f{0.0f, 0.0f};
    b.markerPosition[0] = at.x;
    b.markerPosition[1] = at.y;
    if (SkurlHUDMan* hud = SkurlHUDMan::GetInstance(); hud != nullptr && hud->GetSelectMarker() != nullptr)
        hud->GetSelectMarker()->SetTarget({at.x, at.y, 1.0f}, id);
    b.changed = 1;
    b.soundPosition[0] = at.x;
    b.soundPosition[1] = at.y;
}

// Keeps at most one activity record per helper: it is made on the first call and reused until
// RemoveActivityRecord. Each call restarts the time, whichever level it sets.
void SkurlSelectHelper::SetInterest(int32_t level)
{
    Block& b = m_block;
    ActivityMan* activities = ActivityMan::GetInstance();
    if (activities == nullptr)
        return;
    if (b.activityRecord == -1)
    {
        b.activityRecord = activities->AddActivity(uint64_t(GetHandle()));
        activities->SetActive(b.activityRecord, true, "SkurlSelectHelper");
    }
    b.interestTimeout = GameTime() + kInterestSeconds;
    activities->SetInterest(b.activityRecord, level);
}

void SkurlSelectHelper::RemoveActivityRecord()
{
    Block& b = m_block;
    if (b.activityRecord != -1)
        if (ActivityMan* activities = ActivityMan::GetInstance())
            activities->RemoveActivity(b.activityRecord);
    // Forgotten even when no activity manager exists, so the next SetInterest starts with a new
    // record and not an old id.
    b.activityRecord = -1;
    b.interestTimeout = -1.0f;
}

// ---- the marker as a tracked property ----

XVector3f SkurlSelectHelper::GetPosition3() const
{
    // The block stores only two coordinates, so z reads as 0 and SetPosition3 drops the z it is
    // given.
    return {m_block.markerPosition[0], m_block.markerPosition[1], 0.0f};
}

void SkurlSelectHelper::SetPosition3(const XVector3f& position)
{
    m_block.markerPosition[0] = position.x;
    m_block.markerPosition[1] = position.y;
}

void SkurlSelectHelper::GetTrackedValue(uint32_t key, void* out)
{
    // The key decides which record type the pointer is read as, so the caller must pass the record
    // that belongs to the key. A null pointer or another key goes to the base class.
    if (out != nullptr && key == kTrackKey_Pos2)
    {
        auto* record = static_cast<TrackedVector2*>(out);
        record->x = m_block.markerPosition[0];
        record->y = m_block.markerPosition[1];
        record->answered = 1;
        return;
    }
    if (out != nullptr && key == kTrackKey_Pos3)
    {
        auto* record = static_cast<TrackedVector3*>(out);
        const XVector3f p = GetPosition3();
        record->x = p.x;
        record->y = p.y;
        record->z = p.z;
        record->answered = 1;
        return;
    }
    BaseEntity::GetTrackedValue(key, out);
}

void SkurlSelectHelper::SetTrackedValue(uint32_t key, const void* in)
{
    if (in != nullptr && key == kTrackKey_Pos2)
    {
        const auto* record = static_cast<const TrackedVector2*>(in);
        m_block.markerPosition[0] = record->x;
        m_block.markerPosition[1] = record->y;
        return;
    }
    // Accepts the three-part form for the same marker, of which only x and y are kept.
    if (in != nullptr && key == kTrackKey_Pos3)
    {
        const auto* record = static_cast<const TrackedVector3*>(in);
        SetPosition3({record->x, record->y, record->z});
        return;
    }
    BaseEntity::SetTrackedValue(key, in);
}
