// ES_BarrelSpawner: the "Spawn Barrel" script function. It places an oil barrel at its position
// through the payload manager and maps its spawned-entity id to it; when none could be placed
// nothing is mapped and the run fails, so the sequence tries again at the next trigger.
#pragma once

#include "WorldSystem/Events/ES_SpawnerFunction.h"
#include "XMath/XVector.h"

class ES_BarrelSpawner : public ES_SpawnerFunction
{
public:
    ES_BarrelSpawner();
    void* Spawn() override;

    static ES_BaseFunction* Make() { return new ES_BarrelSpawner; }

private:
    XVector2f m_position = {0.0f, 0.0f};
};
