/*
 * Holds the team records and the turn order that walks over them. Initialise fills both from the
 * match description, and every saved position starts on the last entry, so that the first step
 * wraps to the first. FindNextSkurl searches onward from those positions without changing them;
 * AdvanceToNextSkurl stores what it found and passes it to the turn statistics. BeginTeamTurn then
 * reads the current team from those statistics, so it belongs after the advance. The records are
 * also registered by event id and must leave that registry before they are freed or set up again.
 */
#include "Skurls/Match/TeamLogic.h"

#include <cstdio>
#include <cstring>

#include "Skurls/Gui/GuiText.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/ES_EntityManager.h"
#include "XApp/LogicalRandom.h"
#include "XBase/XEntityClass.h"
#include "Xrm/XGraphicalResourceManager.h"

const CLSID CLSID_TeamLogic = {0x3F4B9A21, 0x7C2E, 0x4D18, {0x9E, 0x51, 0xA6, 0x0B, 0x2C, 0xD4, 0x73, 0x8E}};

namespace
{
// The type number of team ids in scripts and UI fields (the high half of their ids).
constexpr uint32_t kXIDType_GameTeam = 13007;
} // namespace

namespace
{
TeamLogic* s_pInstalled = nullptr;

// A team's slots in use: its count, which a loaded snapshot may carry past the table.
uint32_t SlotCount(const TeamLogic::TeamRecord& team)
{
    // Loops over a record's slots use this bound, because the arrays behind it hold 16 entries
    // whatever the stored count says.
    return team.count < TeamLogic::kMaxSkurls ? team.count : TeamLogic::kMaxSkurls;
}
} // namespace

HUX_GAME_CLASS_RECORD(TeamLogic, XEntityClass, BaseEntity)

uint32_t ClampTeamIndex(uint32_t n)
{
    return n < 3 ? n : 3;
}

IXUnknown* TeamLogic::Create()
{
    return static_cast<IXSerializable*>(new TeamLogic);
}

// A fresh record has no creatures (-1 ids and capacity); the alignment gaps keep the fill.
TeamLogic::TeamLogic(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    std::memset(&m_block, 0, sizeof(m_block));
    for (TeamRecord& team : m_block.teams)
    {
        // Four bytes of 0xFF read as -1 in each int32_t id.
        std::memset(team.ids, 0xFF, sizeof(team.ids));
        team.capacity = -1;
        std::memset(team.reserved2, 0xCD, sizeof(team.reserved2));
        for (CraftSlot& slot : team.craft)
            std::memset(slot.reserved, 0xCD, sizeof(slot.reserved));
    }
    for (uint32_t& equip : m_lastCrafted)
        equip = kEquip_Nothing;
    std::memset(m_ingredientChanged, 0, sizeof(m_ingredientChanged));
    std::memset(m_equipChanged, 0, sizeof(m_equipChanged));
    std::memset(m_eventIds, 0, sizeof(m_eventIds));
    ClearCraftPreview();
    // The newest instance takes over from any installed before it; the destructor clears the
    // pointer only if it still names this one.
    s_pInstalled = this;
}

// The registry would otherwise keep naming the records after the round: scripts looking a team
// up later must find nothing rather than freed memory.
TeamLogic::~TeamLogic()
{
    UnregisterTeams();
    if (s_pInstalled == this)
        s_pInstalled = nullptr;
}

void TeamLogic::UnregisterTeams()
{
    // An id of 0 means the team was never registered. Otherwise the id is split back into its
    // halves: 0x32CF0002 gives type 13007 and team ID 2.
    for (uint32_t j = 0; j < kMaxTeams; ++j)
        if (m_eventIds[j] != 0)
            ES_EntityManager::Unregister(XID(uint16_t(m_eventIds[j] >> 16), uint16_t(m_eventIds[j])), &m_block.teams[j]);
    // With the ids cleared, a second call does nothing, so both Initialise and the destructor may
    // call this.
    std::memset(m_eventIds, 0, sizeof(m_eventIds));
}

// Only m_block is handed over here; the changed flags, last crafted equipment, event ids, hats and
// preview lie outside it.
HUX_SNAPSHOT_BLOCK_DEFINE(TeamLogic, BaseEntity, &m_block)

TeamLogic* TeamLogic::Get()
{
    return s_pInstalled;
}

void TeamLogic::Install(TeamLogic* logic)
{
    s_pInstalled = logic;
}

int32_t TeamLogic::GetTeamOfSkurl(uint32_t creature)
{
    return s_pInstalled != nullptr ? s_pInstalled->FindTeamOfSkurl(creature) : -1;
}

const char* TeamLogic::GetTeamKey(uint32_t team)
{
    static const char* const kKeys[kMaxTeams] = {"Team1", "Team2", "Team3", "Team4"};
    return team < kMaxTeams ? kKeys[team] : kKeys[0];
}

uint32_t TeamLogic::NumAlliances() const
{
    const uint32_t n = MatchSpec::GetNumAlliances();
    // Bounded because the result limits loops that index the four-entry order and position arrays.
    return n < kMaxAlliances ? n : kMaxAlliances;
}

uint32_t TeamLogic::NumTeams() const
{
    const uint32_t n = MatchSpec::GetNumTeams();
    return n < kMaxTeams ? n : kMaxTeams;
}

void TeamLogic::Initialise()
{
    BaseEntity::Initialise();
    const uint32_t alliances = NumAlliances();
    for (uint32_t a = 0; a < alliances; ++a)
        m_block.allianceOrder[a] = a;
    // The search starts after the current alliance. With 3 teams in 3 alliances the current one is
    // 2, and the first step wraps to alliance 0. RandomiseAllianceOrder swaps entries in place, so
    // the order must already be filled above.
    if (MatchSpec::GetMatchType() != 0)
        m_block.currentAlliance = MatchSpec::GetNumTeams() - 1;
    else
        RandomiseAllianceOrder();
    // The last position in the list, so the first search wraps to the alliance's first team.
    for (uint32_t a = 0; a < alliances; ++a)
        m_block.alliancePositions[a] = MatchSpec::GetAllianceTeamCount(a) - 1;
    // Must run while m_eventIds still holds the earlier ids: InitialiseTeam overwrites them, and a
    // changed team ID would leave its old entry registered.
    UnregisterTeams();
    // Every gap of a record is cleared with it, so peers checksum the same bytes.
    std::memset(m_block.teams, 0, sizeof(m_block.teams));
    XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
    for (uint32_t j = 0; j < kMaxTeams; ++j)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "CustomHatPlaceholder%u", j + 1);
        m_customHats[j].Reset();
        if (resources != nullptr)
            m_customHats[j] = resources->FindResource(name);
    }
    for (uint32_t& equip : m_lastCrafted)
        equip = kEquip_Nothing;
    std::memset(m_ingredientChanged, 0, sizeof(m_ingredientChanged));
    std::memset(m_equipChanged, 0, sizeof(m_equipChanged));
    // Creature ids run on from team to team: teams of 4 and 3 creatures get ids 0 to 3 and 4 to 6.
    uint32_t nextId = 0;
    for (uint32_t team = 0; team < NumTeams(); ++team)
        InitialiseTeam(team, nextId);
    ClearCraftPreview();
}

void TeamLogic::InitialiseTeam(uint32_t j, uint32_t& nextId)
{
    TeamRecord& team = m_block.teams[j];
    const uint32_t listed = MatchSpec::GetTeamSkurlCount(j);
    // The creature table holds 16 in all: a team gets the ids left, the rest are logged.
    uint32_t count = listed < kMaxSkurls ? listed : kMaxSkurls;
    // nextId never passes 16, so the subtraction cannot wrap. With 12 ids given out, a team
    // listing 6 creatures gets 4.
    if (count > kMaxSkurls - nextId)
        count = kMaxSkurls - nextId;
    if (count < listed)
        GameLogWarning("TeamLogic: team %u lists %u creatures, %u of them get an id", j, listed, count);
    team.count = count;
    for (uint32_t k = 0; k < count; ++k)
    {
        team.ids[k] = int32_t(nextId + k);
        // The reverse of ids: this table leads from a creature id to its team.
        m_block.teamOfSkurl[nextId + k] = j;
        team.alive[k] = 1;
        team.hasTurn[k] = MatchSpec::GetSkurlHasTurn(j, k) ? 1 : 0;
        team.reservedFlags[k] = 0;
    }
    nextId += count;
    team.capacity = int32_t(kMaxSkurls);
    team.out = 0;

    uint8_t bonus[CraftingIngredients::kCount] = {};
    MatchSpec::GetTeamBonuses(j, &bonus[0], &bonus[1], &bonus[2], &bonus[3]);
    for (uint32_t i = 0; i < CraftingIngredients::kCount; ++i)
        team.ingredients.counts[i] = bonus[i];

    const bool golden = GetEquipVariant(kEquip_Bazooka) != kEquip_Bazooka;
    const bool silver = GetEquipVariant(kEquip_Grenade) != kEquip_Grenade;
    for (uint32_t e = 0; e < kEquipCount; ++e)
    {
        // These weapons take no ammo or delay from the match description; their delay stays 0 from
        // the clearing in Initialise.
        if (IsVehicleWeaponEquip(e) || IsStaticGunEquip(e))
        {
            team.ammo[e] = kAmmo_Infinite;
            continue;
        }
        const uint8_t d = MatchSpec::GetTeamEquipDelay(j, e);
        const uint8_t a = MatchSpec::GetTeamEquipAmmo(j, e);
        // One is added because CountDownDelays already runs at the start of the team's first turn.
        // A delay of 2 is stored as 3, reads 2 and then 1 in the first two turns, and reaches 0 as
        // the third begins. No delay stays 0.
        const uint8_t stored = d == 0 ? 0 : uint8_t(d + 1);
        if (e == kEquip_Bazooka || e == kEquip_Grenade)
        {
            // The variant takes the ammo and delay listed for the plain weapon, whether or not it
            // replaces that weapon in this match.
            const uint32_t variant = e == kEquip_Bazooka ? kEquip_GoldenBazooka : kEquip_SilverGrenade;
            team.ammo[variant] = a;
            team.delay[variant] = stored;
        }
        // A replaced weapon keeps the ammo of 0 from the clearing, so only its variant can be
        // used. The variants' own listed values are skipped below, as they would overwrite those
        // copied above.
        const bool replaced = (e == kEquip_Bazooka && golden) || (e == kEquip_Grenade && silver);
        if (e != kEquip_GoldenBazooka && e != kEquip_SilverGrenade && !replaced)
        {
            team.ammo[e] = a;
            team.delay[e] = stored;
        }
    }
    for (CraftSlot& slot : team.craft)
        slot.equip = kEquip_Nothing, slot.done = 1;
    // The last slot, so the first step wraps to slot 0. A team without creatures stores
    // 0xFFFFFFFF, which the search never uses as an index.
    m_block.currentSlots[j] = count - 1;
    m_eventIds[j] = (kXIDType_GameTeam << 16) | (uint32_t(MatchSpec::GetTeamId(j)) & 0xFFFFu);
    ES_EntityManager::Register(XID(uint16_t(kXIDType_GameTeam), uint16_t(MatchSpec::GetTeamId(j))), &team);
    CompactCraftSlots(j);
}

// Shuffles the alliance order by random swaps, then picks the current alliance by round number.
// The search begins after that one: with order {2, 0, 1} in round 0, alliance 2 is current and
// alliance 0 is the first to be tried.
void TeamLogic::RandomiseAllianceOrder()
{
    // The seed sets how many values are drawn before the shuffle: a seed of 2005 gives n = 5 and
    // six draws. Even n = 0 draws once.
    const uint32_t n = MatchSpec::GetAllianceSeed() % 1000;
    for (uint32_t i = 0; i <= n; ++i)
        LogicalRandom::GetInt(n);
    const uint32_t alliances = NumAlliances();
    for (uint32_t i = 0; i < 8; ++i)
    {
        // Both draws are made even when they turn out equal, so the eight passes always use 16
        // values. Changing that number would shift what later users of the generator receive.
        const uint32_t a = LogicalRandom::GetInt(alliances);
        const uint32_t b = LogicalRandom::GetInt(alliances);
        if (a != b)
        {
            const uint32_t held = m_block.allianceOrder[a];
            m_block.allianceOrder[a] = m_block.allianceOrder[b];
            m_block.allianceOrder[b] = held;
        }
    }
    // No alliances: the draws are kept, alliance 0 is current and no creature plays.
    m_block.currentAlliance =
        alliances != 0 ? m_block.allianceOrder[MatchSpec::GetCurrentRoundNumber() % alliances] : 0;
}

// Each level is walked at most once round, so a team without creatures, an alliance without
// teams or a position past a list (as a snapshot may carry) ends the search instead of spinning.
bool TeamLogic::FindNextSkurl(uint32_t* outAlliance, uint32_t* outTeam, int32_t* outId, uint32_t* outSlot) const
{
    // The outputs are written for each creature tried, so after false they hold the last one
    // tried, or stay untouched if there was none. They mean something only after true.
    const uint32_t alliances = NumAlliances();
    const uint32_t teams = NumTeams();
    uint32_t a = m_block.currentAlliance;
    for (uint32_t visit = 0; visit < alliances; ++visit)
    {
        uint32_t i = 0;
        while (i < alliances && m_block.allianceOrder[i] != a)
            ++i;
        // With order {2, 0, 1} and current alliance 0, i is 1 and alliance 1 comes next; from
        // alliance 1 it wraps to 2. A current alliance not in the order starts at its first entry.
        a = i < alliances ? m_block.allianceOrder[(i + 1) % alliances] : m_block.allianceOrder[0];
        if (a >= alliances)
            continue;
        const uint32_t teamCount = MatchSpec::GetAllianceTeamCount(a);
        uint32_t k = m_block.alliancePositions[a];
        for (uint32_t teamVisit = 0; teamVisit < teamCount; ++teamVisit)
        {
            k = k + 1 < teamCount ? k + 1 : 0;
            const uint32_t t = MatchSpec::GetAllianceTeam(a, k);
            // The match description may list more teams than there are records, so this test must
            // come before the indexing.
            if (t >= teams)
                continue;
            const TeamRecord& team = m_block.teams[t];
            const uint32_t count = SlotCount(team);
            uint32_t s = m_block.currentSlots[t];
            for (uint32_t slotVisit = 0; slotVisit < count; ++slotVisit)
            {
                // Stepping before testing puts the current creature last: from slot 1 of 3 the
                // tries are 2, 0, 1. A sole survivor is therefore found again.
                s = s + 1 < count ? s + 1 : 0;
                *outAlliance = a, *outTeam = t, *outId = team.ids[s], *outSlot = s;
                if (team.alive[s] != 0 && team.hasTurn[s] != 0)
                    return true;
            }
        }
    }
    return false;
}

void TeamLogic::AdvanceToNextSkurl()
{
    uint32_t a = 0, t = 0, slot = 0;
    int32_t id = -1;
    // With no creature able to play, the turn order and the statistics both keep their values.
    if (!FindNextSkurl(&a, &t, &id, &slot))
        return;
    if (a <= NumAlliances())
        m_block.currentAlliance = a;
    // The search returns a team number, while the position is an index into the alliance's team
    // list, so it is looked up here. Other alliances keep their positions and resume from there.
    for (uint32_t k = 0; k < MatchSpec::GetAllianceTeamCount(a); ++k)
        if (MatchSpec::GetAllianceTeam(a, k) == t)
        {
            m_block.alliancePositions[a] = k;
            break;
        }
    const TeamRecord& team = m_block.teams[t];
    for (uint32_t s = 0; s < SlotCount(team); ++s)
        if (team.ids[s] == id)
        {
            m_block.currentSlots[t] = s;
            break;
        }
    // The turn order has already moved by now, with or without turn statistics.
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
    {
        turn->SetCurrentTeam(int32_t(t));
        turn->SetCurrentSkurl(id);
        turn->SetCurrentSkurlIndex(int32_t(slot));
        turn->SetAttacker(int32_t(t), id);
    }
}

void TeamLogic::BeginTeamTurn()
{
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    if (BaseRoundStats* round = BaseRoundStats::GetInstance())
    {
        round->IncrementTurnCount();
        round->IncrementTeamTurnCount(uint32_t(team));
    }
    if (team >= 0 && uint32_t(team) < kMaxTeams)
        CountDownDelays(uint32_t(team));
}

// Lowers the team's running delays by one turn and announces at most one item that became usable.
// The team must be 0 to 3, as it indexes the records unchecked.
void TeamLogic::CountDownDelays(uint32_t team)
{
    bool queued = false;
    TeamRecord& record = m_block.teams[team];
    for (uint32_t e = 0; e < kEquipCount; ++e)
    {
        // 0 is already usable and must not wrap to 255; 255 means never and must not start to run
        // down.
        if (record.delay[e] == 0 || record.delay[e] == kDelay_Never)
            continue;
        --record.delay[e];
        MarkEquipChanged(team, e);
        // The availability test also needs ammo and, in a cavern, equipment enabled there, so a
        // delay that ends without them stays unannounced and leaves the line for a later item.
        if (queued || !IsEquipAvailable(team, e, true))
            continue;
        queued = true;
        if (CommentaryMan* commentary = CommentaryMan::GetInstance())
        {
            Gui::Text line(commentary->GetRandomText(kCommentary_DelayOver));
            line.ReplaceToken("TeamName", CommentaryTeamName(team));
            commentary->AddMessage(line.CStr(), false);
        }
    }
}

float TeamLogic::Update(float gameTime)
{
    const float step = BaseEntity::Update(gameTime);
    uint32_t team = 0;
    // The notice names a team a peer chose: only a team of the match surrenders.
    if (MatchSpec::IsNetworkGame() && NetGame::TakePendingTeamLeave(&team))
    {
        if (team < NumTeams())
            SurrenderTeam(team, "TeamLeave");
        else
            GameLogWarning("TeamLogic: a team-leave notice names team %u, not of the match", team);
    }
    return step;
}
