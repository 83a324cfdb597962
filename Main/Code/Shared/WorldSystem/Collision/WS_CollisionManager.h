// WS_CollisionManager: whether there is land at a place. The land is a one-bit map of
// 8192 x 4096 pixels in world space (y up, world (0, 0) at column 4096, row 2048); point,
// rectangle and mask queries read it, and the bake and the world loads write it through
// GetSolidPlane. One instance lives in the world system (WS_System::GetCollisionManager).
// The queries only read, so the physics jobs call them from any thread at once. The game
// pause tells it when the game pauses and runs again; the world system's reset, update and
// destruction step reach its GPU side, which is not drawn yet.
#pragma once

#include <cstdint>
#include <memory>

#include "WorldSystem/WS_Rect.h"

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

    // The map, all free.
    WS_CollisionManager();
    ~WS_CollisionManager();
    WS_CollisionManager(const WS_CollisionManager&) = delete;
    WS_CollisionManager& operator=(const WS_CollisionManager&) = delete;

    // A hook with nothing to do.
    static void OnGamePaused(bool paused);

    // The map pixel at world (x, y); everything outside the map is free.
    bool IsPointSolid(int32_t x, int32_t y) const;
    // Any set pixel in the rectangle (world, top >= bottom), read 32 pixels a step.
    bool IsRectSolid(const WS_Rect& rect) const;
    // A non-zero byte of the mask (w x h bytes, rows going down) placed with mask cell (ox, oy)
    // at world (x, y) lies on a solid point; only the cells within half the mask's size of
    // (ox, oy) are tested.
    bool IsMaskOverlapping(int32_t x, int32_t y, const uint8_t* mask, int32_t w, int32_t h, int32_t ox,
                           int32_t oy) const;

    // Segment walks, one map sample a unit of length from the start. The distance from the
    // start's pixel centre to the first solid pixel met on the way from (x0, y0) to (x1, y1):
    // for a segment of no length 0 on a solid start, else -1; -1 when nothing solid is met.
    float GetDistanceToSolid(float x0, float y0, float x1, float y1) const;
    // The distance along the segment to its first free sample: for a segment of no length 0
    // on a free start, -1 on a solid one; -1 when every sample is solid.
    float GetFreeDistanceAlongSegment(float x0, float y0, float x1, float y1) const;

    // The map's bytes, row 0 (world y = -2048) first: pixel (c, r) is bit (c & 7) of byte
    // r x 1024 + c / 8. Those who bake or load the land write it.
    uint8_t* GetSolidPlane() { return reinterpret_cast<uint8_t*>(m_solid.get()); }
    const uint8_t* GetSolidPlane() const { return reinterpret_cast<const uint8_t*>(m_solid.get()); }
    // Every pixel of both planes free, the read-back buffer cleared, no solid pixel counted,
    // not started for a world.
    void Reset();
    // A world starts on the map (again when one was started already).
    void StartForWorld();
    bool IsInitialised() const { return m_initialised != 0; }
    // The pixels the last bake or load marked as baked solid.
    uint32_t GetSolidPixelCount() const { return m_solidPixelCount; }
    void SetSolidPixelCount(uint32_t count) { m_solidPixelCount = count; }
    // The plane filled from the collision pass's second channel.
    const uint8_t* GetSecondPlane() const { return m_second.get(); }
    // The collision pass's camera, fitted to its viewport. Nothing to fit until the collision
    // pass is drawn.
    void SetUpCamera() {}
    // The world's GPU side given back. The map itself stays until the collision pass rebuilds it.
    void Release() {}
    // Takes the finished read-back of the collision pass into the map; true. Nothing is read
    // back until the collision pass is drawn.
    bool UpdateReadback() { return true; }

private:
    // The pixel at map column c and row r of a world point, free outside the map.
    bool MapBit(int64_t c, int64_t r) const;

    // Read as little-endian words: pixel (c, r) is bit (c & 31) of word r x 256 + c / 32.
    std::unique_ptr<uint32_t[]> m_solid;
    std::unique_ptr<uint8_t[]> m_second;
    // Two bytes a texel of the read-back region.
    std::unique_ptr<uint8_t[]> m_readback;
    uint32_t m_solidPixelCount = 0;
    uint8_t m_initialised = 0;
};
