// ES_CrateSpawnerFunction: the "Spawn Crate" script function. It asks the crate manager for a
// crate of its type and first content at its position, adds up to three more contents, and maps
// its spawned-entity id to the crate, or to nothing when no crate could be dropped (the run then
// fails and the sequence tries again at the event's next trigger).
#pragma once

#include "WorldSystem/Events/ES_SpawnerFunction.h"
#include "XMath/XVector.h"

class ES_CrateSpawnerFunction : public ES_SpawnerFunction
{
public:
    ES_CrateSpawnerFunction();
    void* Spawn() override;

    static ES_BaseFunction* Make() { return new ES_CrateSpawnerFunction; }

private:
    int32_t m_crateType = 0;
    XVector2f m_position = {0.0f, 0.0f};
    bool m_placeOnGround = false;
    bool m_isVital = false;
    bool m_silentSpawn = false;
    bool m_parachute = true;
    bool m_indestructible = false;
    bool m_overrideParachuteSpawn = false;
    float m_parachuteDist = 500.0f;
    int32_t m_contents[4] = {-1, -1, -1, -1};
    uint32_t m_customAmmo[4] = {0, 0, 0, 0};
    bool m_isAllianceCrate = false;
    uint32_t m_alliance = 0;
};
