// The landscape objects' placement: a pooled payload made a quiet object, named to the event
// system and put on the land, either where the match description stores it or where the
// landscape's search finds room. The searches draw from the logical random stream, so every
// peer and replay must place the same objects in the same order.
#include "Skurls/Payload/PayloadMan.h"

#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/ES_EntityManager.h"

namespace
{
// The stinger is placed as a mine is; it has no pool of its own yet.
constexpr uint32_t kStingerKind = 78;
// Creatures (group 2) and static guns (19); vehicles (18) besides for the larger objects.
constexpr uint32_t kCreaturesAndStaticGuns = 0x80004u;
constexpr uint32_t kWithVehicles = 0xC0004u;
constexpr float kDefaultAvoidRadius = 10.0f;
// Kept clear of the trigger reach so that nothing stands inside it as play starts.
constexpr float kTriggerMargin = 25.0f;
constexpr int32_t kInterest_None = 2;

bool IsMineKind(uint32_t kind)
{
    return kind == kPayload_Mine || kind == kPayload_TankMine || kind == kStingerKind;
}

bool IsStillAlive(const BasePayload* payload)
{
    return payload->GetLifeState() == DestructibleEntity::kLife_Alive;
}

// Alive or on its way out: either way not yet back in its pool.
bool IsInPlay(const BasePayload* payload)
{
    return (payload->GetLifeState() & DestructibleEntity::kLife_Alive) != 0;
}

// Landscape rows of the world's bounds: the top row and the bottom row.
void LandscapeRows(float* top, float* bottom)
{
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    *top = -bounds.top;
    *bottom = -bounds.bottom;
}

// The script id names the object under the type; an object without one stays unnamed.
void Name(BasePayload* payload, uint16_t type, int32_t id)
{
    if (id > 0 && id <= 0xFFFF)
        ES_EntityManager::Register(XID(type, uint16_t(id)), payload);
}

// The names the payload held as a mine or barrel, dropped: a pool slot freed or taken again is
// no longer the object a script named (another object's later entry under the id is kept).
void Unname(BasePayload* payload)
{
    for (const uint16_t type : {ES_EntityManager::kType_Mine, ES_EntityManager::kType_Barrel})
        ES_EntityManager::UnregisterObject(payload, type);
}

// Down a pixel at a time while the payload still fits, to the last row that fits.
void Drop(BasePayload* payload)
{
    float top = 0.0f;
    float bottom = 0.0f;
    LandscapeRows(&top, &bottom);
    XVector2f at = payload->GetPosition();
    while (at.y <= bottom)
    {
        const XVector2f below = {at.x, at.y + 1.0f};
        if (below.y == at.y || !payload->TryMoveTo(below))
            break;
        at = below;
    }
}

// From the found place, down while the payload fits and up while it does not, until the answer
// changes: the payload then rests on the last row that fits. False when it leaves the bounds
// first.
bool Settle(BasePayload* payload, const XVector2f& found)
{
    float top = 0.0f;
    float bottom = 0.0f;
    LandscapeRows(&top, &bottom);
    XVector2f at = found;
    LegacyLandscape::WorldToLandscape(at);
    const bool first = payload->TryMoveTo(at);
    const float step = first ? 1.0f : -1.0f;
    for (;;)
    {
        const float before = at.y;
        at.y += step;
        if (at.y < top || at.y > bottom || at.y == before)
            return false;
        if (payload->TryMoveTo(at) != first)
            break;
    }
    XVector2f rest = payload->GetPosition();
    payload->SetWorldPosition(LegacyLandscape::LandscapeToWorld(rest));
    return true;
}
} // namespace

void PayloadMan::DropScriptNames(BasePayload* payload)
{
    if (payload != nullptr)
        Unname(payload);
}

PlacementRequest PayloadMan::DescribeLandscapePlacement(BasePayload& payload, uint32_t count,
                                                        const char** logName)
{
    const uint32_t kind = payload.GetKind();
    PlacementRequest request;
    request.SimulationIndex = payload.GetSimulationIndex();
    request.PlacedEntity = &payload;
    float radius = 0.0f;
    const char* name = "Payload Barrel/Magnet";
    if (IsMineKind(kind))
    {
        radius = payload.GetTriggerRadius();
        request.AvoidGroups = payload.GetTriggerGroups() | kCreaturesAndStaticGuns;
        // Mines keep out of the magnets' reach, which would pull them away at once.
        request.AvoidElectromagnets = 1;
        name = "Payload Mine";
    }
    else if (kind == kPayload_SentryGun)
    {
        radius = payload.GetTriggerRadius();
        request.AvoidGroups = kCreaturesAndStaticGuns;
        name = "Payload Sentry";
    }
    else
    {
        const XVector2f extents = payload.GetCollisionExtents();
        radius = 0.6f * (extents.x > extents.y ? extents.x : extents.y);
        request.AvoidGroups = kWithVehicles;
    }
    float avoid = kDefaultAvoidRadius;
    GameVars::ToFloat("LandscapeObjects.StaticGuns.AvoidRadius", &avoid);
    const float reach = radius > 0.0f ? radius + kTriggerMargin : radius;
    const float clearance = avoid > reach ? avoid : reach;
    request.AvoidRadius = clearance;
    request.MinSpacingRadius = clearance;
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    request.SpacingRadius = (bounds.right - bounds.left) / float(count + 1) * 0.5f;
    request.TriesPerRadius = 100;
    if (logName != nullptr)
        *logName = name;
    return request;
}

bool PayloadMan::PlaceLandscapeObject(const PayloadSpawnDesc& description, bool drop, bool findPlacement,
                                      uint32_t count)
{
    const uint32_t kind = description.PayloadKind;
    BasePayload* payload = AcquirePayload(kind, description.ShotIndex != 0);
    // A recyclable pool answers its oldest live payload once every slot is taken; that is an
    // object placed a moment ago, which must stay where it is: the surplus one is left out.
    if (payload == nullptr || IsInPlay(payload))
        return false;
    // A full collision group takes no more bodies: the object is left out as an unmade one.
    const int32_t group = payload->GetCollisionGroup();
    PhysicsMan* physics = payload->GetPhysicsMan();
    if (group != 0 && physics != nullptr && !physics->CanAdd(group))
        return false;
    Unname(payload);
    payload->Deploy(description);
    payload->Resume();
    payload->SetActivityState(false);
    payload->SetActivityInterest(kInterest_None);

    if (IsSimulated() == 0)
    {
        if (kind == kPayload_Mine || kind == kPayload_TankMine)
            Name(payload, ES_EntityManager::kType_Mine, description.ScriptObjectId);
        else if (kind == kPayload_SentryGun)
        {
            const WS_System* world = WS_System::GetInstance();
            if (world != nullptr && world->IsFortMode())
                payload->Mirror();
        }
        else
            Name(payload, ES_EntityManager::kType_Barrel, description.ScriptObjectId);
    }

    XVector2f stored = description.Position;
    LegacyLandscape::WorldToLandscape(stored);
    // A stored place the object does not fit at (buried in land, say) is still the author's:
    // lifted out of what holds it, not left where the description's reading put it. A random
    // object's position is only where its search starts.
    if (!payload->TryMoveTo(stored) && !findPlacement)
        payload->PlaceAtWorldPosition(description.Position, payload->GetCollideWithGroups());
    if (drop && !findPlacement)
        Drop(payload);
    if (!findPlacement)
        return false;

    const char* logName = nullptr;
    PlacementRequest request = DescribeLandscapePlacement(*payload, count, &logName);
    LandscapeMan* land = LandscapeMan::Get();
    XVector2f found = {0.0f, 0.0f};
    uint8_t openAbove = 0;
    if (land == nullptr || !land->FindPlacement(request, &found, &openAbove, logName, nullptr) ||
        !Settle(payload, found))
    {
        payload->Kill();
        Unname(payload);
        return false;
    }
    if (IsStillAlive(payload))
        payload->StorePreviousState();
    return true;
}
