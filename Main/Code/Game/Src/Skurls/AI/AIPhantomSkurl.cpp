#include "Skurls/AI/AIPhantomSkurl.h"

#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_AIPhantomSkurl = {0x6C1E94B2, 0x3A7D, 0x4F05, {0x9B, 0x62, 0x1D, 0xE8, 0x47, 0xA0, 0xC3, 0x5F}};

HUX_GAME_CLASS_RECORD(AIPhantomSkurl, XEntityClass, Skurl)

namespace
{
// Crate kinds 1..5 (weapon, utility, health, cog, vehicle).
constexpr uint32_t kCrateBits[6] = {0, 2, 4, 1, 2048, 16384};
} // namespace

IXUnknown* AIPhantomSkurl::Create()
{
    return static_cast<IXSerializable*>(new AIPhantomSkurl);
}

AIPhantomSkurl::AIPhantomSkurl(HuxClass* record) : Skurl(record != nullptr ? record : GetStaticClass()) {}

uint32_t AIPhantomSkurl::CrateKindToBits(int32_t kind)
{
    return kind >= 1 && kind <= 5 ? kCrateBits[kind] : 0;
}

void AIPhantomSkurl::PostSnapshotLoad()
{
    Skurl::PostSnapshotLoad();
    m_collectedCrateBits = 0;
}

bool AIPhantomSkurl::IgnoresCollisionWith(PhysicsEntity* other)
{
    if (other != nullptr && other->GetCollisionGroup() == kGroup_Crate && IsActiveSkurl())
    {
        const int32_t alliance = other->GetAllianceIndex();
        return alliance == -1 || alliance == GetAllianceIndex();
    }
    return Skurl::IgnoresCollisionWith(other);
}

void AIPhantomSkurl::OnCrateCollected(int32_t kind)
{
    Skurl::OnCrateCollected(kind);
    m_collectedCrateBits |= CrateKindToBits(kind);
}

void AIPhantomSkurl::PrepareForSimulatedMove()
{
    m_collectedCrateBits = 0;
    // A phantom seated in (or moving into or out of) a vehicle rides; on foot it must find the
    // ground again from where it was put.
    if (!IsInVehicle() && GetVehicleIndex() == -1)
        InvalidateGroundCheck();
}
