// AIPayloadMan: the payloads a shot trial fires inside one simulation world. A world below the
// shot worlds' count holds one as its child. Making payloads while thousands of trial steps run
// would be slow, so it makes a fixed pool per payload kind once, when its world is set up (all
// paused), and hands them out to the trials; its pump then steps the world's active payloads
// with the trials' simplified fuse and lifetime rules and follows the shot's first payload until
// the shot is over. Only the job that runs its world uses it, so it takes no lock. Its one state
// byte is saved with its world, never in the game's snapshot.
#pragma once

#include <cstdint>

#include "Skurls/AI/AIPayloadPool.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "XBase/HuxTypes.h"
#include "XMath/XVector.h"

class AIShotSimData;
class BasePayload;
class DestructibleEntity;
struct PayloadInputQuery;
struct PayloadSpawnDesc;

extern const CLSID CLSID_AIPayloadMan;

class AIPayloadMan : public BaseManager
{
public:
    // Kinds 1..87 have pools; 0 is no payload.
    static constexpr uint32_t kKindCount = 88;
    // Past this much simulated time a payload is given up on, and the shot is over.
    static constexpr float kMaxSimulatedSecs = 20.0f;

    void SetSimulationIndex(int32_t index) { m_simulationIndex = index; }
    int32_t GetSimulationIndex() override { return m_simulationIndex; }

    // The equipment definitions held and the pools of every pooled kind made, all paused.
    void Initialise() override;
    // The logic step: the pump, not the task tree, steps the pooled payloads.
    float Update(float gameTime) override;
    void OnDetached() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // The kind's pool of count payloads of the class (kinds 0 and above 87: nothing; a class
    // that is no payload, or not built, leaves the pool empty).
    virtual void CreatePool(uint32_t kind, uint32_t count, bool mayRecycle, const CLSID& classId);
    // A payload of the description deployed in this world and told to the shot tester; null when
    // the kind has no pooled payload free, the description names another world, the world's
    // entity list is full or the payload is not alive once deployed.
    virtual BasePayload* CreatePayload(const PayloadSpawnDesc& description);
    // 0 with the payload, 0x80004005 when the kind has none to hand out.
    virtual HRESULT TakeFromPool(uint32_t kind, BasePayload** out, bool recycle);
    // A pooled payload of the equipment's kind exploded at the landscape position in this world;
    // false when none could be taken.
    virtual bool ExplodeAt(uint32_t equip, const XVector2f& at);
    // One step of every active pooled payload under the trials' rules; true once the shot is over.
    virtual bool PumpSimulation(AIShotSimData& simData);
    // The simulated gadget's payload control query, put to every active pooled payload.
    virtual void ForEachActivePayload(PayloadInputQuery* query);
    // Unless keep: every living pooled payload killed and run out (the world is being reset).
    virtual void DeactivateAll(bool keep);
    // The world's payloads given back for the next trial.
    void Reset() { DeactivateAll(false); }
    // The pool lists freed and the definitions given back (the payloads go with the children).
    void Shutdown() override;

    // A payload that lives in a simulation world.
    static bool IsSimulatedPayload(DestructibleEntity* entity);

    // Null for kinds 0 and above 87.
    const AIPayloadPool* GetPool(uint32_t kind) const { return kind != 0 && kind < kKindCount ? &m_pools[kind] : nullptr; }
    uint8_t GetState() const { return m_state; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AIPayloadMan(HuxClass* record = GetStaticClass());
    // The definitions' load given back when no detach did.
    ~AIPayloadMan() override;

private:
    // The kind's fuse, lifetime and suppression rules on one active payload.
    void ApplyTrialRules(BasePayload* payload, AIShotSimData& simData, float t, float step);
    // The shot's first payload: its passes over the shooter, its flight length and position.
    void TrackPrimary(BasePayload* payload, AIShotSimData& simData);

    AIPayloadPool m_pools[kKindCount];
    int32_t m_simulationIndex = -1;
    uint8_t m_state = 0;
    bool m_definitionsHeld = false;
};
