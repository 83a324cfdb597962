// PayloadMan: the round's payload manager, which holds every payload in use. The round logic
// makes it by class id and attaches it; while it exists it is published. Here so far: the first
// payload of a kind, the landscape objects' spawn and the list of landscape-object payloads
// (handles) with the questions asked of them; until the payloads are built none is made and
// every handle is gone.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

class BasePayload;

// What a gadget asks the live payloads each frame: the asking control's time and four flags the
// caller sets to 1, which the payloads that claim those inputs overwrite.
struct PayloadInputQuery
{
    float time;
    uint8_t flags[4];
};
struct PayloadSpawnDesc;

extern const CLSID CLSID_PayloadMan;

class PayloadMan : public BaseManager, public PublishedInstance<PayloadMan>
{
public:
    static PayloadMan* Get() { return GetInstance(); }
    // The word each payload's own random sequence is combined with (exclusive or); the round
    // sets it as it starts, the same on every machine.
    static void SetRandomSeedWord(uint32_t word) { s_randomSeedWord = word; }
    static uint32_t GetRandomSeedWord() { return s_randomSeedWord; }
    // The first payload of the kind (1 to 87) the manager holds, or null.
    virtual BasePayload* GetFirstPayload(uint32_t kind);
    // The live payloads of the kind, in the manager's order, up to capacity; their number.
    virtual uint32_t GetLivePayloads(uint32_t kind, BasePayload** out, uint32_t capacity);
    // Whether every payload of the kind in use reports ready; true for kinds 0 and 88, and while no
    // payload is pooled.
    virtual bool IsPayloadKindReady(uint32_t kind);
    // The live payloads' input claims written into the query; none live: left as it is.
    virtual void GetInputClaims(PayloadInputQuery* query);

    // A firing with a payload of the kind has finished: outside an AI simulation the turn moves
    // on to its retreat time. The kind itself is not used.
    virtual void RequestRetreat(uint32_t kind);
    // What the gadget manager tells of the round and turn (nothing yet: no payload is pooled):
    // play starts; the round ender has its result; a turn is about to start; a turn ends.
    virtual void OnPlayStart() {}
    virtual void OnPlayEnd(int32_t value) { (void)value; }
    virtual void OnTurnPending() {}
    virtual void OnTurnEnding() {}
    // Makes and deploys the payload of the description (in the real world or its simulation);
    // its handle, 0 when refused. None is made until the payloads are built.
    virtual uint32_t CreatePayload(const PayloadSpawnDesc& description);
    // The prototype of kinds 1..87 (its physics tuning is read), else null; none until the pools
    // exist.
    virtual BasePayload* GetPrototype(uint32_t kind);

    // ---- landscape objects (sentry guns, electromagnets, barrels, mines) ----
    // The list's room; it ends at the first 0 handle.
    static constexpr uint32_t kObjectPayloadSlots = 64;
    // Makes the object of the description (false when its kind's group is full): with place on
    // ground dropped onto the land below, with random placement at a place the landscape finds
    // for the count + 1 spacing. Registers mines with the event system under the scene id.
    virtual bool SpawnLandscapeObject(const PayloadSpawnDesc& description, bool placeOnGround,
                                      bool randomPlacement, uint32_t count);
    virtual uint32_t GetObjectPayloadCount();
    // 0 past the count.
    virtual uint32_t GetObjectPayloadHandle(uint32_t index);
    // The owner team; 4 when the payload is gone.
    virtual int32_t GetPayloadTeam(uint32_t handle);
    // The collision group; 0 when gone. Group 20 never opens or holds a building.
    virtual int32_t GetPayloadCollisionGroup(uint32_t handle);
    // False when gone or dead.
    virtual bool GetPayloadWorldPosition(uint32_t handle, XVector2f* position);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit PayloadMan(HuxClass* record = GetStaticClass());
    ~PayloadMan() override = default;

private:
    static inline uint32_t s_randomSeedWord = 0;
};
