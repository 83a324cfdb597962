// WS_CollisionManager: whether there is land at a place. The land is a one-bit map of
// 8192 x 4096 pixels in world space (y up, world (0, 0) at column 4096, row 2048); point,
// rectangle, segment and mask queries read it, and the collidable engine objects of the
// run-time scene graph count as solid to the point and rectangle queries. The bake and the
// world loads write the map through GetSolidPlane; during play the collision pass renders the
// baked land state with the destruction surface cut away into packed bits (two bytes a texel:
// eight solid pixels, then their eight second-plane pixels), and the dirty region is read back
// into both planes. One instance lives in the world system (WS_System::GetCollisionManager).
// The queries only read, so the physics jobs call them from any thread at once; the planes
// change only in world updates and bakes.
#pragma once

#include <cstdint>
#include <memory>

#include "XBase/HuxPtr.h"
#include "WorldSystem/WS_Rect.h"

class IXResourceInstance;
class SceneLayer;
class ScenePass;
class WS_CollisionGpu;
class WS_RunTimeSceneGraph;
class XCamera;
class XPsShape;

// Copies a region of the collision target (two bytes a texel, rows from map row `row` up) once
// the GPU has finished; false when the GPU did not finish in time and nothing was copied.
class WS_CollisionReadback
{
public:
    virtual ~WS_CollisionReadback() = default;
    virtual bool Read(uint8_t* out, uint32_t column, uint32_t row, uint32_t columns, uint32_t rows) = 0;
};

// The region to re-render, in target texels: byte column, end row (exclusive), byte width, rows.
struct WS_CollisionDirtyRect
{
    int16_t column = 0;
    int16_t endRow = 0;
    int16_t width = 0;
    int16_t rows = 0;
};

class WS_CollisionManager
{
public:
    static constexpr int32_t kMapWidth = 8192;
    static constexpr int32_t kMapHeight = 4096;
    static constexpr int32_t kOriginX = kMapWidth / 2;
    static constexpr int32_t kOriginY = kMapHeight / 2;
    static constexpr int32_t kRowBytes = kMapWidth / 8;
    static constexpr int32_t kRowWords = kMapWidth / 32;
    static constexpr uint32_t kPlaneWords = uint32_t(kRowWords) * uint32_t(kMapHeight);
    static constexpr uint32_t kPlaneBytes = uint32_t(kRowBytes) * uint32_t(kMapHeight);
    static constexpr const char* kPassGroupName = "CollisionPass";
    static constexpr const char* kPassName = "CollisionPass:Collision";
    static constexpr const char* kTargetName = "Collision";
    static constexpr const char* kSurfaceName = "DRS_Collision";
    // How long a read-back waits for the GPU before it gives up and leaves the region dirty.
    static constexpr uint32_t kReadbackTimeoutMs = 2000;

    // The map, all free.
    WS_CollisionManager();
    ~WS_CollisionManager();
    WS_CollisionManager(const WS_CollisionManager&) = delete;
    WS_CollisionManager& operator=(const WS_CollisionManager&) = delete;

    // The game pausing or running again: nothing to do.
    static void OnPause(bool paused);

    // ---- queries (lock-free, allocate nothing) ----
    // Inside a collidable object that is not destroyed, or the map pixel at world (x, y);
    // everything outside the map is free.
    bool IsPointSolid(int32_t x, int32_t y) const;
    // The rectangle (world, top >= bottom) overlaps a collidable object or holds a set pixel,
    // read 32 pixels a step. A non-finite edge is off the map: false.
    bool IsRectSolid(const WS_Rect& rect) const;
    // A non-zero byte of the mask (w x h bytes, rows going down) placed with mask cell (ox, oy)
    // at world (x, y) lies on a solid point; only the cells within half the mask's size of
    // (ox, oy) are tested.
    bool IsMaskOverlapping(int32_t x, int32_t y, const uint8_t* mask, int32_t w, int32_t h, int32_t ox,
                           int32_t oy) const;
    // Segment walks, one map sample a unit of length, only over the part of the segment on the
    // map. The distance from the start's pixel centre to the first solid pixel met on the way
    // from (x0, y0) to (x1, y1): for a segment of no length 0 on a solid start, else -1; -1 when
    // nothing solid is met or a coordinate is not finite.
    float GetDistanceToSolid(float x0, float y0, float x1, float y1) const;
    // The distance along the segment to its first free sample: for a segment of no length 0
    // on a free start, -1 on a solid one; -1 when every sample is solid; 0 (off the map) when a
    // coordinate is not finite.
    float GetFreeDistanceAlongSegment(float x0, float y0, float x1, float y1) const;
    // True off the map and where the land info (the baker's map) has bit 0 clear; else the
    // second plane's bit: land that a building hid and the destruction has revealed.
    bool TestSecondPlane(int32_t x, int32_t y, const uint8_t* landInfo) const;
    // The baked land around (x, y), width by height: a sampled pixel carries 0x40; out set when
    // one carries 0x80. False when the world has no middle land layer.
    bool TestBakedArea(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t samples, uint8_t* out) const;
    // Any baked pixel of the area carries 0x40.
    bool TestBakedColumns(int32_t x, int32_t y, int32_t width, int32_t height) const;
    // The land-state texture exists and the last bake or load marked solid pixels.
    bool HasCollisionData() const;
    // The box (world, top >= bottom) round every object the point test counts as solid; left >
    // right when there is none. Outside it a point's answer is its map pixel alone, so a walk
    // over many points may read the plane itself.
    WS_Rect GetCollidablePointBounds() const;

    // The run-time graph whose collidable list the point and rectangle queries test (none: no
    // objects); the world system sets its own.
    void SetCollidableObjects(const WS_RunTimeSceneGraph* graph) { m_pCollidables = graph; }

    // The map's bytes, row 0 (world y = -2048) first: pixel (c, r) is bit (c & 7) of byte
    // r x 1024 + c / 8. Those who bake or load the land write it.
    uint8_t* GetSolidPlane() { return reinterpret_cast<uint8_t*>(m_solid.get()); }
    const uint8_t* GetSolidPlane() const { return reinterpret_cast<const uint8_t*>(m_solid.get()); }
    // The solid bit at map column c and row r, both on the map; inline for the land trace's
    // walk of thousands of pixels.
    bool SolidBit(uint32_t c, uint32_t r) const
    {
        return ((m_solid[size_t(r) * kRowWords + size_t(c >> 5)] >> (c & 31u)) & 1u) != 0;
    }
    // The plane filled from the collision pass's second channel, laid out as the solid plane.
    uint8_t* GetSecondPlane() { return m_second.get(); }
    const uint8_t* GetSecondPlane() const { return m_second.get(); }
    uint32_t GetSolidPixelCount() const { return m_solidPixelCount; }
    void SetSolidPixelCount(uint32_t count) { m_solidPixelCount = count; }

    // ---- life cycle ----
    // Both planes free, the read-back buffer cleared, no solid pixel counted, not started, not
    // dirty, the pass switch on; the pass, camera, target and GPU objects let go.
    void Reset();
    // When the collision geometry exists: the three buffers cleared, the target detached from
    // the pass and every GPU object released.
    void Release();
    // A world starts: Reset when one was started, the camera set up, the target kept, nothing
    // dirty, the pass group off.
    void StartForWorld();
    bool IsInitialised() const { return m_initialised != 0; }
    // The camera made once, fitted to the pass group's viewport and given to the pass, both
    // found in the render manager's current scene script; nothing without them.
    void SetUpCamera();
    // The land-state texture (a copy of the baker's land info), the collision shader, states,
    // the full-screen quad and the shape "XCollisionShape" under the parent; nothing when the
    // shape exists.
    void CreateGeometry(IXResourceInstance* parent);
    // The collision shape once made, or null.
    XPsShape* GetShape() const;
    // The pass's resource "Collision" once a world took it, or null.
    IXResourceInstance* GetTarget() const { return m_pTarget.Get(); }

    // ---- the dirty region and its read-back ----
    // When started: dirty set to the value and the pass group switched with it.
    void SetDirty(bool dirty);
    // The region of map pixels (x, y the left column and end row, w x h) clamped to the target,
    // and the pass group's scissor set to it.
    void SetDirtyRect(float x, float y, float w, float h);
    bool IsDirty() const { return m_dirty != 0; }
    const WS_CollisionDirtyRect& GetDirtyRect() const { return m_dirtyRect; }
    bool IsPassGroupOn() const;
    // The world update's read-back: when dirty and not busy; true.
    bool UpdateReadback();
    // The destruction manager's read-back: false when busy or when the GPU did not finish in
    // time (the region stays dirty); else true.
    bool ForceReadback();
    // Where read-backs come from: the device's collision target (none given) or another.
    void SetReadback(std::unique_ptr<WS_CollisionReadback> readback);

private:
    // The live collidable objects a query of many points may meet, gathered once.
    struct NearObjects;
    // The pixel at map column c and row r, free outside the map.
    bool MapBit(int64_t c, int64_t r) const;
    // Gathers the live objects whose point-test rectangle meets the box (world, edges inside).
    void GatherNearObjects(float left, float top, float right, float bottom, NearObjects* near) const;
    // IsPointSolid with the objects gathered for the query.
    bool IsPointSolidNear(const NearObjects& near, int32_t x, int32_t y) const;
    // Inside a listed collidable object that is not destroyed.
    bool InCollidableObject(float x, float y) const;
    bool OverlapsCollidableObject(const WS_Rect& rect) const;
    // Waits for the GPU and copies the dirty region into the planes when armed; false when
    // the wait gave up. Clears dirty after a copy.
    bool ReadBack();
    void SwitchPassGroup(bool on);
    // The pass group and its pass in the scene script in use, or null. Never kept: the script
    // belongs to a game, which a stop takes down and the next start makes anew while this
    // manager lives on.
    static ScenePass* PassGroup();
    static SceneLayer* Pass();

    // Read as little-endian words: pixel (c, r) is bit (c & 31) of word r x 256 + c / 32.
    std::unique_ptr<uint32_t[]> m_solid;
    std::unique_ptr<uint8_t[]> m_second;
    // Two bytes a texel of the read-back region.
    std::unique_ptr<uint8_t[]> m_readback;
    std::unique_ptr<WS_CollisionReadback> m_pReadback;
    std::unique_ptr<WS_CollisionGpu> m_pGpu;
    const WS_RunTimeSceneGraph* m_pCollidables = nullptr;
    // The pass "CollisionPass:Collision" (a layer of the pass group "CollisionPass") looks
    // through this camera.
    HuxPtr<XCamera> m_pCamera;
    // The graphical resource "Collision" whose instance holds the collision shape.
    HuxPtr<IXResourceInstance> m_pTarget;
    WS_CollisionDirtyRect m_dirtyRect;
    uint32_t m_solidPixelCount = 0;
    uint8_t m_initialised = 0;
    uint8_t m_dirty = 0;
    uint8_t m_passSwitch = 1;
    uint8_t m_busy = 0;
    uint8_t m_armed = 0;
    // Whether the pass group was last switched on (kept without a render pipeline too).
    uint8_t m_groupOn = 0;
};
