// ExplosionMan: the round's explosion manager, through which every explosion of the real world
// passes. A trigger keeps the explosion pending for a second of game time (an activity that
// holds the turn and that the camera can follow by its index), credits the attacker, shakes the
// camera, queues the land cut and plays the effect, sound and rumble; two updates later the
// physics world applies its damage and push. Land cuts wait in a list ordered by key (the
// online sequence number) and reach the world's destruction in the next update. A simulated
// explosion goes straight to its AI world. The round logic makes it by class id; while it
// exists it is published (explosion records draw their ids from it).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Explosion/LandCut.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "Skurls/TaskTree/Trackable.h"

extern const CLSID CLSID_ExplosionMan;

class ExplosionMan : public BaseManager, public Trackable, public PublishedInstance<ExplosionMan>
{
public:
    static constexpr uint32_t kMaxPending = 99;
    // The cuts one update takes; more are logged and dropped.
    static constexpr uint32_t kMaxLandCuts = 1024;
    static constexpr float kPendingSeconds = 1.0f;
    static constexpr int32_t kFrameDelay = 2;

    struct PendingEntry
    {
        int32_t activityId;
        float expiry;
        int32_t frameDelay;
        ExplosionDesc description;
        uint8_t applied;
        uint8_t pad[3];
    };

    // The pending explosions as snapshots hold them.
    struct Block
    {
        PendingEntry pending[kMaxPending];
        uint32_t count;
        uint32_t reserved;
        uint32_t serial;
        uint8_t reservedBlock[84];
    };

    // The cuts not yet made, in key order, with the unused records zero.
    struct CutBlock
    {
        uint32_t count;
        LandCut records[kMaxLandCuts];
    };

    struct State
    {
        Block block;
        CutBlock cuts;
    };

    // The whole explosion, or for a simulated one only its AI world's hit.
    virtual void TriggerExplosion(const ExplosionDesc& description);
    // Queues the description's land gouge (strength by where its shock falls to the soil's
    // damage); nothing for a simulated one, no gouge, a centre that is no number, or
    // indestructible land unless forced.
    virtual void CutLandscape(const ExplosionDesc& description, bool force);
    // Inserted after the cuts of equal or lower key, so equal keys keep their arrival order.
    void AddLandCut(const LandCut& cut);
    void AddLandCut(int16_t key, int16_t x, int16_t y, uint16_t radius, uint16_t strength, uint8_t flag);
    // The controller's rumble for the description (nothing without a pad manager).
    virtual void PlayRumble(const ExplosionDesc& description);
    // Retires pending entry i: its activity goes, the last entry takes its place and key.
    void RemovePending(uint32_t index);

    // The next explosion serial (explosion records of the real world take it as their id).
    uint32_t DrawSerial() { return ++m_state.block.serial; }
    uint32_t GetSerial() const { return m_state.block.serial; }
    uint32_t GetPendingCount() const { return m_state.block.count; }
    const PendingEntry& GetPending(uint32_t index) const { return m_state.block.pending[index]; }
    uint32_t GetLandCutCount() const { return m_state.cuts.count; }
    const LandCut& GetLandCut(uint32_t index) const { return m_state.cuts.records[index]; }
    float GetSoilCutOutDamage() const { return m_soilCutOutDamage; }
    bool IsAllLandIndestructible() const { return m_allIndestructible != 0; }
    // The push's reference point in legacy mode (game variable "UseLegacyExplosionYOffsetMode").
    static bool IsLegacyYOffsetMode();

    // "Pos2" of pending entry index, in world coordinates; (0, 0) beyond the count.
    void GetIndexedValue(uint32_t key, void* out, uint32_t index) override;
    void SetIndexedValue(uint32_t key, const void* in, uint32_t index) override;

    void Initialise() override;
    // Counts the delays down and applies the explosions due, retires the expired entries and
    // hands the queued cuts to the destruction.
    float Update(float gameTime) override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit ExplosionMan(HuxClass* record = GetStaticClass());
    ~ExplosionMan() override;
    // The one queued cut handed to the world's destruction (world position + 0.5, strength in
    // 0..1): the seam between the deterministic queue and the land's drawing.
    virtual void CutIntoLand(const LandCut& cut, float gameTime);

private:
    uint64_t ActivityKey(uint32_t index) const { return uint64_t(index) << 32 | GetHandle(); }
    void ShakeCamera(const ExplosionDesc& description);
    void ApplyDue(uint32_t count);
    void ProcessLandCuts(float gameTime);

    float m_soilCutOutDamage = 0.0f;
    uint8_t m_allIndestructible = 0;
    State m_state{};
    // While an update applies the explosions due: the entries set off meanwhile, by index. They
    // wait their own delay even where a full table put them among the entries being counted down.
    bool m_applying = false;
    uint8_t m_setOffWhileApplying[kMaxPending] = {};
    // A simulated explosion whose world is not there has been dropped and said so.
    bool m_droppedOrphan = false;
};

static_assert(sizeof(ExplosionMan::PendingEntry) == 276, "a pending entry is 276 bytes");
static_assert(sizeof(ExplosionMan::Block) == 27420, "the pending part is 27,420 bytes");
static_assert(sizeof(ExplosionMan::CutBlock) == 4 + 12 * ExplosionMan::kMaxLandCuts, "count and records");
static_assert(offsetof(ExplosionMan::State, cuts) == sizeof(ExplosionMan::Block), "the cuts follow unpadded");
