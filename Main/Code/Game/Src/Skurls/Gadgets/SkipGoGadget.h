// SkipGoGadget: ends the turn the moment it is fired. While held it plays its skip sound (stopped
// while the owner moves); a fire press, or being in a vehicle, makes the owner say its skip line,
// completes the use and gives the turn its skipped result; the accept sound plays on the next
// update where the owner stood. It listens through an input handler of its own, whose id its
// 32-byte block carries and a load keeps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/BaseGadget.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

class BaseSound;

extern const CLSID CLSID_SkipGoGadget;

class SkipGoGadget : public BaseGadget
{
public:
    static constexpr const char* kHandlerName = "SkipGoGadget";
    static constexpr const char* kFireAction = "SkurlFireWeapon";
    // The turn ender's result of a skipped turn.
    static constexpr int32_t kSkippedResult = 3;

    struct SkipBlock
    {
        float fireValue;
        float defaultFireValue;
        uint8_t fireState;
        uint8_t validMask;
        uint8_t reserved10[2];
        int32_t handlerId;
        uint8_t acceptPending;
        uint8_t reserved17[3];
        float acceptPosition[2];
        uint8_t silenced;
        uint8_t reserved29[3];
    };

    void Initialise() override;
    float Update(float gameTime) override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void OnRoundEnding() override;
    void Unequip(ControlState* control) override;
    void Equip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;

    // The handler's work for one event on an input-action index.
    void HandleSkipInput(int32_t kind, int32_t actionIndex, float value);

    const SkipBlock& GetSkipBlock() const { return m_skip; }
    BaseSound* GetSkipSound() const { return m_pSkipSound.Get(); }
    const XString& GetAcceptSound() const { return m_acceptSound; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkipGoGadget(HuxClass* record = GetStaticClass());
    ~SkipGoGadget() override;

    void ReadDefinitionKeys() override;

private:
    static int32_t OnSkipInput(void* context, int32_t kind, int32_t action, float value);
    // The creature that skips: the vehicle's occupant, or the owner.
    int32_t FindSkipper(const ControlState& control) const;
    void UpdateSkipSound(const ControlState& control);
    // This frame's fire (always, in a vehicle); the press is used up.
    bool TakeFire(const ControlState& control);
    void ClearFire();
    void Skip(int32_t skipper);

    SkipBlock m_skip;
    HuxPtr<BaseSound> m_pSkipSound;
    XString m_skipSound;
    XString m_acceptSound;
};

static_assert(sizeof(SkipGoGadget::SkipBlock) == 32, "the skip block is 32 bytes");
static_assert(offsetof(SkipGoGadget::SkipBlock, handlerId) == 12 &&
                  offsetof(SkipGoGadget::SkipBlock, acceptPosition) == 20 &&
                  offsetof(SkipGoGadget::SkipBlock, silenced) == 28,
              "the skip block keeps its offsets");
