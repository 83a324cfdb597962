// The shot tester's best-shot table: the sixteen best scored shots of a search and two side
// slots (the worthwhile shot that hurt friends most, the best poor one), and the choice of the
// shot to take at a rank the level allows, so weaker levels take worse shots.
#include <algorithm>
#include <cmath>

#include "Skurls/AI/AIDebug.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Vehicle/BaseVehicle.h"

namespace
{
constexpr uint32_t kEquip_Shotgun = 5;
constexpr uint32_t kEquip_LaserSightedShotgun = 44;
// A shot above this is worth taking; at or below it only the low-score slot keeps it.
constexpr float kWorthwhileScore = 5.0f;
// A worthwhile shot whose harm to friends is below this goes to the friendly-fire slot.
constexpr float kFriendlyFireTotal = -20.0f;
// The id a shot is marked with when the drawn rank found nothing to take.
constexpr uint32_t kNoShotId = 0xFFFFFFFFu;

bool IsEmpty(const AIShot& shot)
{
    return shot.equip == kEquip_Nothing;
}

// A level value that must be a number: one that is not finite reads 0.
float Finite(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// The launch node's vehicle in the movement search (-1 none or no search).
int32_t GetNodeVehicle(int32_t node)
{
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    const AIMoveNode* n = search != nullptr ? search->GetNode(node) : nullptr;
    return n != nullptr ? n->vehicle : -1;
}

// The level of the team whose turn it is.
uint32_t GetCurrentLevel()
{
    AIMan* service = AIMan::GetInstance();
    return service != nullptr ? service->GetCpuLevel() : 2u;
}

Skurl* GetShooter()
{
    AIMan* service = AIMan::GetInstance();
    return service != nullptr ? service->GetProcessor().GetCurrentSkurl() : nullptr;
}
} // namespace

void AIShotMan::ResetShots()
{
    for (AIShot& shot : m_shots)
        shot.Reset();
    m_shotCount = 0;
    m_worstShot = 0;
    m_bestShot = 0;
    m_friendlyFireShot.Reset();
    m_lowScoreShot.Reset();
    m_resetShot.Reset();
    // The last search's pick must not reach this one: its launch node and movement value would
    // steer the next turn's walk, and a failed draw would mark a shot of another search.
    m_chosenShot = -1;
    m_chosenEntry = -1;
    m_chosenCopy.Reset();
    for (uint32_t i = 0; i < kTableSize; ++i)
        m_sortIndex[i] = i;
}

void AIShotMan::RecountTable()
{
    m_bestShot = 0;
    bool have = !IsEmpty(m_shots[0]);
    for (uint32_t i = 1; i < kTableSize; ++i)
    {
        if (IsEmpty(m_shots[i]))
            continue;
        if (!have || m_shots[i].totalScore > m_shots[m_bestShot].totalScore)
            m_bestShot = i;
        have = true;
    }
    m_worstShot = 0;
    for (uint32_t i = 1; i < kTableSize; ++i)
        if (m_shots[i].totalScore < m_shots[m_worstShot].totalScore)
            m_worstShot = i;
    // Until the table is full the next shot takes the next free entry.
    if (m_shotCount < kTableSize)
        m_worstShot = m_shotCount;
}

bool AIShotMan::StoreShot(const AIShot& shot)
{
    const float s = shot.totalScore;
    // A score that is no number would make the table's order undefined.
    if (!std::isfinite(s))
        return false;
    if (shot.equip == kEquip_SkipGo)
    {
        AIShot& first = m_shots[0];
        if (!IsEmpty(first) && !(first.equip == kEquip_SkipGo && first.totalScore < s))
            return false;
        first = shot;
        // Shots filed after a skip stay counted when a better skip takes its place.
        m_shotCount = std::max(m_shotCount, 1u);
        RecountTable();
        return true;
    }
    if (s > kWorthwhileScore)
    {
        if (shot.friendlyHits > 0 && shot.terms.friendlySkurls < kFriendlyFireTotal)
        {
            if (shot.terms.friendlySkurls < m_friendlyFireShot.terms.friendlySkurls ||
                m_friendlyFireShot.totalScore == -1.0f)
            {
                m_friendlyFireShot = shot;
                return true;
            }
            return false;
        }
        const float worst = m_shots[m_worstShot].totalScore;
        if (s <= worst && worst != 0.0f)
            return false;
        m_shots[m_worstShot] = shot;
        m_shotCount = std::min(m_shotCount + 1, kTableSize);
        RecountTable();
        return true;
    }
    const bool shotgun = shot.equip == kEquip_Shotgun || shot.equip == kEquip_LaserSightedShotgun;
    const bool followUp = m_shotPhase == 1 || m_shotPhase == 2;
    if ((s > m_lowScoreShot.totalScore || IsEmpty(m_lowScoreShot)) && (s > 0.0f || (followUp && shotgun)))
    {
        m_lowScoreShot = shot;
        return true;
    }
    return false;
}

int32_t AIShotMan::ShotCmp(uint32_t a, uint32_t b) const
{
    const float difference = m_shots[b].totalScore - m_shots[a].totalScore;
    if (difference < 0.0f)
        return -1;
    if (difference > 0.0f)
        return 1;
    return 0;
}

void AIShotMan::PickShot(uint32_t weightSet)
{
    // Only a skip was found: a shot that hurts friends, or a poor one, beats skipping.
    if (m_shotCount < 2 && m_shots[0].equip == kEquip_SkipGo)
    {
        const AIShot* instead = !IsEmpty(m_friendlyFireShot) ? &m_friendlyFireShot
                                : !IsEmpty(m_lowScoreShot)   ? &m_lowScoreShot
                                                             : nullptr;
        if (instead != nullptr)
        {
            m_shots[0] = *instead;
            m_shotCount = 1;
            RecountTable();
            m_chosenShot = 0;
            m_chosenEntry = 0;
            m_chosenCopy = m_shots[0];
            return;
        }
    }
    if (weightSet == 1)
        m_chosenShot = int32_t(m_bestShot);
    else
    {
        // In a vehicle match, a creature in a vehicle that some entries fire from picks among those.
        int32_t vehicle = -1;
        const uint32_t type = MatchSpec::GetMatchType();
        Skurl* shooter = GetShooter();
        BaseVehicle* seat = shooter != nullptr && (type == 3 || type == 4) ? shooter->GetVehicle() : nullptr;
        if (seat != nullptr)
            for (uint32_t i = 0; i < m_shotCount; ++i)
                if (GetNodeVehicle(m_shots[i].launchNode) == seat->GetVehicleIndex())
                    vehicle = seat->GetVehicleIndex();
        uint32_t length = 0;
        for (uint32_t i = 0; i < m_shotCount; ++i)
            if (vehicle == -1 || GetNodeVehicle(m_shots[i].launchNode) == vehicle)
                m_sortIndex[length++] = i;
        std::stable_sort(m_sortIndex, m_sortIndex + length,
                         [this](uint32_t a, uint32_t b) { return ShotCmp(a, b) < 0; });
        const AIShotCharacter& c = GetCharacter(GetCurrentLevel());
        const float low = Finite(c.Get(kAIShotChar_MinShotScoreRange));
        const float high = Finite(c.Get(kAIShotChar_MaxShotScoreRange));
        AIInfluenceMap* map = AIInfluenceMap::GetInstance();
        const float r = map != nullptr ? map->RandomUnit() : 0.0f;
        const float x = low + r * (high - low);
        const float product = (1.0f - x) * float(int32_t(length) - 1);
        // Truncated toward zero; a negative product is the best rank, an empty list has none.
        const uint32_t rank = !(product > 0.0f) ? 0u : product >= float(kTableSize) ? kTableSize : uint32_t(product);
        if (rank >= length)
        {
            if (m_chosenEntry >= 0)
                m_shots[m_chosenEntry].id = kNoShotId;
            if (m_shotPhase == 2)
                m_chosenShot = -1;
            return;
        }
        m_chosenShot = int32_t(m_sortIndex[rank]);
    }
    m_chosenEntry = m_chosenShot;
    AIShot& chosen = m_shots[m_chosenEntry];
    TryCraftForShot(chosen);
    m_chosenCopy = chosen;
    AIDebug* debug = AIDebug::GetInstance();
    if (debug != nullptr && debug->IsEnabled())
    {
        debug->AddMarker(255, 255, 255, 255, chosen.launchPosition.x, chosen.launchPosition.y, 10.0f);
        debug->AddMarker(0, 0, 0, 255, chosen.targetPosition.x, chosen.targetPosition.y, 10.0f);
    }
}

int32_t AIShotMan::GetChosenShotNode() const
{
    if (m_shotPhase != 0 || m_chosenEntry < 0 || m_chosenCopy.movementValue == -1.0f)
        return -1;
    return m_chosenCopy.launchNode;
}

bool AIShotMan::IsEquipInTable(uint32_t equip) const
{
    for (const AIShot& shot : m_shots)
        if (shot.equip == equip)
            return true;
    return false;
}

float AIShotMan::GetAverageScore() const
{
    if (m_shotCount == 0)
        return 0.0f;
    float sum = 0.0f;
    for (uint32_t i = 0; i < m_shotCount; ++i)
        sum += m_shots[i].totalScore;
    return sum / float(m_shotCount);
}

bool AIShotMan::HasEnoughGoodShots() const
{
    const AIShotCharacter& c = GetCharacter(m_shots[0].cpuLevel);
    const uint32_t n = m_shotCount;
    if (c.Get(kAIShotChar_MinRequiredGoodShots) > float(n))
        return false;
    if (n == 0)
        return c.Get(kAIShotChar_MinRequiredGoodShotsAverage) < 0.0f;
    for (uint32_t i = 0; i < n; ++i)
        if (m_shots[i].totalScore < c.Get(kAIShotChar_MinRequiredGoodShotsMinScore))
            return false;
    return GetAverageScore() > c.Get(kAIShotChar_MinRequiredGoodShotsAverage);
}

bool AIShotMan::NoShotFound() const
{
    return m_shotCount == 0 && IsEmpty(m_friendlyFireShot) && IsEmpty(m_lowScoreShot);
}
