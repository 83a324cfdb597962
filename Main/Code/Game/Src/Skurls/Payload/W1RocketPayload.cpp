/*
 * Holds a rocket hidden for a number of turns, then sets it flying. Deploy runs the missile's
 * set-up first, then hides the mesh, switches collision off and stores the count. ActAtTurnEnd
 * lowers the count once per turn number and calls Launch when it finds 0. The launched flag links
 * the parts: ActAtTurnEnd reads it to launch only once, and GetMeshScale to keep the mesh hidden
 * until then. Launch starts the trail and sound only when IsSimulated answers 0, but sets the flag
 * either way.
 */
#include "Skurls/Payload/W1RocketPayload.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_W1RocketPayload = {0x7C2E91A4, 0x3B58, 0x4D06, {0x9A, 0x17, 0xE4, 0x62, 0x0B, 0xD8, 0x35, 0xC1}};

HUX_GAME_CLASS_RECORD(W1RocketPayload, XEntityClass, MissilePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(W1RocketPayload, MissilePayload, &m_block)

namespace
{
// "W1Rocket"
constexpr uint32_t kEquip_W1Rocket = 35;
constexpr uint32_t kMask_Rocket = 3;
constexpr uint32_t kTeamClips = 4;
} // namespace

IXUnknown* W1RocketPayload::Create()
{
    return static_cast<IXSerializable*>(new W1RocketPayload);
}

W1RocketPayload::W1RocketPayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    // Every byte is hashed, padding too.
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
    // No turn handled yet; 0 here would make a turn end numbered 0 look already counted.
    m_block.lastTurn = -1;
    SetCollision(kGroup_Missile, kMask_Rocket);
    SetOrientationMode(kOrient_AlongFlight);
    SetImpactMode(kImpact_Bouncing);
    SetChainOnExplosion(1);
    SetCollideMask(kShellDetonateGroups);
    SetExtraCollideGroups(kShellExtraGroups);
}

W1RocketPayload::~W1RocketPayload() = default;

uint32_t W1RocketPayload::GetSourceEquip()
{
    return kEquip_W1Rocket;
}

uint32_t W1RocketPayload::FuseToTurns(float fuse)
{
    // The conversion of a value outside the unsigned range is undefined: decide it here.
    if (!(fuse > 0.0f))
        return 0;
    // This is 2^32, the first float past the range, since UINT32_MAX has no exact float. A fuse of
    // 2.7 falls through and gives 2.
    if (fuse >= 4294967296.0f)
        return UINT32_MAX;
    return uint32_t(fuse);
}

void W1RocketPayload::Initialise()
{
    MissilePayload::Initialise();
    m_block.launched = 0;
    m_flightSound.Create(this);
}

void W1RocketPayload::Deploy(const PayloadSpawnDesc& description)
{
    MissilePayload::Deploy(description);
    // The description's fuse is a number of turns here, so the count goes to turnsLeft and the
    // missile's own fuse is set to -1, after the base Deploy.
    SetFuseTime(-1.0f);
    m_block.turnsLeft = FuseToTurns(description.FuseTime);
    m_block.lastTurn = -1;
    // Waiting: the physics steps no body that is not collidable, and nothing collides with it.
    SetCollidable(false);
    SetActivityInterest(kInterest_Waiting);
    SetActivityState(false);
    m_block.launched = 0;
    if (BaseMesh* mesh = GetMesh())
    {
        mesh->SetScale(0.0f, 0.0f, 0.0f);
        const int32_t team = description.OwnerTeam;
        // kTeamClips doubles as the "no clip" answer for an owner outside 0..3. Colour index 2
        // plays "Team3".
        const uint32_t colour = team >= 0 && team < 4 ? MatchSpec::GetTeamColourIndex(uint32_t(team)) : kTeamClips;
        if (colour < kTeamClips)
        {
            char name[8];
            std::snprintf(name, sizeof(name), "Team%u", colour + 1);
            const int32_t clip = mesh->SetAnimationByName(name, false, false, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
            if (clip >= 0)
                mesh->StartAnimation(clip);
        }
    }
    if (IsSimulated() == 0)
        if (BaseSound* sound = m_flightSound.Get())
        {
            XString trail;
            GetDefinitionText("TrailSound", &trail);
            sound->SetEventName(trail);
        }
}

float W1RocketPayload::GetMeshScale()
{
    // The mesh follows the body each frame: a waiting rocket stays drawn at nothing.
    return m_block.launched != 0 ? 1.0f : 0.0f;
}

bool W1RocketPayload::ActAtTurnEnd()
{
    if (GetLifeState() != kLife_Alive)
        return false;
    const int32_t turn = int32_t(BaseTurnStats::GetTurnNumber());
    if (m_block.lastTurn == turn)
        return false;
    m_block.lastTurn = turn;
    // The count is tested before it is lowered, so a fuse of 2 goes 2 to 1, 1 to 0, and launches
    // at the third turn end. A fuse of 0 launches at the first.
    if (m_block.turnsLeft == 0 && m_block.launched == 0)
    {
        Launch();
        m_block.launched = 1;
        return true;
    }
    // After the launch it keeps counting, past 0.
    --m_block.turnsLeft;
    return false;
}

void W1RocketPayload::Launch()
{
    if (IsSimulated() == 0)
    {
        EnsureTrailEffect();
        if (BaseSound* sound = m_flightSound.Get())
        {
            const XVector2f at = GetWorldPosition();
            sound->PlayAt(at.x, at.y, 0);
        }
    }
    SetCollidable(true);
    SetActivityInterest(kInterest_Launched);
    // Registers only when there is no activity yet, and before the state is switched on.
    if (!HasActivity())
        RegisterActivity();
    SetActivityState(true);
    m_block.launched = 1;
    if (BaseMesh* mesh = GetMesh())
        mesh->SetScale(1.0f, 1.0f, 1.0f);
}

float W1RocketPayload::Update(float gameTime)
{
    const float step = MissilePayload::Update(gameTime);
    m_flightSound.Follow(this);
    return step;
}

void W1RocketPayload::Kill()
{
    MissilePayload::Kill();
    if (IsSimulated() == 0)
        m_flightSound.Stop();
}
