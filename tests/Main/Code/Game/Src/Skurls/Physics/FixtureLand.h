// The fixture land of the physics and creature tests: shapes drawn into the world's collision
// map in landscape coordinates (y down), the masks service built from the shipped mask sheet as
// the game builds it, and the water level. Each shape lies in its own stretch of x:
//   floor   x -1000..-600, top at y 100
//   slope   x -500..-300, top rising one pixel every two to the right from y 100
//   step    x -200..-1 top 100, x 0..100 top 99 (a one-pixel step up at x 0)
//   wall    x 150..400 floor top 100, a wall x 250..259 from y 0 down to the floor
//   ledge   x 500..600 top 50, nothing beneath it
//   cave    x 700..900 floor top 100 and a roof down to y 60
//   pillar  x 1000..1009 solid from the map's top down to the floor x 950..1100 (top 100)
// Everything else is air; the map is cleared when the fixture goes.
#pragma once

#include <cstdint>
#include <memory>

#include "Skurls/Physics/Collision/CollisionMasks.h"
#include "XBase/HuxPtr.h"

namespace FixtureLand
{
constexpr float kFloorTop = 100.0f;
constexpr float kFloorX = -800.0f;
constexpr float kSlopeX = -400.0f;
constexpr float kStepX = 0.0f;
constexpr float kWallX = 250.0f;
constexpr float kLedgeX = 550.0f;
constexpr float kLedgeTop = 50.0f;
constexpr float kCaveX = 800.0f;
constexpr float kCaveRoof = 60.0f;
constexpr float kPillarX = 1000.0f;

// Solid landscape pixels x0..x1, y0..y1 (inclusive).
void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Air at landscape pixels x0..x1, y0..y1 (inclusive): land blown away.
void Clear(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Whether the landscape pixel is land.
bool IsLand(int32_t x, int32_t y);

class Scene
{
public:
    // The shapes drawn, the masks built; the water at the map's bottom unless set.
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // The water's surface in landscape coordinates.
    static void SetWater(float landscapeY);

    HuxPtr<CollisionMasks> masks;

private:
    struct Resources;
    std::unique_ptr<Resources> m_resources;
};
} // namespace FixtureLand
