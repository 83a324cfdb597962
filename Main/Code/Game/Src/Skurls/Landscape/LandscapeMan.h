// LandscapeMan: the destructible land of a round and the answers about it that the game logic
// asks. The round logic makes it by class id and attaches it; while it exists it is published
// (Get). The collision masks' two answers are read from the world system at each call and need
// no manager: the world's bounds and the drowning line, the lower edge of the ocean. World
// coordinates (y up) unless an operation says otherwise.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "WorldSystem/SceneGraph/WS_WorldInfo.h"
#include "WorldSystem/WS_Rect.h"
#include "XMath/XVector.h"

class BaseEntity;

extern const CLSID CLSID_LandscapeMan;

// What the landscape search is asked to find room for; the defaults are the search's own.
struct PlacementRequest
{
    int32_t id = -1;
    BaseEntity* entity = nullptr;
    float scale[2] = {1.0f, 1.0f};
    uint8_t reserved[8] = {};
    uint8_t flag = 1;
    float step = 0.5f;
    uint32_t collisionWord = 0;
    float clearance[2] = {-1.0f, -1.0f};
    float extra = -1.0f;
    uint32_t tries = 100;
    uint32_t options = 0;
    float radius = 150.0f;
};

// The rectangles the search is held to (world coordinates): a fort side's spawn area.
struct PlacementArea
{
    const WS_WorldInfo::FortSpawnRect* rects;
    uint32_t count;
};

class LandscapeMan : public BaseManager, public PublishedInstance<LandscapeMan>
{
public:
    // The round's landscape manager, or null.
    static LandscapeMan* Get() { return GetInstance(); }

    // The world's bounds rectangle (left, top, right, bottom; top the largest y).
    static WS_Rect GetWorldBounds();
    // The world's bottom minus the floor depth; negated (landscape orientation, y down) when
    // landscape is set. A body at or below it is under water.
    static float GetDrowningLine(bool landscape);

    // The round's world bounds as four values: left, top, right, bottom, as the world system
    // keeps them; the fourth is where the round's water starts.
    virtual void GetWorldBounds(float (&bounds)[4]);
    // Whether a ray from (x, y) along (dx, dy) meets land within its length (world
    // coordinates); the land's own collision answers once the physics issues build it, none
    // here.
    virtual bool RayCast(float x, float y, float dx, float dy);
    // Whether the level is a cavern (closed above); none is until the landscape is built.
    virtual bool IsCavern() const;
    // A free position (world coordinates) for the request's entity, within the area when one is
    // given; false once the request's tries are used up. The search comes with the land's own
    // code: until then none is found.
    virtual bool FindPlacement(const PlacementRequest& request, XVector2f* position, uint8_t* result,
                               const char* tag, const PlacementArea* area);
    // The y of the land's surface found from the point (landscape coordinates, y down), upwards
    // from inside land and downwards from the air, within range (10000 when not positive); the
    // world's bottom when nothing is found, as here until the land exists.
    virtual float GetGroundHeight(const XVector2f& point, float range);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit LandscapeMan(HuxClass* record = GetStaticClass());
    ~LandscapeMan() override = default;
};
