#include "Skurls/Online/RankInfoMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_RankInfoMan = {
    0x6526DFFA, 0x8A5F, 0x467D, {0x81, 0x87, 0x8C, 0x0D, 0x1D, 0xF8, 0xD9, 0xE7}};

HUX_GAME_CLASS_RECORD(RankInfoMan, XServiceClass, Service)

RankInfoMan::RankInfoMan() : PublishedService(GetStaticClass()) {}

XID RankInfoMan::GetTierIdForRating(uint32_t rating) const
{
    // Entry 0 is never named: index 0 means no tier.
    uint16_t found = 0;
    for (size_t i = 1; i < m_tiers.size() && i <= 0xFFFFu; ++i)
        if (m_tiers[i].threshold <= rating)
            found = static_cast<uint16_t>(i);
    return found != 0 ? XID(g_XIDTypeNumbers.GAME_RANKING, found) : XID();
}
