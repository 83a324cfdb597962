// WaterMan: the splashes where something falls into the water or skims across it: a short
// animated splash mesh on the surface under the object and a sound as loud as the object is
// fast. Requests may come from the physics steps on pool threads, so they are only queued (under
// the lock); the manager's own update, and the task manager's pass after each frame's pool wait,
// start them on the logic thread, in the order of their bytes, so the slots they take do not
// depend on which thread queued first and no request is left pending when the frame ends. At most 16 play at
// once; a request that finds no free slot is dropped. The slots are its snapshot block, left out
// of snapshots in a network game.
#pragma once

#include <cstdint>
#include <vector>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "XBase/HuxPtr.h"
#include "XT/XTCriticalSection.h"

class BaseMesh;

extern const CLSID CLSID_WaterMan;

class WaterMan : public BaseManager
{
public:
    static constexpr uint32_t kSlotCount = 16;
    static constexpr int32_t kKind_Plain = 0;
    static constexpr int32_t kKind_Skim = 1;
    static constexpr int32_t kKind_Creature = 2;
    static constexpr float kDefaultSkimScale = 0.75f;

    struct SplashSlot
    {
        uint8_t busy;
        uint8_t reserved[3];
        int32_t meshIndex;
        int32_t stopAnimation;
        int32_t requestedAnimation;
        int32_t currentAnimation;
    };
    struct SplashRequest
    {
        int32_t kind;
        float position[3];
        float velocity[2];
        float scale;
    };

    // The instance, or null.
    static WaterMan* Get();

    // World position and velocity; size is the width of the object's collision mask.
    void QueueSplash(float x, float y, float z, float vx, float vy, int32_t kind, float size);
    void QueueSplash2D(float x, float y, float vx, float vy, int32_t kind, float size);
    // Starts what the general pool's jobs queued (logic thread, after the frame's pool wait).
    static void StartSplashesQueuedByJobs();
    // The scale a request of the kind and object size gets.
    float GetSplashScale(int32_t kind, float size) const;

    void Initialise() override;
    float Update(float gameTime) override;
    int32_t IsSnapshotEnabled() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    const SplashSlot& GetSlot(uint32_t i) const { return m_slots[i < kSlotCount ? i : 0]; }
    BaseMesh* GetMesh(uint32_t i) const;
    uint32_t GetQueuedCount();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit WaterMan(HuxClass* record = GetStaticClass());
    ~WaterMan() override;

private:
    // Takes the queue under the lock and starts its requests, marking the slots they took.
    void StartQueued(bool (&started)[kSlotCount]);
    void StartSplash(const SplashRequest& request, bool (&started)[kSlotCount]);
    void UpdateSlot(uint32_t i, bool startedNow);
    void EndSplash(uint32_t i);

    SplashSlot m_slots[kSlotCount];
    HuxPtr<BaseMesh> m_meshes[kSlotCount];
    XTCriticalSection m_lock;
    std::vector<SplashRequest> m_requests;
    float m_maxObjectSize = 0.0f;
    float m_maxScale = 0.0f;
    bool m_snapshotEnabled = true;
};

static_assert(sizeof(WaterMan::SplashSlot) == 20, "a splash slot is 20 bytes");
static_assert(sizeof(WaterMan::SplashRequest) == 28, "a splash request is 28 bytes, without padding");
