// RandomStrikeGadget: the meteor rain. One fire press pulls the camera back over the world and,
// over the next seconds, launches the equipment's payloads as meteors from high above at places
// drawn from the synchronised random samples, while up to 40 purely visual meteors streak down
// behind and splash out at the water. Made by the gadget manager for its kind; its 5,756-byte
// block is its snapshot state, before BaseGadget's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/BaseGadget.h"
#include "XApp/RandomSample.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class BaseMesh;
class BaseSound;
struct ControlState;

extern const CLSID CLSID_RandomStrikeGadget;

class RandomStrikeGadget : public BaseGadget
{
public:
    static constexpr const char* kHandlerName = "RandomStrikeGadget";
    static constexpr uint32_t kMaxMeteors = 40;
    static constexpr uint32_t kSamples = 380;
    // Payload kinds above this launch nothing.
    static constexpr uint32_t kLastPayloadKind = 87;
    static constexpr uint32_t kReplayStrikeInput = 8;

    enum State : int32_t
    {
        kState_Ready = 0,
        kState_Launching = 1,
        kState_Reloading = 2,
        kState_Finishing = 3,
        kState_Done = 4,
    };
    enum FakeState : int32_t
    {
        kFake_Waiting = 0,
        kFake_Falling = 1,
        kFake_Gone = 2,
    };

    struct Block
    {
        float values[2];
        float defaults[2];
        uint8_t states[2];
        uint8_t enableMask;
        uint8_t pad19;
        int32_t handlerId;
        int32_t state;
        float nextTime;
        int32_t count;
        int32_t launched;
        float starts[kMaxMeteors][2];
        float velocities[kMaxMeteors][2];
        int32_t order[kMaxMeteors];
        float gaps[kMaxMeteors];
        int32_t fakeCount;
        float nextFakeTime;
        float fakeStarts[kMaxMeteors][2];
        float fakeEnds[kMaxMeteors][2];
        float fakePositions[kMaxMeteors][2];
        float fakeSpawnTimes[kMaxMeteors];
        int32_t fakeStates[kMaxMeteors];
        int32_t fakeOrder[kMaxMeteors];
        uint8_t reserved[kMaxMeteors];
        float fakeGaps[kMaxMeteors];
        float launchDelay;
        int32_t randomCount;
        float resetDelay;
        float minDelay;
        float maxDelay;
        float minFakeDelay;
        float maxFakeDelay;
        float initialSpeed;
        float fakeTimeToImpact;
        float fakeSinkSpeed;
        float fakeScale;
        float fakeWaterLevelOffset;
        float fakeRemoveLevelOffset;
        float eventWaveSize;
        float eventWaveSpeed;
        float windStrength;
        RandomSample samples[kSamples];
        uint8_t started;
        uint8_t pad5753[3];
    };

    void Initialise() override;
    float Update(float gameTime) override;
    void OnDetached() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void PreSnapshotLoad() override;
    void PostSnapshotLoad() override;

    void Unequip(ControlState* control) override;
    void Equip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;

    virtual void AdvanceState(float time);
    virtual void SetState(int32_t state) { m_block.state = state; }

    // The handler's work for one event on an input-action index.
    void HandleStrikeInput(int32_t kind, int32_t actionIndex, float value);
    // The first held sample taken (0 when none is held); minus 0.5 for a centred one.
    float TakeFraction();
    float TakeCentredFraction() { return TakeFraction() - 0.5f; }
    // floor(fraction × n), 0 when no sample is held.
    uint32_t TakeIndex(uint32_t n);
    // Each entry swapped once with another drawn one; nothing below two entries, and a swap is
    // skipped once the samples run out.
    void Shuffle(int32_t* order, int32_t count);

    const Block& GetStrikeBlock() const { return m_block; }
    BaseMesh* GetFakeMesh(uint32_t i) const { return i < kMaxMeteors ? m_pFakes[i].Get() : nullptr; }
    BaseSound* GetRumbleSound() const { return m_pRumble.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit RandomStrikeGadget(HuxClass* record = GetStaticClass());
    ~RandomStrikeGadget() override;

    void ReadDefinitionKeys() override;

private:
    static int32_t OnInput(void* context, int32_t kind, int32_t action, float value);
    void ReadStrikeKeys();
    void Launch(float time);
    void SetUpFakeMeteors();
    void ResetFakeMeteor(uint32_t i);
    void UpdateLaunching(ControlState& control);
    void UpdateFakeMeteor(uint32_t i, float time);
    void EndLaunching(float time);
    void UpdateFinish(float time);
    void CutCounts();
    void HideMeshes(bool pause);
    void ResetInputs();
    void SetTurnClock(bool running);
    XVector2f VelocityTo(const XVector2f& start, const XVector2f& aim) const;

    Block m_block;
    HuxPtr<BaseMesh> m_pFakes[kMaxMeteors];
    HuxPtr<BaseSound> m_pRumble;
    XString m_steamEffect;
    XString m_fakeExplosion;
    XString m_fakeMeshName;
};

static_assert(sizeof(RandomStrikeGadget::Block) == 5756, "the meteor strike's block is 5,756 bytes");
static_assert(offsetof(RandomStrikeGadget::Block, handlerId) == 20 && offsetof(RandomStrikeGadget::Block, order) == 680 &&
                  offsetof(RandomStrikeGadget::Block, fakeCount) == 1000 &&
                  offsetof(RandomStrikeGadget::Block, reserved) == 2448 &&
                  offsetof(RandomStrikeGadget::Block, launchDelay) == 2648 &&
                  offsetof(RandomStrikeGadget::Block, samples) == 2712 &&
                  offsetof(RandomStrikeGadget::Block, started) == 5752,
              "the meteor strike's block keeps its offsets");
