// What the candidate generators of the placed, gadget and move families share: the computer
// player's random draws, the creatures they look at, a world's own draws for anything that may
// roll the simulation's generator, and the definition values they read. Main thread only: the
// generators run as a job starts, between job runs.
#pragma once

#include <cstdint>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "XApp/LogicalRandom.h"
#include "XMath/XVector.h"

namespace AIShotGen
{
inline uint32_t RandomInt()
{
    AIInfluenceMap* map = AIInfluenceMap::GetInstance();
    return map != nullptr ? map->RandomInt() : 0u;
}

inline float RandomUnit()
{
    AIInfluenceMap* map = AIInfluenceMap::GetInstance();
    return map != nullptr ? map->RandomUnit() : 0.0f;
}

// The influence channel at a point, 0 without a map.
inline uint8_t Channel(const XVector2f& at, uint32_t channel)
{
    const AIInfluenceMap* map = AIInfluenceMap::GetInstance();
    return map != nullptr ? map->GetChannelAt(at, channel) : uint8_t(0);
}

// The match's creature whose turn it is.
inline Skurl* CurrentCreature()
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    return skurls != nullptr ? skurls->GetCurrentCreature() : nullptr;
}

// The match's creature of the index, or null.
inline Skurl* MatchCreature(int32_t index)
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    return skurls != nullptr && index >= 0 ? dynamic_cast<Skurl*>(skurls->GetSkurl(uint32_t(index))) : nullptr;
}

inline bool AreEnemies(Skurl* a, Skurl* b)
{
    AIMan* service = AIMan::GetInstance();
    return service != nullptr && a != nullptr && b != nullptr && service->AreEnemies(a, b);
}

inline const AIMoveNode* Node(int32_t node)
{
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    return search != nullptr ? search->GetNode(node) : nullptr;
}

inline uint32_t NodeCount()
{
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    return search != nullptr ? search->GetNodeCount() : 0u;
}

// A value of the equipment's definition that may be absent (the fallback then), read quietly.
inline float DefinitionValue(uint32_t equip, const char* quietKey, float fallback)
{
    float value = fallback;
    const HuxScript::Datum* definition = GetEquipDatum(equip);
    if (definition == nullptr || FAILED(HuxScript::ToNumber(definition, quietKey, &value)))
        return fallback;
    return value;
}

// Whatever the scope's code sets off in the world draws from that world's generator: the
// match's stays as its snapshot has it.
class WorldDraws
{
public:
    explicit WorldDraws(int32_t world) : m_scope(WorldState(world)) {}

private:
    static LogicalRandomState* WorldState(int32_t world)
    {
        AISimulationState* state = AISimulationManager::FindWorld(world);
        LogicalRandomState* own = state != nullptr ? state->GetRandom() : nullptr;
        return own != nullptr ? own : LogicalRandom::GetThreadState();
    }
    LogicalRandomThreadScope m_scope;
};
} // namespace AIShotGen
