/*
 * Turns requests for holes and beam cuts into pooled records and carries them to the GPU
 * submissions and the collision map. AddExplosion and AddDamageShape take a record, widen m_dirty
 * in world units and queue a pointer to the record. Update walks that queue from its cursor,
 * shrinks m_dirty to land tiles in pixel space and marks the result in the collision manager,
 * whose previous region must be read back first. The walk also tests explosions against registered
 * buildings, and IsBuildingPointDestroyed answers from those hits. Queue items and hits point into
 * the record pools, so they must be emptied together with them.
 */
#include "WorldSystem/Destruction/WS_DestructionManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XMath/XMathFunctions.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformFloat.h"
#include "Xrm/instances/IXResourceInstance.h"

namespace
{
// The world message entity type of an explosion.
constexpr uint32_t kExplosionEntity = 2;

// Toward zero as a cast does, for values already known finite and within range.
float Truncated(float value)
{
    return std::trunc(value);
}

// One NaN or infinity would spread through the truncation, the reach and the triangle corners, so
// a single bad number refuses the whole rectangle.
bool Finite(const WS_DamageRect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.width) &&
           std::isfinite(r.height) && std::isfinite(r.angle);
}

// Whole units toward zero; angles untouched.
void Truncate(WS_DamageRect* r)
{
    r->x = Truncated(r->x);
    r->y = Truncated(r->y);
    r->z = Truncated(r->z);
    r->width = Truncated(r->width);
    r->height = Truncated(r->height);
}

// Blanks the stamp of a record whose request was refused after Take. The record does not go back
// to its pool here, so each such refusal uses up one slot.
template <class T> void Forget(T* record)
{
    record->time = 0.0f;
    record->id = 0;
    record->drawnWhenSaved = 1;
}
} // namespace

WS_DestructionManager::WS_DestructionManager() : m_tiles(new uint8_t[kTileColumns * kTileRows]())
{
    // Brings a new object to the same not-initialised state as a stopped one, so that Init starts
    // from one known state in both cases.
    Shutdown();
}

WS_DestructionManager::~WS_DestructionManager()
{
    Shutdown();
}

WS_CollisionManager* WS_DestructionManager::Collision() const
{
    return m_pCollision != nullptr ? m_pCollision : WS_System::GetInstance()->GetCollisionManager();
}

WS_RunTimeSceneGraph* WS_DestructionManager::RunTime() const
{
    return WS_System::GetInstance()->GetRunTimeSceneGraph();
}

void WS_DestructionManager::ResetDirtyRect()
{
    // The default has reset set, which makes the next GrowDirtyRect take its bounds as they are
    // instead of merging them with the zeros stored here.
    m_dirty = DirtyRect();
}

bool WS_DestructionManager::GrowDirtyRect(float x, float y, float r)
{
    const float left = x - r;
    const float right = x + r;
    const float top = y + r;
    const float bottom = y - r;
    // World coordinates are centred: x runs from -4096 to 4096 and y from -2048 to 2048. A square
    // that only touches the border still counts as inside, and a NaN fails the comparisons and so
    // counts as outside.
    const bool inWorld = right >= -kOriginX && left <= kOriginX && bottom <= kOriginY && top >= -kOriginY;
    if (!inWorld)
    {
        m_dirty.reset = 0;
        return false;
    }
    const bool reset = m_dirty.reset != 0;
    // The first request after a reset sets all four bounds, later ones only push them outward, and
    // each is clamped to the world. A square of half side 200 about (4000, 0) gives minX 3800 and
    // maxX 4096, not 4200.
    if (reset || left < m_dirty.minX)
        m_dirty.minX = std::max(left, -kOriginX);
    if (reset || right > m_dirty.maxX)
        m_dirty.maxX = std::min(right, kOriginX);
    if (reset || top > m_dirty.maxY)
        m_dirty.maxY = std::min(top, kOriginY);
    if (reset || bottom < m_dirty.minY)
        m_dirty.minY = std::max(bottom, -kOriginY);
    // A zero radius has no area to draw, so the request is refused, and a pending reset stays set
    // for the next request.
    if (!(right - left > 0.0f) || !(top - bottom > 0.0f))
        return false;
    m_dirty.reset = 0;
    return true;
}

bool WS_DestructionManager::HasRimTextures() const
{
    for (const HuxPtr<XTextureMap>& rim : m_pRims)
        if (!rim)
            return false;
    return true;
}

const WS_ExplosionRecord* WS_DestructionManager::AddExplosion(int32_t force, float time, float x, float y, float z,
                                                              float radius, float strength)
{
    if (m_initialised == 0 || !HasRimTextures())
        return nullptr;
    // The doubled value is what the record keeps as its radius and what the dirty rectangle, the
    // world message and the building tests work with.
    const float size = 2.0f * radius;
    WS_RunTimeSceneGraph* runTime = RunTime();
    // Only bit 0 of force counts. On indestructible land without it, the message is still posted
    // but no record, sequence number or dirty region is used.
    if ((force & 1) == 0 && m_landIndestructible != 0)
    {
        if (runTime != nullptr)
            runTime->PostMessage(kExplosionEntity, x, y, size);
        return nullptr;
    }
    WS_ExplosionRecord* record = m_explosions.Take();
    if (record == nullptr)
        return nullptr;
    record->id = ++m_sequence;
    record->time = time;
    record->gpu.x = x;
    record->gpu.y = y;
    record->gpu.value = z;
    record->gpu.radius = size;
    // Strength 0 gives 1.0 and strength 1 gives 0.5; HitsBuilding and IsBuildingPointDestroyed
    // both read this value.
    record->gpu.cutOut = 1.0f - 0.5f * strength;
    record->gpu.value2 = 0.0f;
    if (!GrowDirtyRect(x, y, size))
    {
        // Taken until the next clear, but never drawn.
        Forget(record);
        --m_sequence;
        return nullptr;
    }
    if (runTime != nullptr)
        runTime->PostMessage(kExplosionEntity, x, y, size);
    // The angle depends on the position alone, so the same explosion gets the same turn on every
    // machine and in every replay. At (100, 50) the turn is 1500, which leaves 60 degrees; a
    // negative sum gives 0.
    const float turn = (x + y) * 10.0f;
    // Converting a float outside the range of uint32_t is undefined, so the value is capped at
    // 4294967040, the largest float below 2^32.
    const uint32_t degrees = turn > 0.0f ? (turn < 4294967040.0f ? uint32_t(turn) : 4294967040u) : 0u;
    record->gpu.angleDegrees = float(degrees % 360u);
    return Enqueue(kWSDamage_Blast, time, record) ? record : nullptr;
}

const WS_DamageShape* WS_DestructionManager::AddDamageShape(const WS_DamageShape& shape, float time)
{
    if (m_initialised == 0 || !HasRimTextures() || m_landIndestructible != 0)
        return nullptr;
    // A shape from a peer is checked before anything is taken: its count names how many
    // sub-rectangles are copied.
    if (shape.occluderCount > WS_DamageShape::kMaxOccluders || !Finite(shape.header))
        return nullptr;
    for (uint32_t i = 0; i < shape.occluderCount; ++i)
        if (!Finite(shape.occluders[i]))
            return nullptr;
    WS_DamageShapeRecord* record = m_shapes.Take();
    if (record == nullptr)
        return nullptr;
    // The number is given back below if the shape lies outside the world, so a refused request
    // leaves no gap in the sequence.
    record->id = ++m_sequence;
    record->time = time;
    std::memcpy(&record->shape, &shape, sizeof(WS_DamageShape));
    Truncate(&record->shape.header);
    for (uint32_t i = 0; i < record->shape.occluderCount; ++i)
        Truncate(&record->shape.occluders[i]);
    WS_DamageRect& beam = record->shape.header;
    beam.height *= 2.0f;
    // The full diagonal covers the beam at any angle, so the angle is not needed here. A width of
    // 30.7 and height of 20.9 are cut to 30 and 20, the height doubles to 40, and the reach is 50.
    const float reach = XMath::Sqrt(beam.height * beam.height + beam.width * beam.width);
    if (!GrowDirtyRect(beam.x, beam.y, reach))
    {
        Forget(record);
        --m_sequence;
        return nullptr;
    }
    return Enqueue(kWSDamage_OMG, time, record) ? &record->shape : nullptr;
}

bool WS_DestructionManager::Update()
{
    WS_CollisionManager* collision = Collision();
    if (collision->IsPassGroupOn() && m_simulationAdvanced != 0)
    {
        // The region drawn last update is read back before anything new is drawn; a GPU that
        // did not finish leaves it dirty for the next try.
        if (collision->ForceReadback())
            collision->SetDirty(false);
    }
    // Stopping here, or at the m_enabled test below, leaves m_simulationAdvanced set, so the logic
    // step is not lost but handled by a later update.
    if (!Init(kExplosions, kShapes, kGirders))
        return false;
    SubmitGirders();
    if (m_enabled == 0)
        return true;
    RunCountdown();
    if (m_simulationAdvanced != 0)
    {
        // Read before the walk, because WalkQueue clears the flag when it reaches the end of the
        // queue.
        const bool pending = m_queue.pending != 0;
        const bool carried = pending && WalkQueue();
        SwitchDamagePass(true);
        float fitted[4] = {};
        // The four values are left, top, width and height in pixels; a region narrower or lower
        // than one pixel is not marked.
        if (FitDirtyRectToTiles(fitted) && fitted[2] >= 1.0f && fitted[3] >= 1.0f)
        {
            collision->SetDirty(true);
            collision->SetDirtyRect(fitted[0], fitted[1], fitted[2], fitted[3]);
        }
        // Requests carried to the next update keep their region: it is marked again once they
        // are drawn.
        if (!carried)
            ResetDirtyRect();
        // The redraw of a loaded history is complete: the whole map is read back once more,
        // since its restored requests grew no dirty region of their own.
        if (m_stateLoaded != 0 && m_queue.pending == 0)
        {
            MarkWholeMapDirty();
            m_stateLoaded = 0;
        }
        // An update that began with requests leaves the pass on so that they can be drawn; one
        // that began with none switches it off again.
        if (!pending)
            SwitchDamagePass(false);
    }
    m_simulationAdvanced = 0;
    return true;
}

bool WS_DestructionManager::WalkQueue()
{
    for (WS_DamageQueueItem* item = m_queue.cursor; item != nullptr; item = m_queue.cursor)
    {
        // An inactive item pauses the walk. It and everything after it become active while the
        // cursor and the pending flag stay, so the next update resumes at this same item.
        if (item->drawn != 0 || item->active == 0)
        {
            for (WS_DamageQueueItem* later = item; later != nullptr; later = later->next)
                later->active = 1;
            return false;
        }
        // A frame takes only what its arrays and blocks hold; the rest goes next update.
        if (!FrameHasRoom(item->kind))
            return true;
        Submit(*item);
        if (item->kind == kWSDamage_Blast)
        {
            const auto* explosion = static_cast<const WS_ExplosionRecord*>(item->record);
            // The list never grows past its reserved capacity, so no allocation happens here; once
            // it is full, further hits are dropped. One explosion can add a hit for several
            // buildings.
            for (uint32_t b = 0; b < m_buildingCount; ++b)
                if (HitsBuilding(*explosion, m_buildings[b]) && m_hits.size() < m_hits.capacity())
                    m_hits.push_back({m_buildings[b].id, explosion});
        }
        item->drawn = 1;
        // A loaded history keeps its mark until the whole queue is redrawn: requests drawn an
        // update later must reach the map as well (the read-back at the end covers them).
        if (m_stateLoaded != 0)
            Collision()->SetDirty(true);
        // The cursor moves only after the item is submitted, so a walk stopped by a full frame
        // resumes at the first item not yet handed over.
        m_queue.cursor = item->next;
    }
    m_queue.pending = 0;
    return false;
}

bool WS_DestructionManager::FitDirtyRectToTiles(float out[4]) const
{
    float left = 0, top = 0, width = 0, height = 0;
    if (m_dirty.reset != 0)
    {
        left = 0;
        top = kWorldHeight;
        width = kWorldWidth;
        height = kWorldHeight;
    }
    else
    {
        // Moves the origin from the world's centre to the map's bottom left corner; y still points
        // up, so top is the larger value.
        left = m_dirty.minX + kOriginX;
        top = m_dirty.maxY + kOriginY;
        width = m_dirty.maxX - m_dirty.minX;
        height = m_dirty.maxY - m_dirty.minY;
    }
    if (std::fabs(m_dirty.minX - m_dirty.maxX) < 1e-9f || std::fabs(m_dirty.maxY - m_dirty.minY) < 1e-9f)
        return false;
    // The clamp matters at the far border, where 8192 / 64 gives 128 but the last column is 127.
    const auto column = [](float v) { return std::clamp(int32_t(v / float(kTileSize)), 0, int32_t(kTileColumns) - 1); };
    const auto row = [](float v) { return std::clamp(int32_t(v / float(kTileSize)), 0, int32_t(kTileRows) - 1); };
    const int32_t c0 = column(left);
    const int32_t c1 = column(left + width);
    const int32_t r0 = row(top - height);
    const int32_t r1 = row(top);
    // The start values lie beyond the map on purpose, so the first land tile replaces them;
    // without a land tile they are never used.
    float landMinX = 9999999.0f, landMinY = 9999999.0f, landMaxX = 0.0f, landMaxY = 0.0f;
    bool any = false;
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c)
            if (m_tiles[size_t(c) + kTileColumns * size_t(r)] != 0)
            {
                any = true;
                landMinX = std::min(landMinX, float(c * int32_t(kTileSize)));
                landMaxX = std::max(landMaxX, float(c * int32_t(kTileSize) + int32_t(kTileSize)));
                landMinY = std::min(landMinY, float(r * int32_t(kTileSize)));
                landMaxY = std::max(landMaxY, float(r * int32_t(kTileSize) + int32_t(kTileSize)));
            }
    if (!any)
        return false;
    // The result is the overlap of the dirty rectangle and the box around its land tiles. For x
    // from 3996 to 4196 the columns are 62 to 65; with land only in 63 and 64 that box spans 4032
    // to 4160, so x is 4032 and the width 128.
    const float x = std::max(left, landMinX);
    const float y = std::min(top, landMaxY);
    out[0] = x;
    out[1] = y;
    out[2] = std::min(left + width, landMaxX) - x;
    out[3] = std::fabs(y - std::max(top - height, landMinY));
    return true;
}

bool WS_DestructionManager::BuildTileMapFromMask(const uint8_t* mask)
{
    // Zeroed before the null test, so a missing mask leaves no tiles of the previous land behind.
    std::memset(m_tiles.get(), 0, kTileColumns * kTileRows);
    if (mask == nullptr)
        return false;
    // A byte holds eight pixels of one tile: a tile holds land when any of its bytes is set.
    constexpr uint32_t kRowBytes = uint32_t(kWorldWidth) / 8;
    for (uint32_t j = 0; j < uint32_t(kWorldHeight); ++j)
    {
        const uint8_t* row = mask + size_t(j) * kRowBytes;
        uint8_t* tiles = m_tiles.get() + kTileColumns * (j / kTileSize);
        // Eight bytes span one tile's width and 64 rows its height: a set bit in byte 20 of row
        // 130 marks column 2, row 2.
        for (uint32_t b = 0; b < kRowBytes; ++b)
            if (row[b] != 0)
                tiles[b / (kTileSize / 8)] = 1;
    }
    return true;
}

void WS_DestructionManager::Clear()
{
    // The pools keep their memory, and the tile map and the building records are left alone.
    m_queue.ReturnAll();
    m_explosions.ReturnAll();
    m_shapes.ReturnAll();
    m_girders.ReturnAll();
    m_hits.clear();
    m_countdown = 3;
    ResetDirtyRect();
    ZeroSubmissions();
}

void WS_DestructionManager::Shutdown()
{
    m_queue.Free();
    m_explosions.Free();
    m_shapes.Free();
    m_girders.Free();
    m_hits.clear();
    m_hits.shrink_to_fit();
    ReleaseGpuObjects();
    ReleaseGirderObjects();
    ReleaseThemeTextures();
    ResetDirtyRect();
    m_countdown = 0;
    m_enabled = 1;
    m_debug = 0;
    // With this cleared, AddExplosion and AddDamageShape refuse requests until the manager is
    // initialised again.
    m_initialised = 0;
    m_simulationAdvanced = 0;
    m_stateLoaded = 0;
}

// ---- buildings ---------------------------------------------------------------------------------

void WS_DestructionManager::RegisterBuilding(uint32_t slot, int32_t id, const float bounds[4],
                                             const XMatrix4f& transform)
{
    if (slot >= kMaxBuildings)
        return;
    // The bounds are left, top, width and height, with y as the upper edge. Filling a slot does
    // not make it count: only slots below m_buildingCount are searched.
    WS_BuildingDamageRecord& record = m_buildings[slot];
    record.id = id;
    record.x = bounds[0];
    record.y = bounds[1];
    record.width = bounds[2];
    record.height = bounds[3];
    record.transform = transform;
}

void WS_DestructionManager::GetBuildingRect(int32_t building, float out[4]) const
{
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    for (uint32_t b = 0; b < m_buildingCount; ++b)
        if (m_buildings[b].id == building)
        {
            out[0] = m_buildings[b].x;
            out[1] = m_buildings[b].y;
            out[2] = m_buildings[b].width;
            out[3] = m_buildings[b].height;
            return;
        }
}

namespace
{
struct Vec3
{
    float x, y, z;
};

float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Minus(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The local offset under the transform (rows are the axes), moved by (left, top).
Vec3 Corner(const XMatrix4f& m, float u, float v, float left, float top)
{
    return {u * m.m[0][0] + v * m.m[1][0] + left, u * m.m[0][1] + v * m.m[1][1] + top,
            u * m.m[0][2] + v * m.m[1][2]};
}

bool Inside(const WS_BuildingDamageRecord& b, float qx, float qy)
{
    const Vec3 c0 = Corner(b.transform, 0.0f, 0.0f, b.x, b.y);
    const Vec3 c1 = Corner(b.transform, b.width, 0.0f, b.x, b.y);
    const Vec3 c3 = Corner(b.transform, b.width, -b.height, b.x, b.y);
    const Vec3 q = {qx, qy, 0.0f};
    const Vec3 across = Minus(c1, c0);
    const Vec3 down = Minus(c3, c1);
    // Projects the point onto two edges without normalising them, so each result is compared with
    // the edge's squared length. For an unturned building 100 wide, a point 30 from the left gives
    // 3000, within 0 to 10000.
    const float s = Dot(Minus(q, c0), across);
    const float t = Dot(Minus(q, c1), down);
    return 0.0f <= s && s <= Dot(across, across) && 0.0f <= t && t <= Dot(down, down);
}
} // namespace

bool WS_DestructionManager::HitsBuilding(const WS_ExplosionRecord& explosion, const WS_BuildingDamageRecord& b) const
{
    const float hw = b.width / 2.0f;
    const float hh = b.height / 2.0f;
    const float cx = b.x + hw;
    const float cy = b.y - hh;
    // The reach is at most 0.6 of the stored size: size 100 gives 60 with cutOut 1.0 and 50 with
    // cutOut 0.5.
    const float reach = explosion.gpu.radius * std::min(explosion.gpu.cutOut, 0.6f);
    const float dx = explosion.gpu.x - cx;
    const float dy = explosion.gpu.y - cy;
    const float d2 = dx * dx + dy * dy;
    // Beyond the circle around the building's corners plus the reach nothing can touch. A building
    // of 80 by 60 with reach 60 gives 50 + 60, so a distance above 110 is a miss.
    const float outer = XMath::Sqrt(hw * hw + hh * hh) + reach;
    if (d2 > outer * outer)
        return false;
    // Within the largest circle that fits inside the building plus the reach, contact is certain:
    // 30 + 60 in the same example, so a distance below 90 is a hit.
    const float inner = std::min(hw, hh) + reach;
    if (d2 < inner * inner)
        return true;
    float ux = dx;
    float uy = dy;
    if (d2 > 1e-9f)
    {
        const float length = XMath::Sqrt(d2);
        ux /= length;
        uy /= length;
    }
    return Inside(b, explosion.gpu.x + reach * ux, explosion.gpu.y + reach * uy);
}

bool WS_DestructionManager::IsBuildingPointDestroyed(float x, float y, int32_t building) const
{
    if (building == 0 || m_buildingCount == 0)
        return true;
    // Only the record at the list's tail is tested, and its triangle applies to whichever building
    // id was asked about.
    if (const WS_DamageShapeRecord* latest = m_shapes.tail)
    {
        // The beam's triangle: apex at its centre, its base the doubled height below, turned.
        const WS_DamageRect& beam = latest->shape.header;
        const float c = XMath::Cos(beam.angle);
        const float s = XMath::Sin(beam.angle);
        const auto turned = [&](float u, float v, float* ox, float* oy) {
            *ox = beam.x + u * c - v * s;
            *oy = beam.y + u * s + v * c;
        };
        float ax = beam.x, ay = beam.y, bx = 0, by = 0, cx = 0, cy = 0;
        // At angle 0 a beam at (0, 0) with width 30 and stored height 40 has its base corners at
        // (-15, -40) and (15, -40).
        turned(-beam.width / 2.0f, -beam.height, &bx, &by);
        turned(beam.width / 2.0f, -beam.height, &cx, &cy);
        const auto side = [&](float px0, float py0, float px1, float py1) {
            return (px1 - px0) * (y - py0) - (py1 - py0) * (x - px0) >= 0.0f;
        };
        const bool e0 = side(ax, ay, bx, by);
        const bool e1 = side(bx, by, cx, cy);
        const bool e2 = side(cx, cy, ax, ay);
        // A point inside lies on the same side of all three edges; comparing the signs with each
        // other makes the winding order irrelevant.
        if (e0 == e1 && e1 == e2)
            return true;
    }
    for (const WS_BuildingHit& hit : m_hits)
    {
        if (hit.building != building || hit.explosion == nullptr)
            continue;
        const float dx = x - hit.explosion->gpu.x;
        const float dy = y - hit.explosion->gpu.y;
        const float d = XMath::Sqrt(dx * dx + dy * dy);
        const float size = hit.explosion->gpu.radius;
        // The strict comparison also keeps a size of zero from reaching the division.
        if (d < size)
        {
            // f falls from 1 at the centre to 0 at the edge. With size 100 the first test means
            // closer than 60; the cutOut test reaches further only when cutOut is below 0.4.
            const float f = 1.0f - d / size;
            if (f > 0.4f || hit.explosion->gpu.cutOut < f)
                return true;
        }
    }
    return false;
}
