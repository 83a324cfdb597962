/*
 * Reads the weight and test-effort tables from script data and turns them into a list of equipment
 * to try for the current team. A load must come first, as it fills the tables and publishes the
 * object. BuildCandidates then keeps what the team has and can fire, lowering positive weights
 * when ammunition is worth saving. DrawCandidate removes entries one at a time, negative weights
 * first and the rest by weighted chance. ForbidEquip sets a weight to zero in place, which both
 * the draw and IsEquipAllowed treat as excluded.
 */
#include "Skurls/AI/AIWeaponTuning.h"

#include <atomic>
#include <cmath>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveScoring.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "XBase/XString.h"

namespace
{
constexpr const char* kWeightsPath = "scripts:/Scripts/AI/WeaponPriorityWeights.txt";
constexpr const char* kSettingsPath = "scripts:/Scripts/AI/WeaponTestSettings.txt";
constexpr uint32_t kTeams = 4;

// Holds the object loaded last; a load on another object replaces it.
std::atomic<AIWeaponTuning*> s_instance{nullptr};

// The number the datum holds; false when it is missing or not a number.
bool ReadNumber(const HuxScript::Datum* parent, const char* key, float* out)
{
    const HuxScript::Datum* datum = parent != nullptr ? parent->Find(key) : nullptr;
    float value = 0.0f;
    // On failure the output keeps the caller's value. A negative result from ToNumber is a failure
    // code.
    if (datum == nullptr || HuxScript::ToNumber(datum, &value) < 0)
        return false;
    *out = value;
    return true;
}

float Clamp(float value, float lo, float hi)
{
    // Comparisons with NaN are false, so without this test NaN would pass through both limits and
    // reach the integer conversions, where it has no defined result.
    if (std::isnan(value))
        return 0.0f;
    return value < lo ? lo : (value > hi ? hi : value);
}

float CurrentFloodRisk()
{
    const SkurlTracker* tracker = SkurlTracker::Get();
    // Without a tracker the risk is 0, which leaves the ammunition saving at full strength.
    return tracker != nullptr ? AIMoveScoring::GetFloodRisk(tracker->GetCurrentPosition().y) : 0.0f;
}
} // namespace

AIWeaponTuning::AIWeaponTuning()
{
    for (float& updates : m_updates)
        updates = -1.0f;
}

AIWeaponTuning::~AIWeaponTuning()
{
    AIWeaponTuning* self = this;
    // Withdraws the pointer only if it still names this object, so destroying an older one does
    // not unpublish its successor. The exchange may overwrite its expected value, hence the local
    // copy.
    s_instance.compare_exchange_strong(self, nullptr);
}

AIWeaponTuning* AIWeaponTuning::GetInstance()
{
    return s_instance.load();
}

void AIWeaponTuning::Load()
{
    s_instance.store(this);
    m_count = 0;
    m_fill = 1.0f;
    // Each file is read with the datum system held open for it alone.
    HuxScript::InitialiseDatums();
    {
        // The inner scope lets go of the tree before the datum system is shut down below.
        HuxPtr<HuxScript::Datum> weights = HuxScript::Datum::Load(kWeightsPath);
        ReadWeights(weights.Get());
    }
    HuxScript::ShutdownDatums();
    HuxScript::InitialiseDatums();
    {
        HuxPtr<HuxScript::Datum> settings = HuxScript::Datum::Load(kSettingsPath);
        ReadSettings(settings.Get());
    }
    HuxScript::ShutdownDatums();
}

void AIWeaponTuning::LoadFrom(const HuxScript::Datum* weights, const HuxScript::Datum* settings)
{
    s_instance.store(this);
    m_count = 0;
    m_fill = 1.0f;
    ReadWeights(weights);
    ReadSettings(settings);
}

void AIWeaponTuning::ReadWeights(const HuxScript::Datum* weights)
{
    // Weight sets are matched by position: the file's first child is set 0, the second set 1. A
    // missing section or key gives weight 0, which keeps that equipment out of the candidates.
    for (uint32_t set = 0; set < kWeightSets; ++set)
    {
        const HuxScript::Datum* section =
            weights != nullptr && set < weights->GetChildCount() ? weights->GetChild(set) : nullptr;
        for (uint32_t e = 0; e < kEquipCount; ++e)
        {
            XString key;
            key.Format("%sWeight", GetEquipName(e));
            float value = 0.0f;
            m_weights[set][e] = ReadNumber(section, static_cast<const char*>(key), &value) ? Clamp(value, -kMaxWeight, kMaxWeight) : 0.0f;
        }
    }
}

void AIWeaponTuning::ReadSettings(const HuxScript::Datum* settings)
{
    const HuxScript::Datum* tests = settings != nullptr ? settings->Find("NumberOfTestsPerWeapon") : nullptr;
    const HuxScript::Datum* updates = settings != nullptr ? settings->Find("NumberOfSimUpdatesPerWeapon") : nullptr;
    for (uint32_t e = 0; e < kEquipCount; ++e)
    {
        float value = 0.0f;
        m_testsPresent[e] = ReadNumber(tests, GetEquipName(e), &value);
        m_tests[e] = m_testsPresent[e] ? Clamp(value, 0.0f, kMaxTestValue) : 0.0f;
        // Clearing the reported flags lets a value still missing after a reload be traced once
        // more.
        m_testsReported[e] = false;
        value = 0.0f;
        m_updatesPresent[e] = ReadNumber(updates, GetEquipName(e), &value);
        // -1 stays: it means the equipment's own length of simulation.
        m_updates[e] = !m_updatesPresent[e] ? -1.0f : (value == -1.0f ? -1.0f : Clamp(value, 0.0f, kMaxTestValue));
        m_updatesReported[e] = false;
    }
}

float AIWeaponTuning::GetWeight(uint32_t set, uint32_t equipment) const
{
    return set < kWeightSets && equipment < kEquipCount ? m_weights[set][equipment] : 0.0f;
}

void AIWeaponTuning::ClearCandidates()
{
    m_count = 0;
}

void AIWeaponTuning::AddCandidate(uint32_t equipment, int32_t weight)
{
    // An entry beyond the list's capacity is dropped. Duplicates are not checked for.
    if (m_count < kEquipCount)
        m_candidates[m_count++] = {equipment, weight};
    m_fill = float(m_count) / float(kEquipCount);
}

// Returns the share of a weight to hold back. With 1 round left, danger 0.25, own health 150 of a
// starting 200 and enemy health 100, it goes 0.8 * 0.75 = 0.6, then * 0.75 = 0.45, then * 100 /
// 150 = 0.3.
float AIWeaponTuning::GetSaveAmmoFactor(uint32_t ammo, float danger, float ownHealth, float enemyHealth) const
{
    if (ammo > 2)
        return 0.0f;
    float f = (5.0f - float(ammo)) / 5.0f * (1.0f - danger);
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    float h = 1.0f;
    if (round != nullptr && team >= 0 && uint32_t(team) < kTeams)
    {
        const uint32_t start = MatchSpec::GetTeamTotalHealth(uint32_t(team));
        // A team that started with no health at all counts as whole.
        if (start > 0)
            h = float(round->GetTeamHealth(uint32_t(team))) / float(start);
    }
    // A weakened team saves less. Health above the starting total does not raise the factor.
    if (h < 1.0f)
        f *= h;
    // The further the team is ahead, the less it saves. Own health is above enemy health here, so
    // with totals that are not negative the division cannot be by zero.
    if (ownHealth > enemyHealth)
        f = f * enemyHealth / ownHealth;
    return f;
}

bool AIWeaponTuning::CanFire(uint32_t equipment)
{
    if (!IsValidEquip(equipment) || GetEquipGadgetKind(equipment) == 0)
        return false;
    const HuxScript::Datum* definition = GetEquipDatum(equipment);
    uint32_t limit = 0;
    return definition != nullptr && SUCCEEDED(HuxScript::ToNumber(definition, "?Gadget.DeploymentLimit", &limit)) &&
           limit > 0;
}

// Rebuilds the list from nothing. Without a valid current team, round statistics or team logic it
// stays empty and the fill fraction is 0.
float AIWeaponTuning::BuildCandidates()
{
    m_count = 0;
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    const TeamLogic* teams = TeamLogic::Get();
    if (team >= 0 && uint32_t(team) < kTeams && round != nullptr && teams != nullptr)
    {
        const float own = float(round->GetTeamHealth(uint32_t(team)));
        float enemies = 0.0f;
        const uint32_t count = MatchSpec::GetNumTeams() < kTeams ? MatchSpec::GetNumTeams() : kTeams;
        for (uint32_t other = 0; other < count; ++other)
            if (other != uint32_t(team))
                enemies += float(round->GetTeamHealth(other));
        const float danger = CurrentFloodRisk();
        const AIMan* ai = AIMan::GetInstance();
        const uint32_t set = ai != nullptr ? ai->GetWeightSet() : 0;
        for (uint32_t e = 0; e < kEquipCount; ++e)
        {
            if (!teams->IsEquipAvailable(uint32_t(team), e, true) || !CanFire(e))
                continue;
            const float f = GetSaveAmmoFactor(teams->GetAmmo(uint32_t(team), e), danger, own, enemies);
            // The conversion drops the fraction, so a weight between -1 and 1 becomes 0 and the
            // equipment is left out.
            int32_t w = int32_t(GetWeight(set, e));
            // Only positive weights are reduced: 55 with a saving factor of 0.3 gives 38.5, stored
            // as 38. Negative ones mark equipment to be drawn first and keep their value. Each row
            // adds at most one entry, so the list cannot overflow.
            if (w > 0)
                w = int32_t((1.0f - f) * float(w));
            if (w != 0)
                m_candidates[m_count++] = {e, w};
        }
    }
    m_fill = float(m_count) / float(kEquipCount);
    return m_fill;
}

// The result is true when nothing could be drawn, and *equipment is then left untouched; false
// means an equipment was delivered.
bool AIWeaponTuning::DrawCandidate(uint32_t* equipment)
{
    if (m_count == 0)
        return true;
    // An index equal to m_count stands for "none chosen yet". The first negative weight in list
    // order wins without a random number being used.
    uint32_t taken = m_count;
    for (uint32_t i = 0; i < m_count && taken == m_count; ++i)
        if (m_candidates[i].weight < 0)
            taken = i;
    if (taken == m_count)
    {
        int64_t sum = 0;
        for (uint32_t i = 0; i < m_count; ++i)
            sum += m_candidates[i].weight;
        // No negative weights remain at this point, so a sum of 0 means that all entries left are
        // forbidden ones.
        if (sum <= 0)
            return true;
        AIInfluenceMap* map = AIInfluenceMap::GetInstance();
        // Falls in 0 to sum - 1. With weights 3, 0 and 5, values 0 to 2 take the first entry and 3
        // to 7 the third; an entry of weight 0 cannot be hit. Without a map the value is 0, which
        // takes the first positive weight.
        const int64_t r = int64_t(map != nullptr ? map->RandomInt() : 0u) % sum;
        int64_t running = 0;
        for (uint32_t i = 0; i < m_count; ++i)
        {
            running += m_candidates[i].weight;
            if (running > r)
            {
                taken = i;
                break;
            }
        }
    }
    if (taken == m_count)
        return true;
    *equipment = m_candidates[taken].equipment;
    // The last entry fills the gap, so the order of the list changes. m_fill is not updated and
    // goes on telling how full the list was before the draws.
    m_candidates[taken] = m_candidates[m_count - 1];
    --m_count;
    return false;
}

bool AIWeaponTuning::IsEquipAllowed(uint32_t equipment) const
{
    if (!IsValidEquip(equipment))
        return false;
    // A valid debug weapon overrides the list: it alone is allowed, even if it is no candidate or
    // has been forbidden.
    const uint32_t debug = GameVars::GetDebugWeapon();
    if (IsValidEquip(debug))
        return equipment == debug;
    // The first matching entry decides. Drawing removes an entry, so a drawn equipment is no
    // longer allowed unless the list holds it twice.
    for (uint32_t i = 0; i < m_count; ++i)
        if (m_candidates[i].equipment == equipment)
            return m_candidates[i].weight != 0;
    return false;
}

// The entry stays in the list and still counts towards its size. The ban lasts until the list is
// rebuilt or cleared.
void AIWeaponTuning::ForbidEquip(uint32_t equipment)
{
    for (uint32_t i = 0; i < m_count; ++i)
        if (m_candidates[i].equipment == equipment)
            m_candidates[i].weight = 0;
}

// A missing value gives 0 tests and is traced only once per load, which is why the method is not
// const.
uint32_t AIWeaponTuning::GetTestsPerWeapon(uint32_t equipment)
{
    if (equipment >= kEquipCount)
        return 0;
    if (!m_testsPresent[equipment])
    {
        if (!m_testsReported[equipment])
        {
            m_testsReported[equipment] = true;
            AIMan::Trace("MISSING value for equip %s[%d] in WeaponTestSettings.NumberOfTestsPerWeapon. Please add it!",
                         GetEquipName(equipment), int(equipment));
        }
        return 0;
    }
    // Held within 0 to kMaxTestValue on reading, so the conversion is defined; a fraction is cut
    // off, 2.7 giving 2.
    return uint32_t(m_tests[equipment]);
}

// Returns -1 for a missing value as well as for a -1 from the file, but only the missing one is
// traced.
int32_t AIWeaponTuning::GetSimUpdatesPerWeapon(uint32_t equipment)
{
    if (equipment >= kEquipCount)
        return -1;
    if (!m_updatesPresent[equipment])
    {
        if (!m_updatesReported[equipment])
        {
            m_updatesReported[equipment] = true;
            AIMan::Trace(
                "MISSING value for equip %s[%d] in WeaponTestSettings.NumberOfSimUpdatesPerWeapon. Please add it!",
                GetEquipName(equipment), int(equipment));
        }
        return -1;
    }
    return int32_t(m_updates[equipment]);
}
