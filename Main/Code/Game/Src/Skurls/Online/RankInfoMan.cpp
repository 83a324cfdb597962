/*
 * Answers rank lookups over the tier and bracket tables that SetTables supplies. An id carries a
 * tier's table index, and GetTier checks its type and range before turning it back into an entry;
 * that pointer leads into the table and must not be kept across SetTables. GetTierIdForRating and
 * GetNextTierId scan the tiers, and the remaining tier and progress lookups build on those two.
 */
#include "Skurls/Online/RankInfoMan.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_RankInfoMan = {
    0x6526DFFA, 0x8A5F, 0x467D, {0x81, 0x87, 0x8C, 0x0D, 0x1D, 0xF8, 0xD9, 0xE7}};

HUX_GAME_CLASS_RECORD(RankInfoMan, XServiceClass, Service)

RankInfoMan::RankInfoMan() : PublishedService(GetStaticClass()) {}

XID RankInfoMan::GetTierIdByName(const char* name) const
{
    // A null name ends the loop before its first pass. The 0xFFFF bound is there because the id
    // takes a 16-bit index: 0x10001 would be cut to 1 and name another tier.
    for (size_t i = 1; name != nullptr && i < m_tiers.size() && i <= 0xFFFFu; ++i)
    {
        // Index 0 or one past the bracket table means the tier has no usable bracket, and it is
        // skipped before the name is read.
        const XID bracket = m_tiers[i].bracket;
        if (bracket.GetIndex() != 0 && bracket.GetIndex() < m_brackets.size() &&
            std::strcmp(m_brackets[bracket.GetIndex()].name, name) == 0)
            return XID(g_XIDTypeNumbers.GAME_RANKING, static_cast<uint16_t>(i));
    }
    return XID();
}

int32_t RankInfoMan::CompareTiers(XID a, XID b) const
{
    const auto isTier = [this](XID id)
    { return id.GetType() == g_XIDTypeNumbers.GAME_RANKING && id.GetIndex() != 0 && id.GetIndex() < m_tiers.size(); };
    // Tested before b, so two ids that both name no tier give INT32_MIN, not 0.
    if (!isTier(a))
        return INT32_MIN;
    if (!isTier(b))
        return INT32_MAX;
    // Thresholds far apart keep their sign rather than wrap.
    const int64_t difference =
        static_cast<int64_t>(m_tiers[a.GetIndex()].threshold) - static_cast<int64_t>(m_tiers[b.GetIndex()].threshold);
    // The lower bound stops one short of INT32_MIN, which is kept for an a that names no tier.
    // Thresholds 0 and 3000000000 differ by -3000000000 and give -2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(difference, INT32_MIN + 1, INT32_MAX));
}

XID RankInfoMan::GetTierIdForRating(uint32_t rating) const
{
    // Entry 0 is never named: index 0 means no tier. The tables need not be in threshold
    // order: the highest threshold reached wins, the later of equal ones.
    uint16_t found = 0;
    // With thresholds 100, 300 and 300 at entries 1 to 3, a rating of 350 finds entry 3, 299 finds
    // entry 1 and 50 finds none.
    for (size_t i = 1; i < m_tiers.size() && i <= 0xFFFFu; ++i)
        if (m_tiers[i].threshold <= rating && (found == 0 || m_tiers[i].threshold >= m_tiers[found].threshold))
            found = static_cast<uint16_t>(i);
    return found != 0 ? XID(g_XIDTypeNumbers.GAME_RANKING, found) : XID();
}

const RankInfoMan::Tier* RankInfoMan::GetTier(XID id) const
{
    if (id.GetType() != g_XIDTypeNumbers.GAME_RANKING || id.GetIndex() == 0 || id.GetIndex() >= m_tiers.size())
        return nullptr;
    return &m_tiers[id.GetIndex()];
}

const RankInfoMan::Tier* RankInfoMan::GetTierForRating(uint32_t rating) const
{
    return GetTier(GetTierIdForRating(rating));
}

XID RankInfoMan::GetNextTierId(XID id) const
{
    const Tier* tier = GetTier(id);
    if (tier == nullptr)
        return XID();
    // The tables need not be in threshold order: the nearest threshold above wins, the first
    // of equal ones.
    uint16_t found = 0;
    // The comparison is strict, so a tier sharing the named tier's threshold is not its next one.
    for (size_t i = 1; i < m_tiers.size() && i <= 0xFFFFu; ++i)
        if (m_tiers[i].threshold > tier->threshold &&
            (found == 0 || m_tiers[i].threshold < m_tiers[found].threshold))
            found = static_cast<uint16_t>(i);
    return found != 0 ? XID(g_XIDTypeNumbers.GAME_RANKING, found) : XID();
}

const RankInfoMan::Tier* RankInfoMan::GetNextTier(XID id) const
{
    return GetTier(GetNextTierId(id));
}

float RankInfoMan::GetTierProgress(uint32_t rating) const
{
    const XID id = GetTierIdForRating(rating);
    const Tier* tier = GetTier(id);
    const Tier* next = GetNextTier(id);
    if (tier == nullptr || next == nullptr)
        return 0.0f;
    // In double: a 32-bit difference is exact there, and the quotient stays below 1.
    const double done = static_cast<double>(rating) - tier->threshold;
    // Never 0, since GetNextTierId only names a higher threshold. For thresholds 100 and 300, a
    // rating of 150 gives 50 / 200 = 0.25.
    const double span = static_cast<double>(next->threshold) - tier->threshold;
    return static_cast<float>(std::clamp(done / span, 0.0, 1.0));
}

void RankInfoMan::ApplyGamerRankInfo(const HuxPlatform::Gamer&) {}
