// SkurlSelectHelper: lets the player of the current team choose which of its creatures takes
// the turn. It marks one creature, steps to the next selectable one on "FuseNext" and confirms
// on the fire button or a movement key, which it passes on to the chosen creature so that it
// moves at once; the choice becomes the turn's creature. The gadget manager makes one for the
// real world and drives it; the computer players drive it when they choose.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

class Skurl;

extern const CLSID CLSID_SkurlSelectHelper;

class SkurlSelectHelper : public BaseEntity
{
public:
    static constexpr uint32_t kChannels = 6;
    // The channels, in the order they are read.
    enum Channel : uint32_t
    {
        kChannel_Fire = 0,
        kChannel_Next = 1,
        kChannel_Left = 2,
        kChannel_Right = 3,
        kChannel_Jump = 4,
        kChannel_Vehicle = 5,
    };
    enum State : int32_t
    {
        kState_Idle = 0,
        kState_Waiting = 1,
        kState_Choosing = 2,
    };
    // Mode bit 0: show at once, armed automatically; bit 1 is switched with it by the manager.
    static constexpr uint8_t kMode_Immediate = 0x01;
    static constexpr uint8_t kMode_Second = 0x02;
    static constexpr float kInterestSeconds = 500.0f;

    // The 112 bytes snapshots carry.
    struct Block
    {
        float inputValues[kChannels];
        float resetValues[kChannels];
        uint8_t channels[kChannels];
        uint8_t channelMask;
        uint8_t reserved0;
        int32_t handlerId;
        uint8_t armed;
        uint8_t reserved1[3];
        uint32_t unused;
        uint8_t modeFlags;
        uint8_t reserved2[3];
        int32_t state;
        int32_t team;
        int32_t member;
        int32_t activityRecord;
        float markerPosition[2];
        float interestTimeout;
        uint8_t tabSoundPending;
        uint8_t changed;
        uint8_t reserved3[2];
        float soundPosition[2];
    };

    // A selection from the team, the member marked first.
    void Begin(int32_t team, int32_t member);
    // Once per logic frame while a selection may run; true while choosing.
    bool UpdateSelection();
    // The marked member becomes the turn's creature; false (nothing changed) when it is blocked.
    bool Confirm();
    // The next selectable member is marked.
    void SelectNext();
    // Steps to the member when it is selectable and not the marked one; the number of steps.
    int32_t StepTo(int32_t member);
    void End();
    // The marked member's creature, or null.
    Skurl* GetSelectedSkurl();
    // An input event (kinds 13..18, -1 frame reset, -2 full reset) for an input action.
    void HandleInputEvent(int32_t kind, int32_t action, float value);

    void SetModeFlags(uint8_t bits, bool on);
    uint8_t GetModeFlags() const { return m_block.modeFlags; }
    int32_t GetState() const { return m_block.state; }
    int32_t GetTeam() const { return m_block.team; }
    int32_t GetMember() const { return m_block.member; }
    bool IsArmed() const { return m_block.armed != 0; }
    const Block& GetBlock() const { return m_block; }
    XVector3f GetPosition3() const;
    void SetPosition3(const XVector3f& position);

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void PostSnapshotLoad() override;
    int32_t GetSimulationIndex() override { return m_simulationIndex; }
    void GetTrackedValue(uint32_t key, void* out) override;
    void SetTrackedValue(uint32_t key, const void* in) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlSelectHelper(HuxClass* record = GetStaticClass());
    ~SkurlSelectHelper() override;

private:
    void Show();
    void Advance();
    void Choose();
    void ResetInputs();
    void Highlight(int32_t team, int32_t member);
    void SetInterest(int32_t level);
    void RemoveActivityRecord();
    bool IsSelectable(int32_t member) const;
    bool Held(uint32_t channel) const;
    bool Enabled(uint32_t channel) const { return (m_block.channelMask & (1u << channel)) != 0; }

    Block m_block{};
    int32_t m_simulationIndex = -1;
};

static_assert(sizeof(SkurlSelectHelper::Block) == 112, "the snapshot carries 112 bytes");
static_assert(offsetof(SkurlSelectHelper::Block, channels) == 48 && offsetof(SkurlSelectHelper::Block, handlerId) == 56 &&
                  offsetof(SkurlSelectHelper::Block, modeFlags) == 68 && offsetof(SkurlSelectHelper::Block, state) == 72 &&
                  offsetof(SkurlSelectHelper::Block, markerPosition) == 88 &&
                  offsetof(SkurlSelectHelper::Block, tabSoundPending) == 100 &&
                  offsetof(SkurlSelectHelper::Block, soundPosition) == 104,
              "the block's fields lie at their snapshot offsets");
