// GoatRopePhysics: a ninja rope whose fastened rope stretches. Every logic step while the rope
// is anchored the previous step's stretch is taken back and a new one, growing with the
// roper's speed up to a maximum, is added; everything else is the ninja rope's. The maximum
// and the elasticity come from the owner's datum ("GoatRopeMaxStretch", "GoatRopeElasticity");
// a missing key leaves 0, which switches the stretch off. Made by class id.
#pragma once

#include "Skurls/Physics/Rope/NinjaRopePhysics.h"

extern const CLSID CLSID_GoatRopePhysics;

class GoatRopePhysics : public NinjaRopePhysics
{
public:
    // The 12 bytes saved before the ninja rope's 92.
    struct StretchBlock
    {
        float stretch;
        float maxStretch;
        // Stretch per unit of roper speed (pixels per pixel a logic step).
        float elasticity;
    };

    // The ninja rope's tuning, then the two stretch keys.
    void LoadTuning(const HuxScript::Datum* datum);
    const StretchBlock& GetStretchBlock() const { return m_stretch; }

    HUX_SNAPSHOT_BLOCK_SLOTS
    // Swing and reel whatever the controllable gate says, then the stretch.
    void ControlStep() override;
    // A rope that fastens is a new rope: the stretch of the one let go is not in it.
    void ShootStep() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit GoatRopePhysics(HuxClass* record = GetStaticClass());
    ~GoatRopePhysics() override = default;

private:
    StretchBlock m_stretch = {0.0f, 0.0f, 0.0f};
};

static_assert(sizeof(GoatRopePhysics::StretchBlock) == 12, "the stretch part is 12 bytes");
