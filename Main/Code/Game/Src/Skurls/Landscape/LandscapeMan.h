// LandscapeMan: the destructible land of a round and every answer the game logic asks of it:
// solid points, distances along rays, the ground below a point, the drowning line, whether the
// level is a closed cavern and, above all, where a new thing may be put down (FindPlacement).
// It owns no land: pixels are the world system's collision map, or the land's collision mask
// for the landscape-coordinate walks. The round logic makes it by class id and attaches it;
// while it exists it is published (Get). World coordinates (y up) unless an operation says
// otherwise. Main logic thread only: the search draws from the logic random generator.
#pragma once

#include <cstdint>

#include "Skurls/Landscape/PlacementRequest.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "WorldSystem/WS_Rect.h"
#include "XMath/XVector.h"

class WS_System;

extern const CLSID CLSID_LandscapeMan;

class LandscapeMan : public BaseManager, public PublishedInstance<LandscapeMan>
{
public:
    // What a ray with a length that is not positive is cast with.
    static constexpr float kDefaultRayLength = 10000.0f;

    // The 12 bytes snapshots carry.
    struct Block
    {
        uint32_t reserved[2];
        uint8_t cavern;
        uint8_t pad[3];
    };

    // The round's landscape manager, or null.
    static LandscapeMan* Get() { return GetInstance(); }

    // The world's bounds rectangle (left, top, right, bottom; top the largest y).
    static WS_Rect GetWorldBounds();
    // The world's bottom minus the floor depth; negated (landscape orientation, y down) when
    // landscape is set. A body at or below it is under water.
    static float GetDrowningLine(bool landscape);

    // Takes the world, copies the match's land switch to it, and decides the cavern.
    void Initialise() override;
    // Called by the round logic right after it attached the manager; nothing to do.
    void OnAttached() {}
    int32_t GetRunState() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // The bounds as four values: left, top, right, bottom.
    virtual void GetWorldBounds(float (&bounds)[4]);
    // Whether the level is a cavern (closed above), as Initialise decided.
    virtual bool IsCavern() const;

    // The map pixel at the point, coordinates truncated toward zero.
    bool IsPointInLand(const XVector2f& point) const;
    // Distance from the origin to the first solid pixel along direction x length (10000 when
    // the length is not positive); -1 when none is met.
    float DistanceToLand(const XVector2f& origin, const XVector2f& direction, float length) const;
    // The same to the first free pixel.
    float DistanceToFree(const XVector2f& origin, const XVector2f& direction, float length) const;
    // Whether land lies between start and end; when it does, end is moved onto it.
    virtual bool RayCast(const XVector2f& start, XVector2f* end);
    // The same from (x, y) along (dx, dy).
    bool RayCast(float x, float y, float dx, float dy)
    {
        XVector2f end{x + dx, y + dy};
        return RayCast({x, y}, &end);
    }
    // The surface found from the point within range (10000 when not positive): up through
    // land, down through air; the world's bottom when the ray meets nothing.
    virtual float GetGroundHeight(const XVector2f& point, float range);
    // The free height above the ground below the point, up to length; -1 when the ground is
    // under water, when nothing is above within length, or for a length that is not positive.
    float GetHeadroom(const XVector2f& point, float length) const;
    // The land passed walking up from the point for length (to the world's top when negative);
    // topY is left just above the last solid run passed (the point's y when none).
    float GetLandThicknessAbove(const XVector2f& point, float* topY, float length) const;

    // Landscape coordinates (y down), through the land's collision mask.
    // The mask's pixel at whole coordinates.
    bool IsLandAt(int32_t x, int32_t y) const;
    // The first land point of (x0, y0) + k (dx, dy), k = 0 .. count: its index, its whole
    // coordinates in the non-null outputs; -1 when none, or for a negative count.
    int32_t StepToLand(int32_t count, int32_t* x, int32_t* y, float x0, float y0, float dx, float dy) const;
    // The distance from start to the first land pixel met stepping by step, points outside the
    // world skipped; -1 once the squared distance passes maximum. A step that does not move
    // the point tests the start alone.
    float TraceLand(const XVector2f& start, const XVector2f& step, float maximumSquared) const;

    // Explosions, vehicles and crates report their marks; the land keeps none.
    void AddExplosionMark() {}

    // A place for the request (world coordinates); open-above tells whether nothing overhangs
    // it. Zones may be null or empty; the tag names the caller. False when no physics manager
    // exists or every pass fails; then neither output is written.
    virtual bool FindPlacement(PlacementRequest& request, XVector2f* position, uint8_t* openAbove, const char* tag,
                               const PlacementArea* zones);
    // Walks a w x h box (no entity) to where its rows change from blocked to free or back;
    // false when it leaves the world first. The position ends 2 above the change.
    bool SettleBox(XVector2f* position, const float (&size)[2], bool centred, float anchor) const;

    const Block& GetBlock() const { return m_block; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit LandscapeMan(HuxClass* record = GetStaticClass());
    ~LandscapeMan() override = default;

private:
    // The world's rays from the top edge, unless the world file decided.
    void DecideCavern();
    // Whether any of the h rows (horizontal segments of width w from x - w/2) starting at
    // bottomRow meets land.
    bool RowsBlocked(float x, float bottomRow, float w, int32_t rows) const;

    WS_System* m_world = nullptr;
    Block m_block = {};
};
