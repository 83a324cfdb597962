// OceanPhysicsEntity: the water as one body (group OceanCollidable, the ocean mask). Its position
// is asked afresh each time: half-way between the water surface and the drowning line, so it
// follows the rising water.
#pragma once

#include "Skurls/Physics/LandPhysicsEntity.h"

extern const CLSID CLSID_OceanPhysicsEntity;

class OceanPhysicsEntity : public LandPhysicsEntity
{
public:
    void Initialise() override;
    // (0, middle of the water); (0, 0) while no turn statistics exist.
    XVector2f GetPosition() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit OceanPhysicsEntity(HuxClass* record = GetStaticClass());
    ~OceanPhysicsEntity() override = default;
};
