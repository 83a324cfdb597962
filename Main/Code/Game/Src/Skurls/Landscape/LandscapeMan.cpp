/*
 * Answers questions about the land by turning them into point and ray tests on the world's
 * collision map. Initialise fetches the world and then decides whether the level is a cavern, an
 * answer kept in the snapshot block. The other queries fetch the world system themselves and do
 * not use that stored pointer. World y grows upwards, and a ray's distance is negative when it
 * meets nothing. The larger queries, such as ground height, headroom and box settling, are built
 * from the same few ray helpers.
 */
#include "Skurls/Landscape/LandscapeMan.h"

#include <cmath>

#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/Collision/CollisionMasks.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_LandscapeMan = {
    0xC5AE8EEE, 0x7D3D, 0x4ADA, {0xA2, 0x34, 0x78, 0xB7, 0x6E, 0x68, 0x74, 0x11}};

HUX_GAME_CLASS_RECORD(LandscapeMan, XEntityClass, BaseManager)
HUX_SNAPSHOT_BLOCK_DEFINE(LandscapeMan, BaseManager, &m_block)

static_assert(sizeof(LandscapeMan::Block) == 12, "the snapshot carries 12 bytes");

namespace
{
constexpr float kLogicStep = 1.0f / 60.0f;
const XVector2f kUp{0.0f, 1.0f};
const XVector2f kRight{1.0f, 0.0f};
const XVector2f kDown{0.0f, -1.0f};

// A length of 0 or less stands for the default length, not for an empty ray.
float RayLength(float length)
{
    return length > 0.0f ? length : LandscapeMan::kDefaultRayLength;
}

WS_CollisionManager* Collision()
{
    return WS_System::GetInstance()->GetCollisionManager();
}
} // namespace

IXUnknown* LandscapeMan::Create()
{
    return static_cast<IXSerializable*>(new LandscapeMan);
}

LandscapeMan::LandscapeMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

WS_Rect LandscapeMan::GetWorldBounds()
{
    return WS_System::GetInstance()->GetWorldBounds();
}

// The landscape form has y growing downwards, hence the changed sign: with the bottom at 0 and a
// floor depth of 20 the line is -20 in the world and 20 in landscape terms.
float LandscapeMan::GetDrowningLine(bool landscape)
{
    const WS_System* world = WS_System::GetInstance();
    const float line = world->GetWorldBounds().bottom - world->GetFloorDepth();
    return landscape ? -line : line;
}

void LandscapeMan::Initialise()
{
    BaseManager::Initialise();
    // Must be set before DecideCavern, which reads the world through it.
    m_world = WS_System::GetInstance();
    m_world->SetLandIndestructible(MatchSpec::IsLandIndestructible());
    DecideCavern();
}

void LandscapeMan::DecideCavern()
{
    WS_WorldInfo& info = m_world->GetWorldInfo();
    // An overridden setting is final: no rays are cast and the world info is not written.
    if (info.IsCavernOverridden())
    {
        m_block.cavern = info.IsCavern() ? 1 : 0;
        return;
    }
    // A ray just under the top edge, and one down each side: land met within the length means
    // the level is closed above.
    const WS_Rect b = m_world->GetWorldBounds();
    const WS_CollisionManager* map = m_world->GetCollisionManager();
    const float rays[3][4] = {
        {b.left, b.top - 1.0f, b.left + kDefaultRayLength, b.top - 1.0f},
        {b.left + 1.0f, b.top, b.left + 1.0f, b.top - kDefaultRayLength},
        {b.right - 1.0f, b.top, b.right - 1.0f, b.top - kDefaultRayLength},
    };
    bool counted = false;
    for (uint32_t i = 0; i < 3 && !counted; ++i)
    {
        const float d = map->GetDistanceToSolid(rays[i][0], rays[i][1], rays[i][2], rays[i][3]);
        // Negative means no land was met; land at exactly the full length does not count either.
        counted = d >= 0.0f && d < kDefaultRayLength;
    }
    // A level already marked as a cavern stays one even when all three rays miss.
    if (counted || info.IsCavern())
    {
        m_block.cavern = 1;
        info.SetCavern(true, false);
    }
}

int32_t LandscapeMan::GetRunState()
{
    return 3;
}

float LandscapeMan::Update(float)
{
    return kLogicStep;
}

float LandscapeMan::RenderUpdate(float)
{
    return 0.0f;
}

void LandscapeMan::GetWorldBounds(float (&bounds)[4])
{
    const WS_Rect rect = GetWorldBounds();
    bounds[0] = rect.left;
    bounds[1] = rect.top;
    bounds[2] = rect.right;
    bounds[3] = rect.bottom;
}

bool LandscapeMan::IsCavern() const
{
    return m_block.cavern != 0;
}

bool LandscapeMan::IsPointInLand(const XVector2f& point) const
{
    return Collision()->IsPointSolid(TruncateToInt(point.x), TruncateToInt(point.y));
}

// The direction should have length 1, as it is multiplied by the ray length: (0, 2) with length 10
// would search 20 units.
float LandscapeMan::DistanceToLand(const XVector2f& origin, const XVector2f& direction, float length) const
{
    const float l = RayLength(length);
    return Collision()->GetDistanceToSolid(origin.x, origin.y, origin.x + direction.x * l, origin.y + direction.y * l);
}

// The counterpart of DistanceToLand for a point inside land: how far the ray runs before it is
// free.
float LandscapeMan::DistanceToFree(const XVector2f& origin, const XVector2f& direction, float length) const
{
    const float l = RayLength(length);
    return Collision()->GetFreeDistanceAlongSegment(origin.x, origin.y, origin.x + direction.x * l,
                                                    origin.y + direction.y * l);
}

// Takes the far end of the ray in end and replaces it with the point of contact; on a miss end is
// left alone. From (0, 0) to (0, -10) with land 4 away, end becomes (0, -4).
bool LandscapeMan::RayCast(const XVector2f& start, XVector2f* end)
{
    const float d = Collision()->GetDistanceToSolid(start.x, start.y, end->x, end->y);
    // Written as a negation so that a NaN distance counts as a miss too.
    if (!(d >= 0.0f))
        return false;
    XVector2f dir{end->x - start.x, end->y - start.y};
    const float lengthSquared = dir.x * dir.x + dir.y * dir.y;
    // A ray of almost no length is not normalised, which avoids a division by zero.
    if (lengthSquared > 1e-9f)
    {
        const float length = XMath::Sqrt(lengthSquared);
        dir = {dir.x / length, dir.y / length};
    }
    *end = {start.x + dir.x * d, start.y + dir.y * d};
    return true;
}

// Searches up for the surface from inside land, and down from free air. A point at y 50 with 7
// units of land above gives 57; one with land 12 units below gives 38. When the ray finds nothing,
// the answer is the world's bottom edge.
float LandscapeMan::GetGroundHeight(const XVector2f& point, float range)
{
    if (IsPointInLand(point))
    {
        const float d = DistanceToFree(point, kUp, range);
        return d >= 0.0f ? point.y + d : GetWorldBounds().bottom;
    }
    const float d = DistanceToLand(point, kDown, range);
    return d >= 0.0f ? point.y - d : GetWorldBounds().bottom;
}

// Measures from the ground at the point up to the land above it. The answer is -1 when the ground
// is at or below the water level or no ceiling lies within the length.
float LandscapeMan::GetHeadroom(const XVector2f& point, float length) const
{
    const float ground = const_cast<LandscapeMan*>(this)->GetGroundHeight(point, length);
    if (ground <= BaseTurnStats::GetWaterLevel(false))
        return -1.0f;
    // Starts one unit above the surface so that the ground itself is not taken for the ceiling.
    const float d = DistanceToLand({point.x, ground + 1.0f}, kUp, length);
    // The upper test matters for a length of 0, which the ray helper stretches to the default.
    return d < 0.0f || d > length ? -1.0f : d;
}

// Walks upwards through land and air in turn and adds up the land alone. A negative length means
// up to the world's top. topY receives the height reached by the last stretch of land, or the
// point's own y when there was none.
float LandscapeMan::GetLandThicknessAbove(const XVector2f& point, float* topY, float length) const
{
    float remaining = length < 0.0f ? GetWorldBounds().top - point.y : length;
    XVector2f at = point;
    float thickness = 0.0f;
    if (topY != nullptr)
        *topY = point.y;
    // Each jump is at least one pixel, and the walk is held to the map's height: a length far
    // past the world cannot keep it going.
    for (uint32_t guard = 0; remaining > 0.0f && guard <= uint32_t(WS_CollisionManager::kMapHeight) * 2u; ++guard)
    {
        const bool solid = IsPointInLand(at);
        const float d = solid ? DistanceToFree(at, kUp, remaining) : DistanceToLand(at, kUp, remaining);
        // The extra unit steps across the edge, so the next test sees the other kind. With length
        // 30, 9 units to free air and then 4 to land, the jumps are 10 and 5; if the last 15 are
        // all land, the thickness is 25.
        const float jump = d >= 0.0f ? d + 1.0f : remaining;
        at.y += jump;
        remaining -= jump;
        if (solid)
        {
            thickness += jump;
            if (topY != nullptr)
                *topY = at.y;
        }
    }
    return thickness;
}

bool LandscapeMan::IsLandAt(int32_t x, int32_t y) const
{
    const CollisionMasks* masks = CollisionMasks::GetInstance();
    const CollisionMask* land = masks != nullptr ? masks->GetMask(kMaskId_Land) : nullptr;
    // The mask's y grows downwards, so the world test below flips the sign. INT32_MIN is ruled out
    // there because negating it would overflow.
    if (land != nullptr)
        return land->IsPointSolid(x, y);
    // Before the masks are built the land mask's answer is the world's point at (x, -y).
    return y != INT32_MIN && Collision()->IsPointSolid(x, -y);
}

// Tests count + 1 points, the start included, and returns the index of the first on land, or -1
// with x and y untouched.
int32_t LandscapeMan::StepToLand(int32_t count, int32_t* x, int32_t* y, float x0, float y0, float dx, float dy) const
{
    if (count < 0)
        return -1;
    // A 64-bit counter, because a 32-bit one would overflow when count is INT32_MAX.
    for (int64_t i = 0; i <= int64_t(count); ++i)
    {
        const float k = float(i);
        // Worked out from the start each time, so rounding errors do not pile up over the steps.
        const int32_t px = TruncateToInt(x0 + dx * k);
        const int32_t py = TruncateToInt(y0 + dy * k);
        if (!IsLandAt(px, py))
            continue;
        if (x != nullptr)
            *x = px;
        if (y != nullptr)
            *y = py;
        return int32_t(i);
    }
    return -1;
}

// Casts one ray to the right per row, centred on x, from the bottom row up. The width must be
// above 0, since the ray helper turns 0 into the default length; with no rows nothing is blocked.
bool LandscapeMan::RowsBlocked(float x, float bottomRow, float w, int32_t rows) const
{
    for (int32_t i = 0; i < rows; ++i)
        if (DistanceToLand({x - w * 0.5f, bottomRow + float(i)}, kRight, w) >= 0.0f)
            return true;
    return false;
}

// Moves the box one unit at a time, up when it starts blocked and down when it starts free, until
// that state changes. On failure the position is not written.
bool LandscapeMan::SettleBox(XVector2f* position, const float (&size)[2], bool centred, float anchor) const
{
    const float w = size[0];
    const float h = size[1];
    const int32_t rows = TruncateToInt(h);
    const WS_Rect b = GetWorldBounds();
    const bool initial = RowsBlocked(position->x, position->y - h * (centred ? 0.5f : anchor), w, rows);
    const float step = initial ? 1.0f : -1.0f;
    float y = position->y;
    for (;;)
    {
        if (RowsBlocked(position->x, y - h * 0.5f, w, rows) != initial)
        {
            // Both directions end 2 units above the y where the state changed: a box blocked at 40
            // and first free at 45 settles at 47, and one free at 40 and first blocked at 35
            // settles at 37.
            position->y = y + 2.0f;
            return true;
        }
        const float next = y + step;
        // A y too large to move by one pixel would never leave the world.
        if (next == y)
            return false;
        y = next;
        if (y < b.bottom || y > b.top)
            return false;
    }
}
