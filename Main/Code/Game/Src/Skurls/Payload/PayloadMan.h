// PayloadMan: the round's manager of every payload. When the round attaches it, it builds a fixed
// pool of payloads for each kind it knows (all paused, none alive) and hands them out to gadgets,
// chained payloads and placement through spawn descriptions, recycling the oldest live payload
// of a kind that allows it. A payload is named by its handle, kind << 8 | pool slot, which is
// fixed when the pool is built; handles from snapshots and peers resolve only to a payload of
// kinds 1..87 whose pool holds that slot. Its saved state is one 584-byte block: the last
// handles, the live and weapon lists and the random table.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Skurls/Landscape/PlacementRequest.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

class BasePayload;
struct PayloadSpawnDesc;

// What a gadget asks the live payloads each frame: the asking control's time and four flags the
// caller sets to 1, which the payloads that claim those inputs overwrite.
struct PayloadInputQuery
{
    float time;
    uint8_t flags[4];
};

extern const CLSID CLSID_PayloadMan;

class PayloadMan : public BaseManager, public PublishedInstance<PayloadMan>
{
public:
    static constexpr uint32_t kPoolCount = 88;
    static constexpr uint32_t kListSlots = 64;
    static constexpr uint32_t kRandomTable = 16;
    // A handle's slot is its low byte.
    static constexpr uint32_t kMaxPoolSize = 256;
    static constexpr float kNoTriggerRadius = 1e16f;

    struct Block
    {
        uint32_t lastPayload;
        uint32_t lastWeaponPayload;
        uint32_t liveList[kListSlots];
        uint32_t weaponList[kListSlots];
        float randomTable[kRandomTable];
    };

    static PayloadMan* Get() { return GetInstance(); }
    // The word each payload's random cursor is combined with (exclusive or); the round draws it as
    // it creates its managers, the same on every machine.
    static void SetRandomSeedWord(uint32_t word) { s_randomSeedWord = word; }
    static uint32_t GetRandomSeedWord() { return s_randomSeedWord; }
    // 1 for a negative limit class, else 6.
    static uint32_t GetDeploymentLimit(int32_t limitClass) { return limitClass < 0 ? 1u : 6u; }

    void Initialise() override;
    // The logic step; nothing else.
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // Builds the kind's pool of number payloads of the class (kinds 0 and above 87, a kind that has
    // a pool already, and a class that is no payload are refused); the number of payloads made.
    uint32_t CreatePool(uint32_t kind, uint32_t number, bool recyclable, const CLSID& classId);

    // ---- creation and placement ----
    virtual BasePayload* CreatePayload(const PayloadSpawnDesc& description);
    // Whether a payload of the kind fits at the description's position; may move it there.
    virtual bool CheckPlacement(PayloadSpawnDesc* description);
    virtual bool CanSpawn(uint32_t kind);
    virtual uint32_t GetAvailableCount(uint32_t kind);
    // Distinct deployment ids among the kind's alive payloads.
    virtual uint32_t CountDeployments(uint32_t kind);
    virtual bool IsPayloadKindReady(uint32_t kind);
    // A landscape object (mine, tank mine, oil barrel, sentry gun, electromagnet) put into the
    // world as a quiet object that never holds the turn: at the description's position read as a
    // world position (dropped onto the land below with drop), or, with find placement, wherever
    // the landscape's search finds room for count objects of its sort and settled there. True
    // only when a search found it a resting place; a payload that finds none goes back to its
    // pool.
    virtual bool PlaceLandscapeObject(const PayloadSpawnDesc& description, bool drop, bool findPlacement,
                                      uint32_t count);
    // Drops the names a script gave the payload as a mine or barrel: once it dies or its slot
    // is taken again it is no longer the object the script named.
    static void DropScriptNames(BasePayload* payload);
    // The search PlaceLandscapeObject asks for the payload, one of count of its sort, and the
    // name it logs the search under.
    static PlacementRequest DescribeLandscapePlacement(BasePayload& payload, uint32_t count,
                                                       const char** logName = nullptr);

    // ---- by handle: each resolves it and wants a live payload ----
    // The payload the handle names, or null (see the header's note).
    BasePayload* ResolveHandle(uint32_t handle) const;
    virtual bool GetPayloadWorldPosition(uint32_t handle, XVector2f* position);
    virtual int32_t GetPayloadCollisionGroup(uint32_t handle);
    virtual bool GetPayloadFuseTime(uint32_t handle, float* seconds);
    virtual int32_t GetPayloadVisionTeam(uint32_t handle);
    // The owner team; 4 when not live.
    virtual int32_t GetPayloadTeam(uint32_t handle);
    virtual bool PayloadHoldsGadget(uint32_t handle);

    // ---- by kind and equipment ----
    // The first payload of the kind's pool; null for kinds 0 and above 87 and kinds without a pool.
    virtual BasePayload* GetPrototype(uint32_t kind);
    // World positions of the kind's live payloads in pool order, at most count; the number written.
    virtual uint32_t GetLivePositions(uint32_t kind, XVector2f* positions, uint32_t count);
    virtual float GetEquipExplosionRadius(uint32_t equip);
    virtual float GetEquipMaxDamage(uint32_t equip);
    virtual float GetEquipEffectRadius(uint32_t equip);
    // The trigger radius of sentry guns and mines; 1e16 for the rest.
    virtual float GetEquipTriggerRadius(uint32_t equip);
    float GetMaxTriggerRadius() const { return m_maxTriggerRadius; }

    // ---- the lists ----
    virtual uint32_t GetListedPayloadCount();
    // 0 past the count.
    virtual uint32_t GetListedPayload(uint32_t index);
    uint32_t GetLastWeaponPayload() const { return m_block.lastWeaponPayload; }
    uint32_t GetLastPayload() const { return m_block.lastPayload; }
    // Asks every live listed payload for the inputs it takes and drops the gone ones.
    virtual void GetControlFlags(PayloadInputQuery* query);
    float GetRandom(uint32_t n) const { return m_block.randomTable[n % kRandomTable]; }

    // ---- round and turn ----
    virtual void TriggerAll();
    virtual void OnNextTurn();
    virtual void OnRoundEnd();
    // While the turn ends: true when a live payload started an action.
    virtual bool RunTurnEndActions();
    virtual void OnRoundClosing() {}
    virtual void OnEndingTurn() {}
    // A firing with a payload of the kind has finished: outside an AI simulation the turn moves
    // on to its retreat time. The kind itself is not used.
    virtual void RequestRetreat(uint32_t kind);

    uint32_t GetPoolSize(uint32_t kind) const { return kind < kPoolCount ? uint32_t(m_pools[kind].payloads.size()) : 0; }
    bool IsPoolRecyclable(uint32_t kind) const { return kind < kPoolCount && m_pools[kind].recyclable; }
    BasePayload* GetPooledPayload(uint32_t kind, uint32_t slot) const;
    const Block& GetManagerBlock() const { return m_block; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit PayloadMan(HuxClass* record = GetStaticClass());
    ~PayloadMan() override;

private:
    struct Pool
    {
        bool recyclable = false;
        std::vector<BasePayload*> payloads;
        // The slots handed out again while alive in the logic frame named (a bit a slot): a burst
        // of one launch time larger than the pool takes each oldest slot once, not slot 0 again
        // and again. Only that frame's record counts, so it needs no place in a snapshot.
        uint32_t reusedFrame = ~0u;
        std::bitset<kMaxPoolSize> reusedSlots;
    };

    // A free (or, recycling, the oldest) payload of the kind, within its deployment limit.
    BasePayload* AcquirePayload(uint32_t kind, bool skipLimit);
    bool IsKindReady(uint32_t kind, bool (&visited)[kPoolCount]);
    bool IsWithinLimit(uint32_t kind);
    // Into the first empty entry unless listed already; not listed when the list is full.
    static void AddToList(uint32_t (&list)[kListSlots], uint32_t handle);
    static uint32_t LastOf(const uint32_t (&list)[kListSlots]);
    // The entry removed, later entries one place forward.
    static void RemoveFromList(uint32_t (&list)[kListSlots], uint32_t i);
    bool IsLive(uint32_t handle) const;
    void ClearState();

    Block m_block;
    Pool m_pools[kPoolCount];
    float m_maxTriggerRadius = 0.0f;

    static inline uint32_t s_randomSeedWord = 0;
};

static_assert(sizeof(PayloadMan::Block) == 584, "the payload manager's block is 584 bytes");
static_assert(offsetof(PayloadMan::Block, weaponList) == 264, "the weapon list");
static_assert(offsetof(PayloadMan::Block, randomTable) == 520, "the random table");
