/*
 * Handles a shell that may start inside its own tank. OnCollide lets the missile code treat the
 * contact first, then picks out the unarmed, unmoved shell touching its launcher.
 * StepOutOfLauncher walks that shell along its velocity in unit steps.
 */
#include "Skurls/Payload/TankGunPayload.h"

#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_TankGunPayload = {0x3B8F1D64, 0x72A5, 0x4E90, {0xB3, 0x2C, 0x95, 0x0E, 0x6D, 0x47, 0xA1, 0xF8}};

HUX_GAME_CLASS_RECORD(TankGunPayload, XEntityClass, MissilePayload)

namespace
{
// "TankGun"
constexpr uint32_t kEquip_TankGun = 68;
constexpr float kStillSquared = 1e-9f;
} // namespace

IXUnknown* TankGunPayload::Create()
{
    return static_cast<IXSerializable*>(new TankGunPayload);
}

TankGunPayload::TankGunPayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    SetUpShell();
}

TankGunPayload::~TankGunPayload() = default;

uint32_t TankGunPayload::GetSourceEquip()
{
    return kEquip_TankGun;
}

bool TankGunPayload::OnCollide(PhysicsEntity* other, int32_t side)
{
    MissilePayload::OnCollide(other, side);
    if (IsArmed() || other == nullptr || !other->IsSelfOrPart(GetLauncherPhysicsIndex()))
        return true;
    const XVector2f p = GetPosition();
    const XVector2f framed = GetLandscapePosition();
    // An exact comparison: the smallest difference counts as having moved.
    if (p.x != framed.x || p.y != framed.y)
        return true;
    StepOutOfLauncher();
    return true;
}

void TankGunPayload::StepOutOfLauncher()
{
    const XVector2f p = GetPosition();
    const XVector2f v = GetVelocity();
    const float squared = v.x * v.x + v.y * v.y;
    const float speed = XMath::Sqrt(squared);
    // A shell that is almost still keeps its raw velocity, which avoids dividing by zero.
    const XVector2f u = squared <= kStillSquared ? v : XVector2f{v.x / speed, v.y / speed};
    XVector2f at = {p.x + u.x, p.y + u.y};
    const int32_t launcher = GetLauncherPhysicsIndex();
    PhysicsMan* physics = GetPhysicsMan();
    if (physics == nullptr)
        return;
    for (;;)
    {
        // The shell overlaps the hull it steps out of: the query counts bodies it overlaps.
        PhysicsEntity* hit = physics->FindCollisionAt(this, at, true);
        const float dx = at.x - p.x;
        const float dy = at.y - p.y;
        // Stops when clear, when something else is hit, or when the distance is no longer below
        // the speed. At speed 5.5 inside a long hull the last point is 6 units out. The negated
        // test also ends the loop on NaN.
        if (hit == nullptr || !hit->IsSelfOrPart(launcher) || !(XMath::Sqrt(dx * dx + dy * dy) < speed))
            break;
        at = {at.x + u.x, at.y + u.y};
    }
    SetPositionXY(at.x, at.y);
}
