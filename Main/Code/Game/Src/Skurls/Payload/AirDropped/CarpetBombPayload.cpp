#include "Skurls/Payload/AirDropped/CarpetBombPayload.h"

#include <cstring>

#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_CarpetBombPayload = {0x5F0A7C38, 0xD613, 0x49E2, {0x8C, 0x57, 0xA4, 0x1B, 0x92, 0x6D, 0x03, 0xE5}};

HUX_GAME_CLASS_RECORD(CarpetBombPayload, XEntityClass, MissilePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(CarpetBombPayload, MissilePayload, &m_block)

namespace
{
// "CarpetBomb"
constexpr uint32_t kEquip_CarpetBomb = 31;
constexpr uint32_t kMask_Bomb = 3;
constexpr float kStill = 1e-9f;
} // namespace

IXUnknown* CarpetBombPayload::Create()
{
    return static_cast<IXSerializable*>(new CarpetBombPayload);
}

CarpetBombPayload::CarpetBombPayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    SetCollision(kGroup_Missile, kMask_Bomb);
    SetOrientationMode(kOrient_Rolling);
    SetImpactMode(kImpact_Bouncing);
    SetChainOnExplosion(0);
    SetCollideMask(0);
    SetExtraCollideGroups(kExtraGroups);
    // Every byte is hashed: the samples' padding is not left to how the compiler built them, and
    // the divisor base and impact side start at zero until a deployment sets them.
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
}

CarpetBombPayload::~CarpetBombPayload() = default;

uint32_t CarpetBombPayload::GetSourceEquip()
{
    return kEquip_CarpetBomb;
}

void CarpetBombPayload::ReadDefinition()
{
    m_powerX = m_powerY = 0.0f;
    GetDefinitionFloat("BouncePowerX", &m_powerX);
    GetDefinitionFloat("BouncePowerY", &m_powerY);
    // Upward is negative y in the landscape.
    m_powerY = -m_powerY;
    m_trailSound = XString();
    GetDefinitionText("TrailSound", &m_trailSound);
    m_degrade = m_randomise = false;
    GetDefinitionBool("DegradeVelocityOnBounce", &m_degrade);
    GetDefinitionBool("RandomiseBounce", &m_randomise);
}

void CarpetBombPayload::Initialise()
{
    MissilePayload::Initialise();
    ReadDefinition();
    LoadBounceExplosion();
    m_flightSound.Create(this);
}

void CarpetBombPayload::Deploy(const PayloadSpawnDesc& description)
{
    MissilePayload::Deploy(description);
    EnsureTrailEffect();
    m_block.divisorBase = GetBouncesLeft() + 1;
    m_flightSound.Start(this, m_trailSound);
    LoadBounceExplosion();
    m_block.bounced = 0;
    // A bomb that lies still before its first landing is kicked as from the ground, not from
    // whatever side a previous drop of this pool slot left.
    m_block.impactSide = kSide_Ground;
}

bool CarpetBombPayload::OnCollide(PhysicsEntity* other, int32_t side)
{
    const bool answer = MissilePayload::OnCollide(other, side);
    if (side >= 0 && side < 32 && (GetBounceSides() & (1u << side)) != 0)
    {
        m_block.impactSide = side;
        m_block.bounced = 1;
    }
    return answer;
}

XVector2f CarpetBombPayload::BounceVelocity(int32_t side, float offsetX, float offsetY, float powerX, float powerY)
{
    const float u = powerX * offsetX;
    const float v = powerY * offsetY;
    // Every side turns by whole quarter turns, exactly. A side from a loaded block may be any
    // number: it is taken round the four in wide arithmetic, where side - 1 cannot overflow.
    static constexpr float kCos[] = {1.0f, 0.0f, -1.0f, 0.0f};
    static constexpr float kSin[] = {0.0f, 1.0f, 0.0f, -1.0f};
    const int64_t quarter = ((int64_t(side) - 1) % 4 + 4) % 4;
    const float c = kCos[quarter];
    const float s = kSin[quarter];
    XVector2f velocity = {u * c - v * s, v * c + u * s};
    const float up = velocity.y < 0.0f ? -velocity.y : velocity.y;
    if (side == 2 && velocity.x < -up)
        velocity.x = kStill - up;
    if (side == 4 && velocity.x > up)
        velocity.x = up - kStill;
    return velocity;
}

void CarpetBombPayload::Kick()
{
    m_block.sampleA.Draw();
    m_block.sampleB.Draw();
    const float a = m_block.sampleA.TakeFloat();
    const float b = m_block.sampleB.TakeFloat();
    m_block.bounceOffset[0] = a - 0.5f;
    m_block.bounceOffset[1] = -0.5f - b;
    if (m_block.bounced == 0)
    {
        const XVector2f p = GetPosition();
        const float* before = GetPreviousPositionRef();
        const float dx = p.x - before[0];
        const float dy = p.y - before[1];
        if (!(dx * dx + dy * dy < kStill))
            return;
        RequestBounceImpact();
    }
    float px = m_powerX;
    float py = m_powerY;
    if (m_degrade)
    {
        // The bounces made plus one; a loaded base at or below the bounces left divides by nothing.
        const uint32_t left = GetBouncesLeft();
        const uint32_t divisor = m_block.divisorBase > left ? m_block.divisorBase - left : 1u;
        px /= float(divisor);
        py /= float(divisor);
    }
    SetVelocity(BounceVelocity(m_block.impactSide, m_block.bounceOffset[0], m_block.bounceOffset[1], px, py));
    m_block.bounced = 0;
}

float CarpetBombPayload::Update(float gameTime)
{
    if (m_randomise && GetLifeState() == kLife_Alive)
        Kick();
    const float step = MissilePayload::Update(gameTime);
    m_flightSound.Follow(this);
    return step;
}

void CarpetBombPayload::Kill()
{
    MissilePayload::Kill();
    if (IsSimulated() == 0)
        m_flightSound.Stop();
}
