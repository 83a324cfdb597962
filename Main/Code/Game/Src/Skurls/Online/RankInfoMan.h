// RankInfoMan: the service that describes the ranks (names, thresholds, rewards) the ranking
// hands out. The game flow makes it at boot under the task manager's root; until the online
// layer is built it knows no rank.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "WorldSystem/Ids/XID.h"
#include "XBase/XString.h"

#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_RankInfoMan;

class RankInfoMan : public PublishedService<RankInfoMan>
{
public:
    RankInfoMan();
    static HuxClass* GetStaticClass();
    // A loaded save's rank details for the gamer; the save keeps none yet.
    static void ApplyGamerRankInfo(const HuxPlatform::Gamer& gamer);

    // A tier: the lowest rating that reaches it, the id of its bracket and whether it is one of
    // the world-ranking tiers.
    struct Tier
    {
        uint32_t threshold;
        XID bracket;
        bool worldRanking = false;
        // The screens' look of the tier: its translated name and its two icon textures.
        XString displayName{};
        XID icon{};
        XID iconLarge{};
    };
    struct Bracket
    {
        XString name;
        XString displayName{};
    };
    // Both tables are addressed by the id's index itself: entry i is index i (entry 0 is never
    // named, index 0 meaning none).
    const std::vector<Tier>& GetTiers() const { return m_tiers; }
    const std::vector<Bracket>& GetBrackets() const { return m_brackets; }
    void SetTables(std::vector<Tier> tiers, std::vector<Bracket> brackets)
    {
        m_tiers = std::move(tiers);
        m_brackets = std::move(brackets);
        m_ready = true;
    }
    // The tables were given: until then every lookup finds no tier.
    bool IsReady() const { return m_ready; }
    // The "GAME_RANKING" id of the tier with the highest threshold not above the rating (the
    // later of equal ones); id 0 when none is.
    XID GetTierIdForRating(uint32_t rating) const;
    // The tier a "GAME_RANKING" id names; null for index 0, another type or past the table.
    const Tier* GetTier(XID id) const;
    // The tier GetTierIdForRating names; null below every threshold.
    const Tier* GetTierForRating(uint32_t rating) const;
    // The tier with the smallest threshold above the named tier's; null at the top or for an id
    // that names no tier. The id form answers the invalid id (0) for those.
    const Tier* GetNextTier(XID id) const;
    XID GetNextTierId(XID id) const;
    // How far the rating has come from its tier's threshold towards the next tier's, 0 to below
    // 1; 0 at the top tier and below every threshold.
    float GetTierProgress(uint32_t rating) const;
    // The tier list's filler: the screens list no tiers, so it adds no row. 0.
    template <class Rows> uint32_t FillTierList(Rows&) const { return 0; }
    // The "GAME_RANKING" id of the first tier whose bracket bears the name; the invalid id
    // (0) when none does.
    XID GetTierIdByName(const char* name) const;
    // Tier a's threshold minus tier b's: 0 or more when a ranks at or above b. An id that
    // names no tier of the table compares below every tier (the least 32-bit value).
    int32_t CompareTiers(XID a, XID b) const;

protected:
    ~RankInfoMan() override = default;

private:
    std::vector<Tier> m_tiers;
    std::vector<Bracket> m_brackets;
    bool m_ready = false;
};
