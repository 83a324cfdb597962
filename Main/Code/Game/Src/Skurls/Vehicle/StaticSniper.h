// StaticSniper: the sniper emplacement. Undamaged, its sight line shows steadily while its
// driver's turn runs; damaged, it flickers with the sum of two sines of their own rates. The
// sway phases, amplitude and rates are its snapshot, in front of the static gun's.
#pragma once

#include <cstdint>

#include "Skurls/Vehicle/StaticGun.h"

class StaticSniper : public StaticGun
{
public:
    static constexpr uint32_t kMask = 18;
    struct SwayBlock
    {
        float phase[2];
        float amplitude;
        float frequency[2];
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void CreateParts() override { CreateStaticPart(kMask); }

    // The sight line of a frame of dt: steady undamaged, else the sway advanced and its sign.
    bool StepSightLine(float timeStep);
    const SwayBlock& GetSwayBlock() const { return m_sway; }
    SwayBlock& MutableSwayBlock() { return m_sway; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit StaticSniper(HuxClass* record = GetStaticClass());
    ~StaticSniper() override = default;

private:
    void ResetSway();

    SwayBlock m_sway;
};

static_assert(sizeof(StaticSniper::SwayBlock) == 20, "the sniper's block is 20 bytes");
