// LandscapeMan: the destructible land of a round and the answers about it that the game logic
// asks. The round logic makes it by class id and attaches it; while it exists it is published
// (Get). The collision masks' two answers are read from the world system at each call and need
// no manager: the world's bounds and the drowning line, the lower edge of the ocean. World
// coordinates (y up) unless an operation says otherwise.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "WorldSystem/WS_Rect.h"

extern const CLSID CLSID_LandscapeMan;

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

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit LandscapeMan(HuxClass* record = GetStaticClass());
    ~LandscapeMan() override = default;
};
