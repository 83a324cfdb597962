// AIWeaponTuning: how keen the computer player is on each equipment and how much effort its
// shot tester spends on one, read from "scripts:/Scripts/AI/WeaponPriorityWeights.txt" and
// "scripts:/Scripts/AI/WeaponTestSettings.txt"; and the turn's equipment candidates, drawn in
// weighted random order from the influence map's generator. Embedded in the turn processor and
// published while it exists. Main thread only.
#pragma once

#include <cstdint>

#include "Skurls/Equip/EquipTable.h"

namespace HuxScript
{
class Datum;
}

class AIWeaponTuning
{
public:
    static constexpr uint32_t kWeightSets = 2;
    // A weight from the files is held inside this, a test count or update count inside
    // 0..kMaxTestValue: the sums and conversions below stay defined whatever a file holds.
    static constexpr float kMaxWeight = 1.0e6f;
    static constexpr float kMaxTestValue = 10000.0f;

    struct Candidate
    {
        uint32_t equipment;
        int32_t weight;
    };

    AIWeaponTuning();
    ~AIWeaponTuning();
    AIWeaponTuning(const AIWeaponTuning&) = delete;
    AIWeaponTuning& operator=(const AIWeaponTuning&) = delete;

    static AIWeaponTuning* GetInstance();

    // Publishes this one, empties the candidates and reads both files (a file that cannot be
    // opened leaves its values at their missing-key defaults).
    void Load();
    // The same from trees already loaded (either may be null).
    void LoadFrom(const HuxScript::Datum* weights, const HuxScript::Datum* settings);

    // The candidates of the current team, each a row the game can fire; the fill fraction
    // (count / 78).
    float BuildCandidates();
    // Whether the game can fire the row at all: a gadget serves it and its definition lets that
    // gadget deploy ("Gadget.DeploymentLimit" above 0; a row without a gadget section of its own
    // takes 0 from the defaults, and a row without a definition cannot be set up).
    static bool CanFire(uint32_t equipment);
    // Takes one candidate out of the list; true when none is left.
    bool DrawCandidate(uint32_t* equipment);
    bool IsEquipAllowed(uint32_t equipment) const;
    void ForbidEquip(uint32_t equipment);
    uint32_t GetTestsPerWeapon(uint32_t equipment);
    int32_t GetSimUpdatesPerWeapon(uint32_t equipment);
    // How much to spare an equipment with ammo rounds left (255 = unlimited): 0 above 2
    // rounds; danger is the flood risk at the creature's height.
    float GetSaveAmmoFactor(uint32_t ammo, float danger, float ownHealth, float enemyHealth) const;

    float GetWeight(uint32_t set, uint32_t equipment) const;
    uint32_t GetCandidateCount() const { return m_count; }
    const Candidate& GetCandidate(uint32_t index) const { return m_candidates[index < kEquipCount ? index : 0]; }
    float GetFillFraction() const { return m_fill; }
    // Appends a candidate (tests and callers that build a list of their own).
    void AddCandidate(uint32_t equipment, int32_t weight);
    void ClearCandidates();

private:
    void ReadWeights(const HuxScript::Datum* weights);
    void ReadSettings(const HuxScript::Datum* settings);

    float m_weights[kWeightSets][kEquipCount] = {};
    float m_tests[kEquipCount] = {};
    bool m_testsPresent[kEquipCount] = {};
    bool m_testsReported[kEquipCount] = {};
    float m_updates[kEquipCount] = {};
    bool m_updatesPresent[kEquipCount] = {};
    bool m_updatesReported[kEquipCount] = {};
    Candidate m_candidates[kEquipCount] = {};
    uint32_t m_count = 0;
    float m_fill = 1.0f;
};
