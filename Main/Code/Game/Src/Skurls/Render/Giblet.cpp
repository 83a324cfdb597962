/*
 * Moves a debris mesh with its physics body and ends the flight by time, bounces or water.
 * OnCollide only records a hard bounce in the saved block; Update settles the giblet once it has
 * had enough of them, and FollowBody places the mesh and plays the recorded sound. Zeroing the
 * block leaves the state inactive, so whoever launches a giblet must set it flying and fill in its
 * times after Initialise.
 */
#include "Skurls/Render/Giblet.h"

#include <cstring>

#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_Giblet = {0x7A1C3E95, 0x4D82, 0x4F6B, {0x91, 0x3E, 0x0B, 0x58, 0xD2, 0x7C, 0xA4, 0x16}};

HUX_GAME_CLASS_RECORD(Giblet, XEntityClass, PhysicsEntity)
HUX_SNAPSHOT_BLOCK_DEFINE(Giblet, PhysicsEntity, &m_block)

namespace
{
constexpr float kTwoPi = 6.28318530718f;
// Counted bounces against entities are at least this far from the reference time.
constexpr float kBounceInterval = 1.0f;
constexpr float kLoudSpeed = 20.0f;

// Without a task manager the time is 0, which counts no bounces against a reference time of 0.
float Now()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}
} // namespace

IXUnknown* Giblet::Create()
{
    return static_cast<IXSerializable*>(new Giblet);
}

Giblet::Giblet(HuxClass* record) : PhysicsEntity(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
}

Giblet::~Giblet() = default;

void Giblet::SetMesh(BaseMesh* mesh)
{
    m_pMesh = mesh;
}

void Giblet::Initialise()
{
    PhysicsEntity::Initialise();
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
}

bool Giblet::IsExplosionProof()
{
    return false;
}

void Giblet::ReleaseReferences()
{
    PhysicsEntity::ReleaseReferences();
    m_pMesh = nullptr;
}

int32_t Giblet::IsReadyToPause(float time)
{
    return m_pMesh ? m_pMesh->IsReadyToPause(time) : 1;
}

float Giblet::Update(float gameTime)
{
    const float step = PhysicsEntity::Update(gameTime);
    // The base has already run by now; a paused giblet does not settle, move its mesh or die in
    // water.
    if ((GetFlags() & kTaskFlag_Paused) != 0)
        return step;
    Block& b = m_block;
    const GibletDesc& d = m_description;
    // A maximum of 0 counts no bounces, so only the settle time settles such a giblet.
    const bool bouncedOut = d.maxBounces != 0 && b.bounceCount >= d.maxBounces;
    if (b.state == kState_Flying && (gameTime >= b.settleTime || bouncedOut))
    {
        // Done once, on the change of state, since a settled giblet fails the test above.
        SetCollideWithGroups(kSettledGroups);
        b.state = kState_Settled;
    }
    if (IsSimulated() == 0)
        FollowBody();
    if (IsUnderWater(GetPosition().y))
        Kill();
    return step;
}

void Giblet::FollowBody()
{
    Block& b = m_block;
    // The turn is in whole revolutions and becomes radians only for the mesh: 0.25 gives about
    // 1.571.
    b.turn = GetSpinAngle() * m_description.spinScale;
    XVector2f landscape = GetPosition();
    const XVector2f world = LegacyLandscape::LandscapeToWorld(landscape);
    SetWorldPosition(world);
    b.depth += b.depthRate * kLogicStep;
    if (m_pMesh)
    {
        m_pMesh->SetPosition(world.x, world.y, b.depth);
        m_pMesh->SetRotation(0.0f, 0.0f, b.turn * kTwoPi);
    }
    if (b.playBounceSound != 0)
    {
        // Cleared even if there is no sound to play. Several hard bounces before this step give
        // one sound, at the volume of the last.
        b.playBounceSound = 0;
        if (!m_description.bounceSound.IsEmpty())
        {
            const char* names[1] = {"Velocity"};
            const float values[1] = {b.bounceVolume};
            SoundMan::PlaySoundAt(m_description.bounceSound, world, 1, names, values);
        }
    }
}

bool Giblet::OnCollide(PhysicsEntity* other, int32_t side)
{
    const XVector2f v = GetVelocity();
    const float speed = XMath::Sqrt(v.x * v.x + v.y * v.y);
    if (speed > kHardBounceSpeed)
    {
        Block& b = m_block;
        // The reference time is never moved: after the first second every hard bounce counts.
        if (other != nullptr && m_description.maxBounces != 0 && b.state == kState_Flying &&
            Now() - b.bounceReferenceTime > kBounceInterval)
            ++b.bounceCount;
        if (IsSimulated() == 0)
        {
            // Speed 10 gives 0.5, and 20 or more gives 1; at 2 or below no bounce is recorded at
            // all.
            const float volume = speed / kLoudSpeed;
            b.playBounceSound = 1;
            b.bounceVolume = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
        }
    }
    return PhysicsEntity::OnCollide(other, side);
}

void Giblet::Kill()
{
    // Only a living giblet goes on, as Update can call this on every step spent under water.
    if (GetLifeState() != kLife_Alive)
        return;
    if (IsSimulated() == 0 && m_pMesh)
        m_pMesh->RequestReload();
    m_block.state = kState_Inactive;
    PhysicsEntity::Kill();
}
