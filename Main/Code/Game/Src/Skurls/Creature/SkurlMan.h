// SkurlMan: the manager that owns a round's creatures. The round logic makes it by class id and
// attaches it; while it exists it is published. As it is initialised it makes the creature
// tracker (its first child) and then every creature of the match description, team by team,
// into one table of 16 slots, so a creature's index is its slot. It knows the current creature
// (the one whose turn it is), forwards the turn's hooks to it, keeps the teams' health in the
// team logic and the round statistics, schedules deaths one at a time and counts the enemy
// kills of the turn. Every question about a creature outside the table answers null, -1,
// false or nothing.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

class BaseEntity;
class Skurl;
class SkurlTracker;

extern const CLSID CLSID_SkurlMan;

class SkurlMan : public BaseManager, public PublishedInstance<SkurlMan>
{
public:
    static constexpr uint32_t kSlots = 16;
    // The snapshot's 12 bytes.
    struct Block
    {
        uint32_t count;
        int32_t current;
        uint32_t enemyKills;
    };

    // ---- look-ups ----
    SkurlTracker* GetTracker() const { return m_tracker; }
    // The current creature, or null. A world other than -1 names a computer player's
    // simulation; with no simulation worlds kept the live table answers.
    virtual BaseEntity* GetCurrentSkurl(int32_t world = -1);
    virtual uint32_t GetCount() const { return m_block.count; }
    // The creature in that slot, null at or beyond the count.
    virtual BaseEntity* GetSkurl(uint32_t index, int32_t world = -1);
    BaseEntity* GetSkurlForAI(uint32_t index, int32_t world) { return GetSkurl(index, world); }
    // The creature in that slot as the creature class; null outside the table.
    Skurl* GetCreature(int32_t index) const;
    Skurl* GetCurrentCreature() const { return GetCreature(m_block.current); }
    int32_t GetCurrentIndex() const { return m_block.current; }
    // The creature acting for the turn: the gadget manager's choice while its creature
    // selection chooses, else the current creature; null without a gadget manager of that world.
    BaseEntity* GetCurrentActor(int32_t world = -1);
    uint32_t GetKillCount() const { return m_block.enemyKills; }
    // -1 (and nothing set) for an index outside the table.
    int32_t GetRevengeTarget(int32_t index) const;
    void ClearRevengeTarget(int32_t index);
    // Whether the local user may not see the creature's information (its aim, its gadget, its
    // crate's content); index -1 asks for the current creature.
    bool IsHiddenFromLocalUser(int32_t index);

    // ---- turn hooks ----
    virtual void BeginTurn();
    void SyncCurrentSkurl();
    void EndAttack();
    void BeginRetreat();
    void EndRetreat();
    void EndTurn();
    void OnSkurlSelect() {}

    // ---- the whole table ----
    void ResetActivityInterest();
    virtual void ApplyPendingDamage();
    void ApplyPoison();
    // The first creature to start dying (health exactly 0, alive, not yet dying, drowning,
    // dead or surrendered); counts an enemy kill for one outside the attacker's alliance.
    // -1 when none.
    virtual int32_t FindNextToDie();
    // Starts that creature's death; nothing for an index outside the table.
    virtual void StartDeath(int32_t index);
    bool AnyPendingDamage();
    bool AnyDying(bool skipDrowning);
    bool AnySurrenderPending();
    bool HasPendingActions() const { return false; }
    void CelebrateVictory(int32_t alliance);
    void ReleaseAttachments();
    void SetReactPose(bool on, int32_t exceptIndex);
    void UpdateTeamHealth();
    // The match flow's waits: a creature whose activity is still busy (flag: one with damage
    // still pending counts too); a live creature with damage pending, a death to come or a
    // death playing.
    virtual bool IsAnySkurlBusy(bool flag);
    virtual bool IsAnySkurlSettling();
    // Every creature's activity interest back to 2 (nothing to watch) before a damage step, and
    // for the placer's rest.
    void PrepareForDamage() { ResetActivityInterest(); }
    virtual void SetAllAtRest() { ResetActivityInterest(); }

    const Block& GetBlock() const { return m_block; }

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void PostSnapshotLoad() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlMan(HuxClass* record = GetStaticClass());
    ~SkurlMan() override = default;

private:
    void CreateSkurls();
    void SetCurrent(int32_t index);
    void AnnounceNewWeapon(int32_t team);
    void UpdateVehicleTime(float gameTime);
    void UpdateLastDamaged();
    bool IsInSimulation() { return IsSimulated() != 0; }

    Block m_block = {0, -1, 0};
    // Held by the task tree as the manager's child.
    SkurlTracker* m_tracker = nullptr;
    // The creatures, held by the task tree as the manager's children.
    Skurl* m_table[kSlots] = {};
    float m_lastTime = 0.0f;
    bool m_timeSet = false;
};

static_assert(sizeof(SkurlMan::Block) == 12, "the snapshot carries 12 bytes");
