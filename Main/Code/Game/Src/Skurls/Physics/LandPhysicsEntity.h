// LandPhysicsEntity: the whole landscape as one body (group Land, the landscape mask), so the
// manager's queries find the land like any other object. Pinned at the landscape origin, where
// the mask's hot spot is the land's middle; collidable. Made by class id by the round's legacy
// set-up.
#pragma once

#include "Skurls/Physics/PhysicsEntity.h"

extern const CLSID CLSID_LandPhysicsEntity;

class LandPhysicsEntity : public PhysicsEntity
{
public:
    void Initialise() override;
    // The position is already in landscape coordinates.
    XVector2f GetLandscapePosition() override;
    void GetLandscapePositionXY(float* x, float* y) override;
    // Never moves.
    void GetVelocityXY(float* x, float* y) override;
    // The world's own bodies never drown: the ocean's middle lies on the drowning line whenever
    // the world has no floor depth, and a drowned ocean would leave its group for the round.
    bool IsUnderWater(float landscapeY) override;
    // Everything bounces off the land (and the water) at once.
    bool OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit LandPhysicsEntity(HuxClass* record = GetStaticClass());
    ~LandPhysicsEntity() override = default;
};
