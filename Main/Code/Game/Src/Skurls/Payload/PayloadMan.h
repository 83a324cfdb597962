// PayloadMan: the round's payload manager, which holds every payload in use. The round logic
// makes it by class id and attaches it; while it exists it is published. Here so far: the first
// payload of a kind, which none is until the payloads are built.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

class BasePayload;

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

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit PayloadMan(HuxClass* record = GetStaticClass());
    ~PayloadMan() override = default;

private:
    static inline uint32_t s_randomSeedWord = 0;
};
