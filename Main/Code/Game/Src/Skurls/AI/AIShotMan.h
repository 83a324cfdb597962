// AIShotMan: the computer player's judge of tried shots. Here so far: it hears of each explosion
// in a simulation world, which the shot's scoring will read, and keeps the turn's shot phase;
// its table of best shots and its crafting are empty. While it exists it is published, and the
// turn processor reaches it through the publication.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

class DestructibleEntity;
class ExplosionDesc;

extern const CLSID CLSID_AIShotMan;

class AIShotMan : public BaseManager, public PublishedInstance<AIShotMan>
{
public:
    // Nothing yet.
    virtual void OnSimulatedExplosion(const ExplosionDesc& description);
    // A body of a simulation world reached by one of its explosions; nothing yet.
    virtual void OnSimulatedExplosionHit(const ExplosionDesc& description, DestructibleEntity* entity);
    // A payload of the equipment was spawned in the simulation world; nothing yet.
    virtual void OnPayloadSpawned(int32_t world, uint32_t equip) { (void)world, (void)equip; }

    // The shot phase: 0 the turn's first shot, 1 and 2 follow-up shots, 3 the retreat.
    void SetShotPhase(uint32_t phase) { m_shotPhase = phase; }
    uint32_t GetShotPhase() const { return m_shotPhase; }
    // The best-shot table emptied (it holds nothing yet).
    virtual void ResetShots() {}
    // Whether the equipment has a shot in the table.
    virtual bool IsEquipInTable(uint32_t equip) const { (void)equip; return false; }
    // The level's turn time left below which searching and testing stop.
    virtual float GetTimeOutSecsLeft() const { return 0.0f; }
    // The computer player's crafting for the team, and its crafting tokens given back.
    virtual void PerformCrafting(int32_t team) { (void)team; }
    virtual void ResetCrafting() {}
    // The values melee tests pick their candidates from (none until the tester fills them).
    void SetMeleeCandidateValues(std::vector<float> values) { m_meleeValues = std::move(values); }
    const std::vector<float>& GetMeleeCandidateValues() const { return m_meleeValues; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AIShotMan(HuxClass* record = GetStaticClass());
    ~AIShotMan() override = default;

private:
    uint32_t m_shotPhase = 0;
    std::vector<float> m_meleeValues;
};
