/*
 * Runs a meteor strike as a state machine whose working data sits in one snapshot block. Equip
 * reads the tuning values, a fire press in kState_Ready makes Launch draw the starts, velocities,
 * order and gaps in advance, and UpdateLaunching then spends them against the control time. Input
 * events only set values and bits in the block; UpdateControl reads them on its next run. The
 * decorative meteors advance in the same block in any world, while their meshes, the rumble and
 * the turn clock are touched in the real world alone. Random draws come from a shared pool, so the
 * order of calls that take samples is part of the result.
 */
#include "Skurls/Gadgets/Strikes/RandomStrikeGadget.h"

#include <cstring>

#include "Skurls/AI/SimulationScope.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Gadgets/Strikes/BombRow.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_RandomStrikeGadget = {0x471CCEEB, 0x9A27, 0x4F42, {0x5C, 0x3D, 0xC9, 0x10, 0xA2, 0x23, 0xE0, 0x2C}};

HUX_GAME_CLASS_RECORD(RandomStrikeGadget, XEntityClass, BaseGadget)

// The handler id is drawn on this machine: a load keeps the live one.
HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(RandomStrikeGadget, BaseGadget, &m_block, m_block.handlerId)

namespace
{
constexpr float kLogicStep = 1.0f / 60.0f;
constexpr float kFullTurn = 6.2831855f;
constexpr float kFakeScale = 2.5f;
// Depth of a falling mesh. ResetFakeMeteor parks a waiting one at z 0, and the first
// UpdateFakeMeteor brings it here.
constexpr float kFakeZ = 40.0f;
// Parking coordinate for meshes and block positions that are finished with.
constexpr float kAway = 10000.0f;
constexpr int32_t kSteamPass = 18;
constexpr uint32_t kRequest_GroundProbe = 28;
constexpr int32_t kExplosionPass = 16;
constexpr const char* kFakePass = "FWDP_Transparent:WS_RenderGeometry_GameFG";
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// The index here is also the index into values and states and the bit number in enableMask: 0 for
// the fire action, 1 for the alternate one.
const char* const kActionNames[2] = {"SkurlFireWeapon", "SkurlAltFireWeapon"};

int32_t Clamp(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : (value > high ? high : value);
}

// The start height of every meteor: far above the world's top.
float StartHeight(const WS_Rect& bounds)
{
    // With a top of 600 and a bottom of -200 this is 800 * 2 + 240 = 1840, which is 1240 above the
    // top.
    return (bounds.top - bounds.bottom) * 2.0f + 240.0f;
}
} // namespace

IXUnknown* RandomStrikeGadget::Create()
{
    return static_cast<IXSerializable*>(new RandomStrikeGadget);
}

// A derived class hands in its own record; null falls back to this class's record.
RandomStrikeGadget::RandomStrikeGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    // Zero is meaningful for several fields: no handler registered, kState_Ready, and all fake
    // meteors waiting.
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
    m_block.enableMask = 3;
}

RandomStrikeGadget::~RandomStrikeGadget()
{
    // The registration holds a raw pointer to this object, so it has to go before the object does.
    if (m_block.handlerId != 0)
        LogicalGuiInput::UnregisterHandler(kHandlerName, m_block.handlerId, this);
}

// ---- task slots ----

void RandomStrikeGadget::Initialise()
{
    BaseGadget::Initialise();
    // Initialise can run again on the same object. The earlier id is given back first, since the
    // next line overwrites the only record of it.
    if (m_block.handlerId != 0)
        LogicalGuiInput::UnregisterHandler(kHandlerName, m_block.handlerId, this);
    m_block.handlerId = LogicalGuiInput::NewHandlerId();
    LogicalGuiInput::RegisterHandler(kHandlerName, m_block.handlerId, &OnInput, this);
    // Elsewhere the mesh and sound pointers stay null, which is why the later code tests them
    // before use.
    if (IsRealWorld())
    {
        for (HuxPtr<BaseMesh>& mesh : m_pFakes)
        {
            mesh = static_cast<BaseMesh*>(
                AttachTaskOfKind(this, CLSID_BaseMesh, BaseMesh::GetStaticClass(), "RandomStrikeGadget", "meteor"));
            if (mesh)
            {
                mesh->SetVisible(false);
                mesh->DisableSnapshot();
            }
        }
        m_pRumble.Attach(BaseSound::Create("", this));
    }
    for (int32_t& state : m_block.fakeStates)
        state = kFake_Waiting;
    m_block.state = kState_Ready;
    m_block.fakeCount = 0;
    m_block.started = 0;
}

void RandomStrikeGadget::OnDetached()
{
    m_pRumble = nullptr;
    BaseGadget::OnDetached();
}

// The context is the this pointer given to RegisterHandler in Initialise.
int32_t RandomStrikeGadget::OnInput(void* context, int32_t kind, int32_t action, float value)
{
    static_cast<RandomStrikeGadget*>(context)->HandleStrikeInput(kind, action, value);
    return 0;
}

void RandomStrikeGadget::HandleStrikeInput(int32_t kind, int32_t actionIndex, float value)
{
    if (kind == InputChannelBits::kEvent_Clear)
    {
        // Keeps the low three bits and drops the rest, including the 0xA0 bits that UpdateControl
        // takes as a press: 0xA7 becomes 0x07.
        for (uint8_t& state : m_block.states)
            state &= 0x07;
        return;
    }
    if (kind == InputChannelBits::kEvent_Reset)
        return ResetInputs();
    // A negative index is dropped before the name lookup, so it cannot match a lookup that gave a
    // negative result.
    if (kind < InputChannelBits::kEvent_Value || kind > InputChannelBits::kEvent_ReleasedNegative || actionIndex < 0)
        return;
    for (uint32_t action = 0; action < 2; ++action)
        if (actionIndex == FindInputAction(kActionNames[action]))
        {
            // The comparison with itself fails for a NaN, which is stored as 0 so that it does not
            // stay in the block.
            m_block.values[action] = value == value ? value : 0.0f;
            m_block.states[action] = InputChannelBits::Apply(m_block.states[action], kind);
        }
}

// Clears the press bits as well as the values, so a press made before the reset cannot start a
// rain after it. Both actions are enabled again.
void RandomStrikeGadget::ResetInputs()
{
    std::memcpy(m_block.values, m_block.defaults, sizeof(m_block.values));
    std::memset(m_block.states, 0, sizeof(m_block.states));
    m_block.enableMask = 3;
}

float RandomStrikeGadget::Update(float gameTime)
{
    BaseGadget::Update(gameTime);
    // In any other world the pool is left as it is. At one slot per update, a fully used pool of
    // 380 needs 380 updates to fill.
    if (IsRealWorld() || IsSimulationScopeActive())
        for (RandomSample& sample : m_block.samples)
            if (!sample.IsHeld())
            {
                // One a frame, so the samples taken by a rain come back over time.
                sample.Draw();
                break;
            }
    if (m_block.started != 0)
    {
        // Launch raises this flag and the next Update lowers it, so the replay gets one input per
        // rain. The flag is lowered even when there is no replay manager.
        m_block.started = 0;
        if (ReplayMan* replay = ReplayMan::GetInstance())
            replay->RecordInput(kReplayStrikeInput, 0.0f);
    }
    return kLogicStep;
}

// Hides the meshes before the block is replaced, so that one which was falling does not linger if
// the loaded state has no rain. In a network game they are left untouched.
void RandomStrikeGadget::PreSnapshotLoad()
{
    BaseGadget::PreSnapshotLoad();
    if (MatchSpec::IsNetworkGame())
        return;
    for (HuxPtr<BaseMesh>& mesh : m_pFakes)
        if (mesh)
        {
            mesh->SetVisible(false);
            mesh->RequestReload();
            mesh->ResetAnimations();
        }
}

void RandomStrikeGadget::PostSnapshotLoad()
{
    BaseGadget::PostSnapshotLoad();
    // Has to come before the loop below, which uses the loaded fakeCount to index the mesh table.
    CutCounts();
    // The effect and mesh names live outside the block, so they are read again from the
    // definition.
    ReadStrikeKeys();
    if (IsRealWorld())
        LogicalGuiInput::SetHandlerOnNode(kInputNode, kHandlerName, m_block.handlerId, IsInUse());
    // The fake meteors' meshes are carried by no snapshot: a rain loaded mid-fall dresses them
    // again from the block, and shows the ones falling.
    if (!IsRealWorld() || m_block.state != kState_Launching)
        return;
    for (int32_t i = 0; i < m_block.fakeCount; ++i)
        if (BaseMesh* mesh = m_pFakes[i].Get())
        {
            mesh->SetMeshName(m_fakeMeshName);
            mesh->SetRenderPass(kFakePass);
            // Scale and rotation are not set here; the next UpdateFakeMeteor sets both for a
            // falling one.
            mesh->SetPosition(m_block.fakePositions[i][0], m_block.fakePositions[i][1], kFakeZ);
            const bool falling = m_block.fakeStates[i] == kFake_Falling;
            mesh->SetVisible(falling);
            if (falling)
                mesh->Resume();
        }
}

// ---- random samples ----

float RandomStrikeGadget::TakeFraction()
{
    // The scan takes the lowest held slot, so the value a caller gets depends on all takes before
    // it. Adding, removing or reordering one draw shifts the results of the draws that follow.
    for (RandomSample& sample : m_block.samples)
        if (sample.IsHeld())
            return sample.TakeFloat();
    // A dry pool therefore gives -0.5 from TakeCentredFraction, the left end of a centred range.
    return 0.0f;
}

uint32_t RandomStrikeGadget::TakeIndex(uint32_t n)
{
    for (RandomSample& sample : m_block.samples)
        if (sample.IsHeld())
            return sample.TakeInt(n);
    return 0;
}

// Makes count swaps with both positions drawn, so an entry may move several times or stay put.
// Because entries are only exchanged, an order filled with 0 to count - 1 still names each meteor
// once: {0, 1, 2} with a = 0 and b = 2 becomes {2, 1, 0}. The caller must fill the order first.
void RandomStrikeGadget::Shuffle(int32_t* order, int32_t count)
{
    if (count < 2)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        const uint32_t a = TakeIndex(uint32_t(count));
        uint32_t b = a;
        // Drawn again until it differs; with no sample left it never could, so the swap is skipped.
        while (b == a)
        {
            bool any = false;
            for (const RandomSample& sample : m_block.samples)
                any = any || sample.IsHeld();
            if (!any)
                break;
            b = TakeIndex(uint32_t(count));
        }
        // b still equals a when the pool ran dry. The range tests keep both indices inside the
        // part of the order in use.
        if (b == a || a >= uint32_t(count) || b >= uint32_t(count))
            continue;
        const int32_t kept = order[a];
        order[a] = order[b];
        order[b] = kept;
    }
}

// ---- equipment ----

void RandomStrikeGadget::ReadDefinitionKeys()
{
    BaseGadget::ReadDefinitionKeys();
    ReadStrikeKeys();
}

// Called for the definition, at Equip and after a load, so it must be harmless to repeat. The
// rumble is set only where Initialise made one.
void RandomStrikeGadget::ReadStrikeKeys()
{
    ReadText("SteamEffect", &m_steamEffect);
    ReadText("FakeMeteorExplosion", &m_fakeExplosion);
    ReadText("FakeMeteorMeshName", &m_fakeMeshName);
    if (m_pRumble)
    {
        XString rumble;
        ReadText("RumbleSound", &rumble);
        m_pRumble->SetEventName(rumble);
    }
}

void RandomStrikeGadget::CutCounts()
{
    // Counts from a definition or a file index fixed tables: anything outside them is cut.
    const int32_t most = int32_t(kMaxMeteors);
    // This test only decides whether to log; the clamps below run either way.
    if (m_block.count < 0 || m_block.count > most || m_block.fakeCount < 0 || m_block.fakeCount > most ||
        m_block.randomCount < 0 || m_block.randomCount > m_block.count || m_block.launched < 0 ||
        m_block.launched > m_block.count)
        GameLog("RandomStrikeGadget: counts %d, %d, %d, %d cut to the 40 entries", m_block.count, m_block.fakeCount,
                m_block.randomCount, m_block.launched);
    // The count is cut first because randomCount and launched are then cut to it. A count of 50
    // with 45 random ones becomes 40 and 40.
    m_block.count = Clamp(m_block.count, 0, most);
    m_block.fakeCount = Clamp(m_block.fakeCount, 0, most);
    m_block.randomCount = Clamp(m_block.randomCount, 0, m_block.count);
    m_block.launched = Clamp(m_block.launched, 0, m_block.count);
}

// Loads the definition's numbers into the block without limiting them; Launch calls CutCounts
// before it uses any count as an index.
void RandomStrikeGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
    ReadStrikeKeys();
    ReadFloat("LaunchDelay", &m_block.launchDelay);
    ReadNumber("NumMeteors", &m_block.count);
    ReadNumber("NumRandomMeteors", &m_block.randomCount);
    ReadNumber("NumFakeMeteors", &m_block.fakeCount);
    ReadFloat("MinDelay", &m_block.minDelay);
    ReadFloat("MaxDelay", &m_block.maxDelay);
    ReadFloat("MinFakeMeteorDelay", &m_block.minFakeDelay);
    ReadFloat("MaxFakeMeteorDelay", &m_block.maxFakeDelay);
    ReadFloat("InitialSpeed", &m_block.initialSpeed);
    ReadFloat("ResetDelaySecs", &m_block.resetDelay);
    ReadFloat("FakeMeteorTimeToImpact", &m_block.fakeTimeToImpact);
    ReadFloat("FakeMeteorWaterLevelOffset", &m_block.fakeWaterLevelOffset);
    ReadFloat("EventWaveSize", &m_block.eventWaveSize);
    ReadFloat("EventWaveSpeed", &m_block.eventWaveSpeed);
    ReadFloat("FakeMeteorSinkSpeed", &m_block.fakeSinkSpeed);
    ReadFloat("FakeMeteorScale", &m_block.fakeScale);
    ReadFloat("FakeMeteorRemoveLevelOffset", &m_block.fakeRemoveLevelOffset);
    ResetInputs();
    m_block.state = kState_Ready;
    std::memset(m_block.reserved, 0, sizeof(m_block.reserved));
    if (IsRealWorld())
        LogicalGuiInput::AddHandlerToNode(kInputNode, kHandlerName, m_block.handlerId);
    // The pose and wind are taken at equip time; this code does not refresh the stored wind during
    // the rain.
    UpdateAimPose();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    m_block.windStrength = turn != nullptr ? turn->GetWindStrength(true) : 0.0f;
    SetTurnClock(true);
}

// Can interrupt a rain at any point, so it undoes what Launch started: sound, shake, meshes, fake
// states, turn clock and activity record.
void RandomStrikeGadget::Unequip(ControlState* control)
{
    BaseGadget::Unequip(control);
    if (m_pRumble)
        m_pRumble->Stop(1);
    if (CameraMan* camera = CameraMan::GetInstance())
        camera->StopShake();
    if (IsRealWorld())
        HideMeshes(true);
    for (int32_t& state : m_block.fakeStates)
        state = kFake_Gone;
    m_block.state = kState_Ready;
    SetTurnClock(true);
    ReleaseActivity();
    if (IsRealWorld())
        LogicalGuiInput::RemoveHandlerFromNode(kInputNode, kHandlerName, m_block.handlerId);
}

// Unequip pauses the meshes as well; the end of a rain and the finish hide them without pausing.
void RandomStrikeGadget::HideMeshes(bool pause)
{
    for (HuxPtr<BaseMesh>& mesh : m_pFakes)
        if (mesh)
        {
            mesh->SetPosition(kAway, kAway, kAway);
            mesh->SetVisible(false);
            mesh->RequestReload();
            if (pause)
                mesh->Pause();
        }
}

// Worlds other than the real one share these code paths but must not stop or start the match's
// clock.
void RandomStrikeGadget::SetTurnClock(bool running)
{
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance(); turn != nullptr && IsRealWorld())
        turn->SetTurnClockRunning(running);
}

// ---- the rain ----

void RandomStrikeGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    if (IsRealWorld())
    {
        // The activity record is held just while meteors launch. It is added on the first update
        // in that state and released on the first one outside it.
        if (m_block.state == kState_Launching)
        {
            if (!HasActivity())
                AddActivity();
            SetActivityInterest(1);
            SetActivityActive(true);
        }
        else if (HasActivity())
            ReleaseActivity();
    }
    switch (m_block.state)
    {
    case kState_Ready:
    {
        // The creature reports standing only when asked: the fire press needs it.
        control.SetRequest(kRequest_GroundProbe, true);
        // A chained child listens to the alternate fire action, so it tests bit 2 of the mask and
        // states[1]. Either of the bits 0x80 and 0x20 counts as a press.
        const uint32_t fire = IsChainedChild() ? 1u : 0u;
        const bool pressed = (m_block.enableMask & (1u << fire)) != 0 && (m_block.states[fire] & 0xA0) != 0;
        if (CanDeploy(control) && control.TestStatus(0) && pressed)
            AdvanceState(control.time);
        return;
    }
    case kState_Launching: UpdateLaunching(control); break;
    case kState_Reloading:
        SetTurnClock(true);
        // nextTime now holds the end of the reset delay, written by EndLaunching. This wait ends
        // at that time, while UpdateFinish waits until it has passed.
        if (control.time >= m_block.nextTime)
            AdvanceState(control.time);
        break;
    case kState_Finishing: UpdateFinish(control.time); break;
    default: break;
    }
    // Reads the state after the switch, so an update that has just gone back to kState_Ready or on
    // to kState_Done leaves the strike modes alone.
    if (m_block.state >= kState_Launching && m_block.state <= kState_Finishing)
        BombRow::SetStrikeModes(control, false);
}

// Holds the transitions: Ready to Launching, Launching to Reloading or Finishing, Reloading to
// Ready, Finishing to Done. Launch and EndLaunching set their next state themselves, and a call in
// kState_Done changes nothing.
void RandomStrikeGadget::AdvanceState(float time)
{
    switch (m_block.state)
    {
    case kState_Ready: Launch(time); break;
    case kState_Launching: EndLaunching(time); break;
    case kState_Reloading: SetState(kState_Ready); break;
    case kState_Finishing: SetState(kState_Done); break;
    default: break;
    }
}

// Scales the direction to the initial speed. From (0, 1840) to (300, 1440) the difference is (300,
// -400) with length 500, so a speed of 100 gives (60, -80).
XVector2f RandomStrikeGadget::VelocityTo(const XVector2f& start, const XVector2f& aim) const
{
    const XVector2f d = {aim.x - start.x, aim.y - start.y};
    const float squared = d.x * d.x + d.y * d.y;
    // Points that all but coincide have no direction; returning the tiny difference avoids a
    // division by zero.
    if (squared <= 1e-9f)
        return d;
    const float length = XMath::Sqrt(squared);
    return {d.x / length * m_block.initialSpeed, d.y / length * m_block.initialSpeed};
}

void RandomStrikeGadget::Launch(float time)
{
    if (CameraMan* camera = CameraMan::GetInstance())
    {
        camera->StartDefaultShake();
        camera->GlideTo(0.0f, 0.0f, 1, 1.0f);
        camera->SetCandidateMode(2);
    }
    // The loops below index tables of 40 entries by these counts.
    CutCounts();
    const int32_t count = m_block.count;
    for (int32_t i = 0; i < int32_t(kMaxMeteors); ++i)
        m_block.order[i] = i;
    // Refills the whole pool, held slots included. With 40 real and 40 fake meteors a launch takes
    // at least 360 samples: 80 for paths, 80 for the first shuffle, 40 for gaps, then 40, 80 and
    // 40 for the fakes. The other 20 cover repeated draws in the shuffles.
    for (RandomSample& sample : m_block.samples)
        sample.Draw();
    m_block.launched = 0;
    m_block.nextTime = m_block.nextFakeTime = time + m_block.launchDelay;
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    const float width = bounds.right - bounds.left;
    const float third = width / 3.0f;
    const float height = StartHeight(bounds);
    // The first meteors are spread over three bands and the last randomCount fall anywhere. With
    // 12 meteors and 3 random ones, indices 0 to 8 are banded.
    const int32_t spread = count - m_block.randomCount;
    for (int32_t i = 0; i < count; ++i)
    {
        XVector2f start;
        XVector2f aim;
        if (i < spread)
        {
            // In a world from -450 to 450 a third is 300, so meteor 4 falls in band 1 and starts
            // between -150 and 150. Its aim is drawn about x = 0, within 297 either way.
            const int32_t band = i % 3;
            start = {bounds.left + third * float(band) + third * TakeFraction(), height};
            if (band == 0)
                aim = {bounds.left + TakeFraction() * width * 0.333f, bounds.bottom};
            else if (band == 1)
                aim = {TakeCentredFraction() * width * 0.66f, bounds.bottom};
            else
                aim = {bounds.right - TakeFraction() * width * 0.333f, bounds.bottom};
        }
        else
        {
            // Both draws are centred on x = 0, so a width of 900 gives -450 to 450.
            start = {width * TakeCentredFraction(), height};
            aim = {width * TakeCentredFraction(), bounds.bottom};
        }
        const XVector2f velocity = VelocityTo(start, aim);
        m_block.starts[i][0] = start.x;
        m_block.starts[i][1] = start.y;
        m_block.velocities[i][0] = velocity.x;
        m_block.velocities[i][1] = velocity.y;
    }
    // Without this the bands would fall in the fixed sequence left, middle, right.
    Shuffle(m_block.order, count);
    // Fills all 40 gaps whatever the count, which keeps the number of samples taken here constant.
    // Delays of 0.2 and 0.6 with a fraction of 0.5 give 0.4.
    for (float& gap : m_block.gaps)
        gap = m_block.minDelay + (m_block.maxDelay - m_block.minDelay) * TakeFraction();
    SetState(kState_Launching);
    if (m_pRumble)
        m_pRumble->PlayAt(0.0f, 0.0f, 0);
    RecordDeployment();
    RecordWeaponFired();
    m_block.started = 1;
    // Draws from the same pool after the real meteors, so it must stay behind their draws to leave
    // their paths unchanged.
    SetUpFakeMeteors();
    SetTurnClock(false);
}

void RandomStrikeGadget::SetUpFakeMeteors()
{
    const int32_t count = m_block.fakeCount;
    for (int32_t i = 0; i < count; ++i)
    {
        ResetFakeMeteor(uint32_t(i));
        if (IsRealWorld() && m_pFakes[i])
        {
            m_pFakes[i]->SetMeshName(m_fakeMeshName);
            m_pFakes[i]->SetRenderPass(kFakePass);
            m_pFakes[i]->SetRotation(0.0f, 0.0f, 0.0f);
        }
        m_block.fakeOrder[i] = i;
    }
    // The order is complete only after the loop, so the shuffle cannot move into it.
    Shuffle(m_block.fakeOrder, count);
    for (float& gap : m_block.fakeGaps)
        gap = m_block.minFakeDelay + (m_block.maxFakeDelay - m_block.minFakeDelay) * TakeFraction();
}

void RandomStrikeGadget::ResetFakeMeteor(uint32_t i)
{
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    const float width = bounds.right - bounds.left;
    const float share = m_block.fakeCount > 0 ? float(i) / float(m_block.fakeCount) : 0.0f;
    // The cosine spreads the starts from -width to +width, wider than the world itself. Four fakes
    // in a width of 900 start at -900, 0, 900 and 0.
    const XVector2f start = {width * XMath::Cos((share - 0.5f) * kFullTurn), StartHeight(bounds)};
    const XVector2f end = {width * TakeCentredFraction(), bounds.bottom};
    m_block.fakeStarts[i][0] = m_block.fakePositions[i][0] = start.x;
    m_block.fakeStarts[i][1] = m_block.fakePositions[i][1] = start.y;
    m_block.fakeEnds[i][0] = end.x;
    m_block.fakeEnds[i][1] = end.y;
    m_block.fakeStates[i] = kFake_Waiting;
    if (IsRealWorld() && m_pFakes[i])
    {
        m_pFakes[i]->SetPosition(start.x, start.y, 0.0f);
        m_pFakes[i]->SetVisible(false);
        m_pFakes[i]->Pause();
    }
}

void RandomStrikeGadget::UpdateLaunching(ControlState& control)
{
    const float t = control.time;
    SetTurnClock(false);
    // At most one real meteor leaves per update. When the payload manager is absent or cannot
    // spawn, neither nextTime nor launched moves, so the same meteor is tried again on the next
    // update.
    if (t >= m_block.nextTime)
    {
        if (m_block.launched < m_block.count)
        {
            const uint32_t kind = GetPayloadKind();
            if (kind > kLastPayloadKind)
            {
                // No payload of such a kind exists: the rain ends rather than hold the turn.
                GameLog("RandomStrikeGadget: payload kind %u launches nothing; the rain ends", kind);
                m_block.launched = m_block.count;
            }
            else if (PayloadMan* payloads = PayloadMan::Get(); payloads != nullptr && payloads->CanSpawn(kind))
            {
                const int32_t m = m_block.order[m_block.launched];
                if (m >= 0 && m < int32_t(kMaxMeteors))
                {
                    // Payload coordinates have y the other way up, so position and direction are
                    // both negated in y: a start height of 1840 is passed as -1840.
                    PayloadSpawnDesc spawn(kind, {m_block.starts[m][0], -m_block.starts[m][1]}, GetSimulationIndex());
                    spawn.Direction = {m_block.velocities[m][0], -m_block.velocities[m][1]};
                    spawn.OwnerSkurlId = GetSkurlId();
                    spawn.OwnerTeam = GetTeamIndex();
                    spawn.DeploymentId = int32_t(GetEquipSerial());
                    spawn.EquipDatum = GetDefinition();
                    spawn.LaunchTime = t;
                    const UISettings* settings = UISettings::GetInstance();
                    spawn.Facing = settings != nullptr ? uint32_t(settings->GetLaunchParameter()) : 0u;
                    spawn.LaunchVelocity = {0.0f, 0.0f, 0.0f};
                    spawn.AimDirection = {0.0f, 1.5707964f, 0.0f};
                    payloads->CreatePayload(spawn);
                }
                else
                    GameLog("RandomStrikeGadget: launch order entry %d names no meteor", m);
                // The gap goes by place in the sequence, not by meteor number, so it must be read
                // before launched is raised. An order entry out of range still uses up its turn,
                // otherwise the rain would stop at it.
                m_block.nextTime = t + m_block.gaps[m_block.launched];
                ++m_block.launched;
            }
        }
        // Ends in the same update as the last launch, without waiting for its gap. A count of 0
        // ends at the first nextTime. The return skips the fakes, which EndLaunching has just
        // retired.
        if (m_block.launched >= m_block.count)
        {
            AdvanceState(t);
            return;
        }
    }
    // Starts at most one fake per update, the first in the shuffled order that is still waiting.
    // Once none waits, the scan finds nothing and nextFakeTime stays as it is.
    if (t >= m_block.nextFakeTime)
        for (int32_t n = 0; n < m_block.fakeCount; ++n)
        {
            const int32_t i = m_block.fakeOrder[n];
            if (i < 0 || i >= int32_t(kMaxMeteors) || m_block.fakeStates[i] != kFake_Waiting)
                continue;
            m_block.fakeStates[i] = kFake_Falling;
            m_block.fakeSpawnTimes[i] = t;
            if (IsRealWorld() && m_pFakes[i])
            {
                m_pFakes[i]->SetVisible(true);
                m_pFakes[i]->Resume();
            }
            m_block.nextFakeTime = t + m_block.fakeGaps[i];
            break;
        }
    // Goes by state and not by fakeCount; entries that were not started are not falling and are
    // passed over.
    for (uint32_t i = 0; i < kMaxMeteors; ++i)
        if (m_block.fakeStates[i] == kFake_Falling)
            UpdateFakeMeteor(i, t);
}

void RandomStrikeGadget::UpdateFakeMeteor(uint32_t i, float t)
{
    // The share is not capped at 1, so a meteor flies on along its line past the end point until
    // it is under the water. From 1840 to -200 with 2 seconds to impact, it is at 820 after one
    // second. A zero time gives 0 instead of a division by zero.
    const float share = m_block.fakeTimeToImpact != 0.0f ? (t - m_block.fakeSpawnTimes[i]) / m_block.fakeTimeToImpact : 0.0f;
    const XVector2f start = {m_block.fakeStarts[i][0], m_block.fakeStarts[i][1]};
    const XVector2f end = {m_block.fakeEnds[i][0], m_block.fakeEnds[i][1]};
    const XVector2f at = {start.x + (end.x - start.x) * share, start.y + (end.y - start.y) * share};
    BaseMesh* mesh = IsRealWorld() ? m_pFakes[i].Get() : nullptr;
    if (mesh != nullptr)
    {
        const XVector2f d = {end.x - start.x, end.y - start.y};
        // The angle is worked out for a path to the right and then takes the sign of the sideways
        // move: (300, -300) gives about 0.785 and (-300, -300) about -0.785.
        float psi = XMath::Atan2(d.x < 0.0f ? -d.x : d.x, -d.y);
        psi = d.x < 0.0f ? -psi : psi;
        mesh->SetScale(kFakeScale, kFakeScale, kFakeScale);
        mesh->SetPosition(at.x, at.y, kFakeZ);
        mesh->SetRotation(0.0f, 0.0f, psi);
    }
    // Kept in the block in any world, so a load in mid-fall can put the mesh back here.
    m_block.fakePositions[i][0] = at.x;
    m_block.fakePositions[i][1] = at.y;
    // With a water level of -100 and an offset of 20, the splash comes once the meteor is below
    // -120.
    if (!(at.y < BaseTurnStats::GetWaterLevel(false) - m_block.fakeWaterLevelOffset))
        return;
    if (mesh != nullptr)
        mesh->SetRotation(0.0f, 0.0f, 0.0f);
    EffectsMan::SpawnTransientEffect(m_steamEffect, kSteamPass, at, kWhite);
    EffectsMan::SpawnTransientEffect(m_fakeExplosion, kExplosionPass, at, kWhite);
    // The effects above used the local position, so the stored ones can now be moved away.
    m_block.fakePositions[i][0] = m_block.fakeEnds[i][0] = kAway;
    m_block.fakePositions[i][1] = m_block.fakeEnds[i][1] = kAway;
    m_block.fakeStates[i] = kFake_Gone;
    if (mesh != nullptr)
    {
        mesh->SetVisible(false);
        mesh->RequestReload();
        mesh->Pause();
    }
}

void RandomStrikeGadget::EndLaunching(float time)
{
    // Reuses nextTime, which held the next launch, as the end of the wait in the following state.
    m_block.nextTime = time + m_block.resetDelay;
    SetState(HasDeploymentsLeft() ? kState_Reloading : kState_Finishing);
    if (IsRealWorld())
        HideMeshes(false);
    for (int32_t& state : m_block.fakeStates)
        state = kFake_Gone;
    if (m_pRumble)
        m_pRumble->Stop(1);
}

void RandomStrikeGadget::UpdateFinish(float time)
{
    SetTurnClock(true);
    if (!(time > m_block.nextTime))
        return;
    ResetInputs();
    CameraMan* camera = CameraMan::GetInstance();
    if (camera != nullptr)
        camera->StopShake();
    // Moves to kState_Done before OnCompletion runs, and that also keeps this ending from running
    // a second time.
    AdvanceState(time);
    OnCompletion();
    // Mode 2 is what Launch set. If something else has changed the mode since, it is left alone.
    if (IsRealWorld() && camera != nullptr && camera->GetCandidateMode() == 2)
        camera->SetCandidateMode(1);
    if (m_pRumble)
        m_pRumble->Stop(1);
    if (IsRealWorld())
        HideMeshes(false);
}
