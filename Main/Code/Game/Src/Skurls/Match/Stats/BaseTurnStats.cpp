#include "Skurls/Match/Stats/BaseTurnStats.h"

#include <atomic>
#include <cstring>

#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XApp/LogicalRandom.h"
#include "XBase/XEntityClass.h"
#include "XSPx/service/ParticleService.h"

const CLSID CLSID_BaseTurnStats = {
    0x23742164, 0x013F, 0x4F55, {0xB2, 0x79, 0x76, 0x70, 0x5B, 0x00, 0x18, 0x35}};

HUX_GAME_CLASS_RECORD(BaseTurnStats, XEntityClass, BaseEntity)

namespace
{
// Physics reads the level from its jobs while the logic writes it.
float LoadLevel(float& level)
{
    return std::atomic_ref<float>(level).load(std::memory_order_relaxed);
}

void StoreLevel(float& level, float value)
{
    std::atomic_ref<float>(level).store(value, std::memory_order_relaxed);
}

// The world system and the particles follow the turn's water, touched only when they differ.
void MirrorWaterLevel(float level)
{
    WS_System* world = WS_System::GetInstance();
    if (world->GetWaterLevel() == level)
        return;
    world->SetWaterLevel(level);
    if (ParticleService* particles = ParticleService::GetInstance())
        particles->SetWaterLevel(level);
}

// Where the round's water starts: the landscape's bounds' fourth value; the round logic makes
// the turn statistics before the landscape manager, and then the world's level stands.
float InitialWaterLevel()
{
    if (LandscapeMan* landscape = LandscapeMan::Get())
    {
        float bounds[4] = {};
        landscape->GetWorldBounds(bounds);
        return bounds[3];
    }
    return WS_System::GetInstance()->GetWaterLevel();
}

// The world's left and right edges: the landscape manager's, else the world system's.
void WorldEdges(float* left, float* right)
{
    if (LandscapeMan* landscape = LandscapeMan::Get())
    {
        float bounds[4] = {};
        landscape->GetWorldBounds(bounds);
        *left = bounds[0];
        *right = bounds[2];
        return;
    }
    const WS_Rect rect = LandscapeMan::GetWorldBounds();
    *left = rect.left;
    *right = rect.right;
}

// The active creature's x, when there is one that tells its position.
bool CurrentSkurlX(float* x)
{
    SkurlMan* creatures = SkurlMan::GetInstance();
    BaseEntity* creature = creatures != nullptr ? creatures->GetCurrentSkurl() : nullptr;
    if (creature == nullptr)
        return false;
    TrackedVector2 position = {};
    creature->GetTrackedValue(kTrackKey_Pos2, &position);
    if (position.answered == 0)
        return false;
    *x = position.x;
    return true;
}

float Clamp(float value, float low, float high)
{
    return value < low ? low : value > high ? high : value;
}

float Magnitude(float value)
{
    return value < 0.0f ? -value : value;
}
} // namespace

IXUnknown* BaseTurnStats::Create()
{
    return static_cast<IXSerializable*>(new BaseTurnStats);
}

BaseTurnStats::BaseTurnStats(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    InitialiseBlock();
    m_block.waterLevel = InitialWaterLevel();
    MirrorWaterLevel(m_block.waterLevel);
    m_block.targetWaterLevel = m_block.waterLevel;
    ReadTuning();
    m_pWindSound.Attach(BaseSound::Create(kWindSoundEvent, this));
}

BaseTurnStats::~BaseTurnStats() = default;

HUX_SNAPSHOT_BLOCK_DEFINE(BaseTurnStats, BaseEntity, &m_block)

void BaseTurnStats::InitialiseBlock()
{
    // Field by field: the reserved bytes at 46, 57, 79 and 91 keep the allocator's fill.
    Block& b = m_block;
    b.turnNumber = 0;
    b.turnTime = -1.0f;
    b.currentTeam = 0;
    b.currentSkurl = 0;
    b.currentSkurlIndex = 0;
    b.reserved20 = -1;
    b.wind = 0.0f;
    b.crateDropInProgress = 0;
    b.endOfHotSeatRequested = 0;
    b.inHotSeat = 0;
    b.firing = 0;
    b.weaponChangeAllowed = 0;
    b.usedWeapon = 0;
    b.attackMade = 1;
    b.damageDealt = 0;
    b.damagePending = 0;
    b.retreatRequested = 0;
    b.retreatTime = 5.0f;
    b.inRetreatTime = 0;
    b.targetChosen = 0;
    b.gadgetBusy = 0;
    b.gadgetBusyLatch = 0;
    b.scriptWait = 0;
    std::memset(b.reserved60, 0, sizeof(b.reserved60));
    b.idleTime = 0.0f;
    b.replayable = 0;
    b.turnClockRunning = 1;
    b.damageRoundComplete = 0;
    b.attackerTeam = -1;
    b.attackerSkurl = -1;
    b.turnInProgress = 0;
    b.turnEndSignalled = 0;
    b.placingSkurls = 0;
    b.turnFrameCount = 0;
}

void BaseTurnStats::ReadTuning()
{
    // A missing key leaves its value as it was: 0, never the allocator's fill.
    m_windSegments = 0;
    m_farWindSegments = 0;
    m_riseAmounts[0] = 0.0f;
    m_riseAmounts[1] = 0.0f;
    m_riseAmounts[2] = 0.0f;
    m_riseAmounts[3] = 0.0f;
    GameVars::ToUint("NumWindSegments", &m_windSegments);
    GameVars::ToUint("FarMapWindSegments", &m_farWindSegments);
    GameVars::ToFloat("WaterRiseAmount_Slow", &m_riseAmounts[1]);
    GameVars::ToFloat("WaterRiseAmount_Medium", &m_riseAmounts[2]);
    GameVars::ToFloat("WaterRiseAmount_Fast", &m_riseAmounts[3]);
}

uint32_t BaseTurnStats::GetTurnNumber()
{
    const BaseTurnStats* stats = GetInstance();
    return stats != nullptr ? stats->m_block.turnNumber : 0;
}

int32_t BaseTurnStats::GetCurrentTeam()
{
    const BaseTurnStats* stats = GetInstance();
    return stats != nullptr ? stats->m_block.currentTeam : -1;
}

float BaseTurnStats::GetWaterLevel(bool flip)
{
    BaseTurnStats* stats = GetInstance();
    const float level =
        stats != nullptr ? LoadLevel(stats->m_block.waterLevel) : WS_System::GetInstance()->GetWaterLevel();
    return flip ? -level : level;
}

void BaseTurnStats::SetWaterLevel(bool flip, float level)
{
    const float stored = flip ? -level : level;
    if (BaseTurnStats* stats = GetInstance())
        StoreLevel(stats->m_block.waterLevel, stored);
    MirrorWaterLevel(stored);
}

void BaseTurnStats::IncrementTurnNumber()
{
    ++m_block.turnNumber;
    m_newTurnLatch = 1;
}

bool BaseTurnStats::IsCurrentTeamComputer() const
{
    return m_block.currentTeam != -1 && MatchSpec::IsTeamComputer(static_cast<uint32_t>(m_block.currentTeam));
}

void BaseTurnStats::SetAttacker(int32_t team, int32_t skurl)
{
    m_block.attackerTeam = team;
    m_block.attackerSkurl = skurl;
}

int32_t BaseTurnStats::GetAttackerAlliance() const
{
    return MatchSpec::GetTeamAlliance(static_cast<uint32_t>(m_block.attackerTeam));
}

uint32_t BaseTurnStats::WindSteps(float direction) const
{
    const uint32_t segments = m_windSegments;
    float x = 0.0f;
    if (!CurrentSkurlX(&x))
        return segments;
    float left = 0.0f;
    float right = 0.0f;
    WorldEdges(&left, &right);
    // A world without width has no sides (and nothing to divide by).
    if (!(right - left > 0.0f))
        return segments;
    // From -0.5 at the left edge to 0.5 at the right; a creature outside the world counts as at
    // its edge, so the count never goes below the far count.
    const float p = Clamp((x - left) / (right - left) - 0.5f, -0.5f, 0.5f);
    if (!(direction * p > 0.0f))
        return segments;
    // Towards the edge the wind blows to, from the full count to the far one; in floats, so a
    // far count above the full one gives no wrapped difference.
    const float far = static_cast<float>(m_farWindSegments);
    const float steps = (1.0f - Magnitude(2.0f * p)) * (static_cast<float>(segments) - far) + far;
    // Counts near 2^32 round up to it as floats, which no unsigned holds.
    return steps >= 4294967040.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(steps);
}

void BaseTurnStats::ChooseWind(int32_t mode, int32_t strength)
{
    float wind = 0.0f;
    if (MatchSpec::IsWindEnabled())
    {
        float direction = 0.0f;
        if (mode == 2)
            direction = -1.0f;
        else if (mode == 1)
            direction = 1.0f;
        else if (mode == 0)
            direction = LogicalRandom::GetFloat() > 0.5f ? 1.0f : -1.0f;
        if (strength != 0)
            wind = static_cast<float>(strength) / 10.0f * direction;
        else
        {
            // k from [0, steps]; at the largest count the bound is held at the largest unsigned
            // rather than wrapped to 0, which would draw no step at all.
            const uint32_t steps = WindSteps(direction);
            const uint32_t k = LogicalRandom::GetInt(steps < 0xFFFFFFFFu ? steps + 1 : steps);
            // No segments: no steps to take.
            if (m_windSegments != 0)
                wind = static_cast<float>(k) / static_cast<float>(m_windSegments) * direction;
        }
        wind = Clamp(wind, -1.0f, 1.0f);
    }
    m_block.wind = wind;
    WS_System::GetInstance()->SetWind(wind);
    if (BaseSound* sound = m_pWindSound.Get())
    {
        if (!sound->IsPlaying())
            sound->Play(0);
        sound->SetParameter("Strength", 10.0f * wind);
    }
}

float BaseTurnStats::GetWindStrength(bool scaled) const
{
    PhysicsMan* physics = scaled ? PhysicsMan::Get() : nullptr;
    return physics != nullptr ? m_block.wind * physics->GetWindScale() : m_block.wind;
}

void BaseTurnStats::StopWindSound()
{
    if (BaseSound* sound = m_pWindSound.Get())
    {
        if (sound->IsPlaying())
            sound->Stop(1);
    }
}

void BaseTurnStats::SetCrateDropInProgress(bool on)
{
    const uint8_t value = on ? 1 : 0;
    if (m_block.crateDropInProgress != value)
        m_block.crateDropInProgress = value;
}

void BaseTurnStats::EndOfHotSeatRequested(bool requested)
{
    const uint8_t value = requested ? 1 : 0;
    if (m_block.endOfHotSeatRequested != value)
        NetGame::LogSyncPoint("BaseTurnStats::EndOfHotSeatRequested", value, this);
    m_block.endOfHotSeatRequested = value;
}

void BaseTurnStats::SetDamageDealt(bool on)
{
    if (m_block.attackMade != 0)
        m_block.damageDealt = on ? 1 : 0;
}

void BaseTurnStats::SetDamagePending(bool on)
{
    m_block.damagePending = on ? 1 : 0;
    if (on)
        m_block.attackMade = 1;
}

void BaseTurnStats::SetGadgetBusy(bool on)
{
    m_block.gadgetBusy = on ? 1 : 0;
    if (on)
        m_block.gadgetBusyLatch = 1;
}

void BaseTurnStats::ClearGadgetBusy()
{
    if (m_block.gadgetBusyLatch != 0)
        m_block.gadgetBusyLatch = 0;
    else
        m_block.gadgetBusy = 0;
}

bool BaseTurnStats::IsTurnActionUnderway() const
{
    return m_block.turnInProgress != 0 || m_block.inHotSeat != 0 || m_block.inRetreatTime != 0 ||
           m_block.retreatRequested != 0 || m_block.usedWeapon != 0;
}

void BaseTurnStats::MarkNewTurnSeen()
{
    if (m_newTurnLatch != 0)
        m_newTurnSeen = 1;
}

void BaseTurnStats::LatchGadgetHint()
{
    m_gadgetHintLatch = 1;
    m_gadgetHintSeen = 0;
}

float BaseTurnStats::Update(float)
{
    if (m_newTurnSeen != 0)
    {
        m_newTurnLatch = 0;
        m_newTurnSeen = 0;
    }
    if (m_gadgetHintSeen != 0)
    {
        m_gadgetHintLatch = 0;
        m_gadgetHintSeen = 0;
    }
    return kLogicStep;
}

void BaseTurnStats::PostSnapshotLoad()
{
    BaseEntity::PostSnapshotLoad();
    MirrorWaterLevel(m_block.waterLevel);
}
