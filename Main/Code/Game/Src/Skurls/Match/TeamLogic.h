// TeamLogic: the teams of a round. It knows which creature belongs to which team and alliance,
// whose turn comes next (alliances in a shuffled order, each alliance's teams and each team's
// creatures in turn), which creatures live and may still take turns, which teams are out, and
// each team's ammo, delays, ingredients and crafting slots. The round logic makes it by class id
// among its managers; while it exists it is the installed team logic, which the rest of the game
// reads (and tolerates the absence of). A test may install a stand-in of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Equip/CraftingIngredients.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"
#include "Xrm/descriptors/IXBaseResourceDescriptor.h"

extern const CLSID CLSID_TeamLogic;

// n when below 3, else 3.
uint32_t ClampTeamIndex(uint32_t n);

class TeamLogic : public BaseEntity
{
public:
    static constexpr uint32_t kMaxTeams = 4;
    static constexpr uint32_t kMaxAlliances = 4;
    static constexpr uint32_t kMaxSkurls = 16;
    static constexpr uint8_t kAmmo_Infinite = 255;
    static constexpr uint8_t kAmmo_Cap = 9;
    static constexpr uint8_t kDelay_Never = 255;

    struct CraftSlot
    {
        uint32_t equip;
        uint8_t done;
        uint8_t reserved[3];
    };
    // One team as it lies in snapshots (924 bytes).
    struct TeamRecord
    {
        uint32_t reserved;
        uint32_t count;
        int32_t ids[kMaxSkurls];
        uint8_t alive[kMaxSkurls];
        uint8_t hasTurn[kMaxSkurls];
        uint8_t reservedFlags[kMaxSkurls];
        int32_t capacity;
        uint8_t out;
        uint8_t ammo[kEquipCount];
        uint8_t delay[kEquipCount];
        uint8_t reserved2[3];
        CraftingIngredients ingredients;
        CraftSlot craft[kEquipCount];
    };
    // The turn order, the snapshot part.
    struct Block
    {
        uint32_t currentAlliance;
        uint32_t alliancePositions[kMaxAlliances];
        uint32_t currentSlots[kMaxTeams];
        TeamRecord teams[kMaxTeams];
        uint32_t teamOfSkurl[kMaxSkurls];
        uint32_t allianceOrder[kMaxAlliances];
    };
    struct CraftPreview
    {
        uint32_t equip;
        uint8_t done;
        uint32_t slot;
        uint32_t team;
    };

    // The installed team logic, or null. A team logic installs itself as it is made.
    static TeamLogic* Get();
    // Installs one (null: none); the caller keeps it alive while installed.
    static void Install(TeamLogic* logic);
    // The team of a creature through the installed team logic; -1 while there is none.
    static int32_t GetTeamOfSkurl(uint32_t creature);
    // "Team1" to "Team4" for teams 0 to 3; "Team1" for any other.
    static const char* GetTeamKey(uint32_t team);

    // ---- turn order ----
    uint32_t GetCurrentAlliance() const { return m_block.currentAlliance; }
    // The next creature to play, nothing changed; false when none of any alliance may play.
    bool FindNextSkurl(uint32_t* alliance, uint32_t* team, int32_t* creature, uint32_t* slot) const;
    // Moves the turn there and tells the turn statistics.
    void AdvanceToNextSkurl();
    // A turn starts: counted in the round statistics, then the current team's delays run down.
    void BeginTeamTurn();
    void CountDownDelays(uint32_t team);
    void SetCurrentSkurlSlot(uint32_t team, uint32_t slot) { m_block.currentSlots[team] = slot; }
    void RandomiseAllianceOrder();
    void OnTurnSync() {}

    // ---- creatures ----
    // -1 when team or slot is -1.
    int32_t GetSkurlId(int32_t team, int32_t slot) const;
    virtual int32_t FindTeamOfSkurl(uint32_t creature);
    int32_t GetSkurlSlot(uint32_t creature) const;
    void SetSkurlAlive(uint32_t team, uint32_t slot, bool alive);
    virtual bool IsSkurlAlive(uint32_t team, uint32_t slot);
    void SetSkurlHasTurn(uint32_t team, uint32_t slot, bool on);
    bool CanSelectSkurl(uint32_t team, uint32_t slot) const;
    bool IsSkurlSelectBlocked(uint32_t team, uint32_t slot) const;
    // -1 when the team has no creature alive that may take turns.
    int32_t GetNextSelectableSkurl(uint32_t team, uint32_t slot) const;
    int32_t GetNextTurnSkurl(uint32_t team) const;
    // The team's next creature after its current one that may act, cyclically; -1 when none
    // or for a team past the four.
    int32_t GetNextSkurl(uint32_t team) const { return team < kMaxTeams ? GetNextTurnSkurl(team) : -1; }

    // ---- teams and alliances ----
    virtual bool IsTeamOut(uint32_t team);
    // The team is out and the turn ends; the reason names why ("NetRivalDropped", ...).
    virtual void SurrenderTeam(uint32_t team, const char* reason);
    bool IsTeamAlive(uint32_t team);
    virtual uint32_t GetNumSkurlsAlive(uint32_t team);
    virtual uint32_t GetNumPlayableSkurls(uint32_t team);
    bool CanTeamPlay(uint32_t team);
    uint32_t GetNumTeamsAlive();
    virtual bool IsAllianceAlive(uint32_t alliance);
    // The teams it keeps records for: the description's count, at most kMaxTeams. A team a file
    // lists at or above it has no record.
    uint32_t NumTeams() const;
    virtual uint32_t GetNumAlliancesAlive();
    bool CanAlliancePlay(uint32_t alliance);
    // The creature manager's view: a team outside the four is never gone and has no one alive;
    // NextLivingMember is the creature id of the team's j-th living member, -1 past them.
    bool IsTeamGone(uint32_t team) { return team < kMaxTeams && IsTeamOut(team); }
    void SetMemberAlive(uint32_t team, uint32_t member, bool alive);
    bool HasLivingSkurl(uint32_t team) { return CountLivingMembers(team) > 0; }
    uint32_t CountLivingMembers(uint32_t team) { return team < kMaxTeams ? GetNumSkurlsAlive(team) : 0; }
    int32_t NextLivingMember(uint32_t team, uint32_t j);

    // ---- inventory ----
    uint8_t GetAmmo(uint32_t team, uint32_t equip) const { return m_block.teams[team].ammo[equip]; }
    uint8_t GetDelay(uint32_t team, uint32_t equip) const { return m_block.teams[team].delay[equip]; }
    uint8_t GetCurrentTeamAmmo(uint32_t equip) const;
    uint8_t GetCurrentTeamDelay(uint32_t equip) const;
    void SetAmmo(uint32_t team, uint32_t equip, uint8_t count);
    void SetAmmoCapped(uint32_t team, uint32_t equip, uint8_t count);
    // The turns before the team may use the equipment; the entry is marked changed.
    void SetDelay(uint32_t team, uint32_t equip, uint8_t turns);
    void AddAmmo(uint32_t team, uint32_t equip, uint8_t count);
    void RemoveAmmo(uint32_t team, uint32_t equip, uint8_t count);
    void UseCurrentTeamAmmo(uint32_t equip, uint8_t count);
    bool IsEquipAvailable(uint32_t team, uint32_t equip, bool checkInventory) const;
    bool IsEquipChanged(uint32_t team, uint32_t equip) const { return m_equipChanged[team][equip] != 0; }
    void ClearEquipChanged(uint32_t team, uint32_t equip) { m_equipChanged[team][equip] = 0; }
    void MarkEquipChanged(uint32_t team, uint32_t equip) { m_equipChanged[team][equip] = 1; }

    // ---- ingredients ----
    CraftingIngredients GetIngredients(uint32_t team) const { return m_block.teams[team].ingredients; }
    void AddIngredients(uint32_t team, const CraftingIngredients& amounts);
    void RemoveIngredients(uint32_t team, const CraftingIngredients& amounts);
    bool IsIngredientChanged(uint32_t team, uint32_t ingredient) const { return m_ingredientChanged[team][ingredient] != 0; }
    void ClearIngredientChanged(uint32_t team, uint32_t ingredient) { m_ingredientChanged[team][ingredient] = 0; }

    // ---- crafting slots ----
    bool HasFreeCraftSlot(uint32_t team) const { return FindFreeCraftSlot(team) >= 0; }
    int32_t FindFreeCraftSlot(uint32_t team) const;
    void StartCraftEntry(uint32_t team, uint32_t equip);
    void CancelCraftEntry(uint32_t team, uint32_t equip);
    void CompleteCraftEntry(uint32_t team, uint32_t equip);
    void RemoveCraftedEntry(uint32_t team, uint32_t equip);
    bool HasCraftedEquip(uint32_t team, uint32_t equip) const;
    bool IsCraftSlotDone(uint32_t team, uint32_t slot) const;
    uint32_t GetCraftSlotEquip(uint32_t team, uint32_t slot) const;
    void SetCraftPreview(uint32_t team, uint32_t equip, uint32_t slot);
    void ClearCraftPreview();
    void CompactCraftSlots(uint32_t team);
    void SetLastCraftedEquip(uint32_t team, uint32_t equip) { m_lastCrafted[team] = equip; }
    uint32_t GetLastCraftedEquip(uint32_t team) const { return m_lastCrafted[team]; }

    // The event-system id of a team: the team type's number high, the team's ID low. The team's
    // record is registered under it for scripts and UI fields.
    uint32_t GetTeamEventId(uint32_t team) const { return m_eventIds[team]; }
    // The held "CustomHatPlaceholder<team + 1>" resource, null when there is none.
    IXBaseResourceDescriptor* GetCustomHat(uint32_t team) const { return m_customHats[team].Get(); }
    const Block& GetBlock() const { return m_block; }
    Block& GetBlockForTest() { return m_block; }

    void Initialise() override;
    // Takes the match channel's pending team-leave notice and surrenders that team.
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TeamLogic(HuxClass* record = GetStaticClass());
    ~TeamLogic() override;

private:
    void InitialiseTeam(uint32_t team, uint32_t& nextId);
    // The records leave the event system's registry (entries taken since by others stay).
    void UnregisterTeams();
    void StoreAmmo(uint32_t team, uint32_t equip, uint8_t count);
    uint32_t NumAlliances() const;

    Block m_block;
    uint32_t m_lastCrafted[kMaxTeams];
    uint8_t m_ingredientChanged[kMaxTeams][CraftingIngredients::kCount];
    uint8_t m_equipChanged[kMaxTeams][kEquipCount];
    uint32_t m_eventIds[kMaxTeams];
    HuxPtr<IXBaseResourceDescriptor> m_customHats[kMaxTeams];
    CraftPreview m_preview;
};

static_assert(sizeof(TeamLogic::CraftSlot) == 8, "a crafting slot is 8 bytes");
static_assert(offsetof(TeamLogic::TeamRecord, capacity) == 120, "capacity after the flags");
static_assert(offsetof(TeamLogic::TeamRecord, ingredients) == 284, "ingredients after the delays");
static_assert(sizeof(TeamLogic::TeamRecord) == 924, "a team record is 924 bytes in snapshots");
static_assert(sizeof(TeamLogic::Block) == 3812, "the turn order is 3812 bytes");
