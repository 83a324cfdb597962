// BuildingMan: which creature stands in which of the level's buildings, and what the player
// sees of it: a building the viewer's side occupies opens (its cover fades out), enemies inside
// a closed building are hidden unless their spot is breached, and a building the viewer's side
// left stays open for "BuildingLeftTimeoutSecs" before it closes. The viewer's side is this
// machine's creatures in a connected network game, else the human teams'; its landscape-object
// payloads open buildings as creatures do. It answers occupancy questions (camera, computer
// players, speech, round rules, placer) and, while creatures are placed, keeps a held flag per
// building instead. The round logic makes it by class id; while it exists it is published. The
// turn logic drives its turn hooks; its render-side update runs the visibility pass. Creature
// slots are the creature manager's indices, 16 at most; building 0 is outside.
#pragma once

#include <cstdint>
#include <map>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_BuildingMan;

class DestructibleEntity;

class BuildingMan : public BaseManager, public PublishedInstance<BuildingMan>
{
public:
    static constexpr uint32_t kSlots = 16;
    static constexpr uint32_t kPayloadRecords = 64;
    static constexpr uint32_t kViewerBuildings = 4;
    // Buildings DoesAllianceHoldAllBuildings tells apart.
    static constexpr uint32_t kDistinctBuildings = 7;
    // Payloads of this collision group never open or hold a building.
    static constexpr int32_t kGroup_NoBuildings = 20;
    static constexpr uint32_t kTally_EnteredBuilding = 9;
    static constexpr uint32_t kTally_LeftBuilding = 10;

    // The 132 bytes snapshots carry.
    struct Block
    {
        int32_t creatureBuilding[kSlots];
        int32_t protectedBuilding[kSlots];
        uint8_t scanValid;
        uint8_t initial;
        uint8_t pad[2];
    };

    struct PayloadRecord
    {
        uint32_t handle;
        int32_t building;
    };

    static BuildingMan* Get() { return GetInstance(); }

    void Initialise() override;
    // Follows the current creature while a team plays.
    float Update(float gameTime) override;
    // Reset, close check and visibility pass.
    float RenderUpdate(float renderTime) override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // ---- turn hooks ----
    // Start of a turn: the next render-side update closes what was opened and forgets it.
    void RequestReset();
    // The knockout cycle: every creature's building looked up.
    void ScanAllCreatures();
    // Turn sync: the scan is stale; in match type 0 a reset too.
    void OnTurnSync();
    // Every creature (all) or only the current one: its building and whether its spot is whole.
    void UpdateCreatureBuildings(bool all);

    // ---- queries ----
    bool IsSkurlInBuilding(uint32_t slot) const;
    bool IsSkurlProtected(uint32_t slot) const;
    bool HasRecordedBuilding(uint32_t slot) const;
    int32_t GetSkurlBuilding(DestructibleEntity* creature) const;
    // Whether the creature is on the viewer's side.
    bool IsViewerCreature(int32_t currentAlliance, DestructibleEntity* creature, int32_t slot,
                          int32_t creatureAlliance) const;
    // The first slot in the building whose alliance differs; -1 for none or building 0.
    int32_t FindEnemyInBuilding(int32_t alliance, int32_t building) const;
    // The distinct buildings the alliance's living creatures stand in (7 told apart; each one
    // past them counts again).
    int32_t CountOccupiedBuildings(int32_t alliance);
    // The count above equals the world's building count (false without buildings).
    bool DoesAllianceHoldAllBuildings(int32_t alliance);
    // The alliance has a living creature and every living one stands in a building.
    bool AreAllAllianceSkurlsInBuildings(int32_t alliance);
    // The middle of the building's rectangle (zeros when unknown).
    XVector2f GetBuildingAnchor(int32_t building) const;
    // In held-map mode the building's held flag (a missing one added as not held); otherwise
    // whether a creature of the alliance is in it.
    bool IsBuildingHeldByAlliance(int32_t alliance, int32_t building);

    // ---- held-map mode (creature placement) ----
    void EnableHeldMap() { m_heldMapMode = 1; }
    void DisableHeldMap() { m_heldMapMode = 0; }
    bool IsHeldMapEnabled() const { return m_heldMapMode != 0; }
    // Only in held-map mode; unless keepWorld the world building opens or closes with it.
    void SetBuildingHeld(int32_t building, bool held, bool keepWorld);
    // Every building held exactly when the world data gives it to the alliance.
    void SetAllBuildingsHeld(int32_t alliance, bool keepWorld);
    void ClearAllBuildingsHeld();

    const Block& GetBlock() const { return m_block; }
    int32_t GetRecordedBuilding(uint32_t slot) const { return slot < kSlots ? m_recorded[slot] : 0; }
    int32_t GetLeavingBuilding() const { return m_leaving; }
    float GetCloseTime() const { return m_closeTime; }
    float GetLeftTimeout() const { return m_leftTimeout; }
    const PayloadRecord* GetPayloadRecords() const { return m_payloads; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BuildingMan(HuxClass* record = GetStaticClass());
    ~BuildingMan() override = default;

    // The world's answers: the building baked at a world point (0 none), and whether the
    // building's spot there is breached (a blast hole, a girder, or nothing to protect it).
    virtual int32_t GetBuildingAt(const XVector2f& world) const;
    virtual bool IsSpotBreached(const XVector2f& world, int32_t building) const;

private:
    DestructibleEntity* Creature(uint32_t slot) const;
    // The creature manager's count, held to the 16 slots.
    uint32_t SlotCount() const;
    int32_t SlotAlliance(uint32_t slot) const;
    static int32_t CurrentAlliance();
    static bool IsTeamPlaying();
    static bool IsNetworkView();
    static void SetShown(DestructibleEntity* creature, bool shown);
    static void SetOpenInWorld(int32_t building, bool open);
    void UpdateSlot(uint32_t slot, bool all);
    // Every world building held when its owner is the alliance (none held without one).
    void HoldWorldBuildings(const int32_t* alliance, bool keepWorld);

    void Reset();
    void CloseCheck(float time);
    void VisibilityPass(float time, bool reset);
    void FillCache();
    void UpdateCreatureVisibility(uint32_t slot, bool viewer, const int32_t* viewerSet, uint32_t viewerCount,
                                  float time);
    void UpdatePayloadRecords(float time);
    // Whether a payload record, or a creature of the alliance other than the slot, is in it.
    bool HasPayloadIn(int32_t building, int32_t exceptRecord = -1) const;
    bool IsRecordedByAlliance(int32_t building, int32_t alliance, int32_t exceptSlot) const;
    // A building no viewer unit is in any more.
    void Leave(int32_t building, float time);
    void Open(int32_t building);
    void Close(int32_t building);

    Block m_block = {};
    int32_t m_recorded[kSlots] = {};
    uint8_t m_resetRequested = 0;
    uint8_t m_closeOnReset = 0;
    int32_t m_leaving = 0;
    float m_closeTime = 0.0f;
    PayloadRecord m_payloads[kPayloadRecords] = {};
    float m_leftTimeout = 0.0f;
    // The creatures' slots are cached by index; the creature itself is asked of the manager.
    int32_t m_cachedAlliance[kSlots] = {};
    int32_t m_cachedTeam[kSlots] = {};
    int32_t m_cachedBuilding[kSlots] = {};
    int32_t m_cachedCount = 0;
    int32_t m_rotatingSlot = 0;
    uint8_t m_heldMapMode = 0;
    std::map<int32_t, bool> m_held;
};
