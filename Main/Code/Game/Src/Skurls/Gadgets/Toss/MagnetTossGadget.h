// MagnetTossGadget: the electromagnet's toss. The magnet pulls (attract) or pushes (repel); a
// fresh equip starts in repel and says so, and each release of the fuse key while ready flips
// the mode, which the placed magnet takes from its spawn description. The owner's pose follows
// the mode (the definition's first "Poser" section for attract, the next one for repel). Its
// 12-byte block goes into snapshots ahead of the toss's.
#pragma once

#include <cstdint>

#include "Skurls/Gadgets/Toss/TossGadget.h"

extern const CLSID CLSID_MagnetTossGadget;

class MagnetTossGadget : public TossGadget
{
public:
    static constexpr const char* kAttractText = "Com.MagnetMode.Attract";
    static constexpr const char* kRepelText = "Com.MagnetMode.Repel";

    struct MagnetBlock
    {
        uint32_t unused;
        uint32_t attractPoserId;
        uint32_t repelPoserId;
    };

    void Initialise() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) override;
    uint32_t GetPoserId() override;
    void Equip(ControlState* control) override;
    void BeginToss(ControlState& control) override;
    void UpdateReady(ControlState& control) override;
    void ToggleMode() override;

    const MagnetBlock& GetMagnetBlock() const { return m_magnet; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit MagnetTossGadget(HuxClass* record = GetStaticClass());
    ~MagnetTossGadget() override;

private:
    MagnetBlock m_magnet;
};

static_assert(sizeof(MagnetTossGadget::MagnetBlock) == 12, "the magnet toss's block is 12 bytes");
