// SkurlSelectGadget: the tool that hands the rest of the turn to another creature of the team.
// The choosing itself is the select helper's, which the gadget manager gives every gadget in the
// real world; this gadget starts and ends it, makes the start of a choice a use (a bonus on the
// turn clock), holds the owner still while the choice runs and completes the use when it is over.
// Its 16-byte block goes into snapshots ahead of the gadget's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/BaseGadget.h"
#include "XBase/XString.h"

extern const CLSID CLSID_SkurlSelectGadget;

class SkurlSelectGadget : public BaseGadget
{
public:
    static constexpr const char* kStatusText = "Skurl Selecting";

    enum State : int32_t
    {
        kState_Waiting = 0,
        kState_Selecting = 1,
        kState_Done = 2,
    };

    struct Block
    {
        int32_t state;
        uint8_t reserved;
        uint8_t acceptSoundPending;
        uint8_t padding[2];
        float acceptSoundPosition[2]; // world coordinates
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Unequip(ControlState* control) override;
    void Equip(ControlState* control) override;
    void Cancel() override;
    XString GetDebugText() override;
    void UpdateControl(ControlState& control) override;
    // Another equipment asked for once the choice started: the chosen creature is committed and
    // gets it. Always false: the gadget manager itself changes nothing.
    bool HandleEquipRequest(uint32_t equipIndex, ControlState* control) override;
    void OnTurnEndSignalled() override;

    void BeginSelecting(ControlState& control);
    void UpdateSelecting(ControlState& control);
    void FinishSelecting(ControlState& control);

    const Block& GetSelectBlock() const { return m_select; }
    float GetTimeBonus() const { return m_timeBonus; }
    const XString& GetAcceptSound() const { return m_acceptSound; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlSelectGadget(HuxClass* record = GetStaticClass());
    ~SkurlSelectGadget() override;

    // The keys read at equip, read again with the definition after a load into a world that
    // never equipped the gadget: a save taken while it waits for the choice brings no bonus.
    void ReadDefinitionKeys() override;

private:
    void ReadSelectKeys();
    // Not falling, and on the ground, not jumping or allowed to deploy while jumping.
    bool MayFinish(const ControlState& control) const;
    bool IsHelperChoosing() const;
    void EndHelper();

    Block m_select;
    float m_timeBonus = 0.0f;
    XString m_acceptSound;
};

static_assert(sizeof(SkurlSelectGadget::Block) == 16, "the select gadget's block is 16 bytes");
static_assert(offsetof(SkurlSelectGadget::Block, acceptSoundPosition) == 8, "the select gadget's block keeps its offsets");
