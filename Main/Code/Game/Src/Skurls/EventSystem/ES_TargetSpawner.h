// ES_TargetSpawner: the "Spawn Target" script function. It places a target at its position,
// set on the ground or dropped in by parachute when asked, through the payload manager and maps
// its spawned-entity id to it; when none could be placed nothing is mapped and the run fails.
#pragma once

#include "WorldSystem/Events/ES_SpawnerFunction.h"
#include "XMath/XVector.h"

class ES_TargetSpawner : public ES_SpawnerFunction
{
public:
    ES_TargetSpawner();
    void* Spawn() override;

    static ES_BaseFunction* Make() { return new ES_TargetSpawner; }

private:
    XVector2f m_position = {0.0f, 0.0f};
    bool m_placeOnGround = false;
    bool m_parachuteIn = false;
};
