// The creature's own half of using a weapon or tool: the legacy weapon record in use decides how
// the creature aims, what the fire button does, how long PreFiring, PostFiring and RepeatFiring
// last and when the gadget takes over (state GadgetControl). The gadget does the firing itself;
// the creature's states never raise the power. The legacy animation is the states' clock.
// A creature without a record, or with a record of fire type 0, aims and fires nothing, but a
// firing state it is already in still runs out.
#include <cmath>
#include <initializer_list>

#include "Skurls/Creature/IsOneOf.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Equip/LegacyWeaponData.h"
#include "Skurls/Physics/LegacyHelpers.h"

namespace
{
constexpr float kAimStep = 1.0f / 128.0f;
constexpr float kSnapGap = 1.0f / 180.0f;
constexpr int32_t kRepeatStep = 20;
constexpr int32_t kIdleAnimation = 14;
constexpr int32_t kAimingAnimation = 85;
constexpr int32_t kMaxPayloadKind = 87;

enum FireType : uint32_t
{
    kFire_None = 0,
    kFire_Aimed = 1,
    kFire_Placed = 2,
    kFire_Targeted = 3,
    kFire_Tool = 4,
};

// The fields of a record that the states read, zero without a record.
struct Weapon
{
    uint32_t fireType = 0;
    uint32_t subtype = 0;
    uint32_t method = 0;
    int32_t count = 0;
    int32_t value = 0;
    uint32_t aimedSelector = 0;
    uint16_t heldSelector = 0;

    bool Is(uint32_t type, std::initializer_list<uint32_t> subtypes) const
    {
        return fireType == type && IsOneOf(subtype, subtypes);
    }
};

Weapon WeaponOf(const LegacyWeaponEntry* entry)
{
    Weapon w;
    if (entry == nullptr)
        return w;
    w.fireType = entry->GetFireType();
    w.subtype = entry->GetSubtype();
    w.method = entry->GetMethod();
    w.count = entry->GetCount();
    w.value = entry->GetValue();
    w.aimedSelector = entry->GetAimedSelector();
    w.heldSelector = entry->GetHeldSelector();
    return w;
}

// A multiple of 1/128 (truncated toward zero) within 0..1; not a number reads 0.
float TruncateAim(float aim)
{
    const float within = aim >= 0.0f ? (aim <= 1.0f ? aim : 1.0f) : 0.0f;
    return float(int32_t(within * 128.0f)) / 128.0f;
}

// Limited to low..high and then put on the 1/128 grid without leaving the limits: truncation
// alone would take a lower limit that is not on the grid (the rope's 0.05) below it.
float ClampAimOnGrid(float aim, float low, float high)
{
    const float on = TruncateAim(ClampFloat(aim, low, high));
    return on < low && on + 1.0f / 128.0f <= high ? on + 1.0f / 128.0f : on;
}

int32_t PickBySelector(uint32_t selector, const uint32_t (&selectors)[4], const int32_t (&animations)[4])
{
    for (int32_t i = 0; i < 4; ++i)
    {
        if (selectors[i] == selector)
            return animations[i];
    }
    return 0;
}

int32_t AimAnimationOf(const Weapon& w)
{
    switch (w.fireType)
    {
    case kFire_Aimed:
        switch (w.subtype)
        {
        case 1:
            return 35;
        case 2:
            return PickBySelector(w.aimedSelector, {20, 37, 49, 50}, {22, 39, 55, 56});
        case 3:
            return 30;
        case 4:
            return 36;
        case 5:
            return 34;
        case 9:
            return 31;
        case 11:
            return 32;
        case 12:
            return 33;
        default:
            return 0;
        }
    case kFire_Placed:
        if (w.subtype == 1)
            return 80;
        return w.subtype == 2 ? PickBySelector(w.heldSelector, {42, 43, 46, 90}, {69, 54, 70, 71}) : 0;
    case kFire_Targeted:
        return 89;
    case kFire_Tool:
    {
        static constexpr int32_t kTools[7] = {81, 82, 15, 83, 72, 0, 16};
        return w.subtype >= 1 && w.subtype <= 7 ? kTools[w.subtype - 1] : 0;
    }
    default:
        return 0;
    }
}

bool IsAirborne(int32_t state)
{
    return state == kSkurlState_PreJump || state == kSkurlState_Jumping || state == kSkurlState_Landing ||
           state == kSkurlState_Falling;
}
} // namespace

const LegacyWeaponEntry* Skurl::GetLegacyRecord() const
{
    if (m_block.legacyWeapon == 0)
        return nullptr;
    const LegacyWeaponData* table = LegacyWeaponData::GetInstance();
    return table != nullptr ? table->GetEntry(m_block.legacyWeapon) : nullptr;
}

int32_t Skurl::GetAimAnimation() const
{
    return AimAnimationOf(WeaponOf(GetLegacyRecord()));
}

bool Skurl::AimsWhenIdle() const
{
    return !WeaponOf(GetLegacyRecord()).Is(kFire_Tool, {1, 6, 7});
}

void Skurl::StartIdleAnimation()
{
    m_block.animation.Start(kIdleAnimation);
}

// ---- selecting, the fire button and the aim keys ----

void Skurl::SelectLegacyWeapon(int32_t id)
{
    Block& b = m_block;
    // The gadget holds the creature: it keeps its weapon.
    if (b.control.TestGadgetFlag(8))
        return;
    b.legacyWeapon = id;
    b.flagsA &= uint8_t(~kA_AimTracking);
    const int32_t state = GetEffectiveState();
    if (state != kSkurlState_Standing && state != kSkurlState_Aiming)
        return;
    // Aiming again from Standing runs the Aiming entry with the new record.
    if (state == kSkurlState_Aiming)
        SetState(kSkurlState_Standing);
    const Weapon w = WeaponOf(GetLegacyRecord());
    if ((w.fireType >= kFire_Aimed && w.fireType <= kFire_Targeted) || w.Is(kFire_Tool, {1, 2, 3, 4, 5}))
        SetState(kSkurlState_Aiming);
}

void Skurl::OnFirePressed()
{
    Block& b = m_block;
    if (b.legacyWeapon == 0 || b.legacyWeapon == 1 || b.legacyWeapon == 43)
        return;
    const int32_t state = GetEffectiveState();
    if (state > kSkurlState_Falling)
        return;
    if (IsAirborne(state))
    {
        FireInAir();
        return;
    }
    if (state != kSkurlState_Standing && state != kSkurlState_Walking && state != kSkurlState_Aiming)
        return;
    const Weapon w = WeaponOf(GetLegacyRecord());
    if (w.fireType == kFire_None)
        return;
    const int32_t d = b.held[kRight] - b.held[kLeft];
    b.power = 0.0f;
    b.shotsFired = 1;
    b.shotLimit = 1;
    if (w.Is(kFire_Tool, {3}))
    {
        // The rope is thrown from where the creature faces.
        if (d != 0)
            b.facing = d;
        SetState(kSkurlState_InitialFiringNinjaRope);
        return;
    }
    switch (w.fireType)
    {
    case kFire_Aimed:
        if (w.method == 2)
        {
            if (w.value != 0)
            {
                b.power = float(w.value) / 100.0f;
                SetState(kSkurlState_PreFiring);
            }
            else
                SetState(kSkurlState_Powerup);
        }
        else if (w.method == 1)
        {
            b.shotLimit = w.count;
            SetState(kSkurlState_PreFiring);
        }
        // These keep aiming while their gadget fires.
        if (w.subtype == 3 || w.subtype == 7 || w.subtype == 11 || w.subtype == 12)
            SetState(kSkurlState_Aiming);
        break;
    case kFire_Placed:
        if (w.subtype == 2)
        {
            b.power = float(w.count) / 100.0f;
            SetState(kSkurlState_PreFiring);
        }
        else if (w.subtype == 1)
        {
            b.power = 0.05f;
            SetState(kSkurlState_PreFiring);
        }
        break;
    case kFire_Targeted:
        SetState(kSkurlState_PreFiring);
        break;
    case kFire_Tool:
        if (w.subtype == 2 || w.subtype == 4 || w.subtype == 5)
            SetState(kSkurlState_PreFiring);
        else if (w.subtype == 1 || w.subtype == 6 || w.subtype == 7)
            SetState(kSkurlState_Standing);
        break;
    default:
        break;
    }
    if (d != 0)
        b.facing = d;
}

bool Skurl::FireInAir()
{
    Block& b = m_block;
    const Weapon w = WeaponOf(GetLegacyRecord());
    if (w.fireType != kFire_Tool)
        return false;
    switch (w.subtype)
    {
    case 1:
        return FireNow();
    case 6:
        RequestState(kSkurlState_GadgetControl);
        return true;
    case 3:
        // The creature has no walk-lock or rest latch of its own, so the rope aim is always
        // brought within its limits.
        b.aimValue = ClampFloat(b.aimValue, m_tuning.ropeAimAngleMin, m_tuning.ropeAimAngleMax);
        return true;
    default:
        return false;
    }
}

void Skurl::OnFireReleased()
{
    if (m_block.legacyWeapon == 0 || IsInVehicle() || IsAtStaticGun())
        return;
    const Weapon w = WeaponOf(GetLegacyRecord());
    if (w.fireType == kFire_Aimed)
    {
        if (GetEffectiveState() == kSkurlState_Powerup)
            SetState(kSkurlState_PreFiring);
    }
    else if (w.fireType == kFire_Targeted)
    {
        if (!IsOnRope() && m_block.state != kSkurlState_RopePrawning)
            SetState(kSkurlState_Standing);
    }
}

void Skurl::AdjustAim()
{
    Block& b = m_block;
    const Weapon w = WeaponOf(GetLegacyRecord());
    const bool moves = w.fireType == kFire_Aimed || w.Is(kFire_Tool, {3});
    if (!moves && w.fireType != kFire_Placed)
        return;
    if (GetEffectiveState() != kSkurlState_Aiming)
        RequestState(kSkurlState_Aiming);
    if (moves)
    {
        // Both keys held leave the aim where it is.
        if (b.held[kDown] != 0)
            b.aimValue -= kAimStep;
        if (b.held[kUp] != 0)
            b.aimValue += kAimStep;
        if (w.fireType == kFire_Aimed && w.subtype == 10)
            b.aimValue = ClampFloat(b.aimValue, 0.25f, 0.75f);
        else if (w.fireType == kFire_Tool)
        {
            b.aimValue = ClampAimOnGrid(b.aimValue, m_tuning.ropeAimAngleMin, m_tuning.ropeAimAngleMax);
            return;
        }
    }
    b.aimValue = TruncateAim(b.aimValue);
}

void Skurl::TrackAim()
{
    Block& b = m_block;
    if ((b.flagsA & kA_AimTracking) == 0 || b.legacyWeapon == 0)
        return;
    const float frame = b.animation.frame;
    const float aim = b.aimValue;
    if (frame == aim || b.animation.animation != GetAimAnimation())
        return;
    // Close 30 % of the gap each frame; snap once it is smaller than a degree's worth.
    const float gap = std::fabs(frame - aim);
    b.animation.SetFrame(gap < kSnapGap ? aim : 0.7f * frame + 0.3f * aim);
}

// ---- firing ----

bool Skurl::FireNow()
{
    Block& b = m_block;
    if (WeaponOf(GetLegacyRecord()).fireType != kFire_Tool)
        return false;
    b.flagsA &= uint8_t(~kA_AimTracking);
    b.power = 0.0f;
    b.shotsFired = 1;
    b.shotLimit = 1;
    HandOverToGadget();
    // The tool is used up at once: the creature drops it.
    const int32_t state = GetEffectiveState();
    if ((state >= kSkurlState_Aiming && state <= kSkurlState_InitialFiringNinjaRope) ||
        state == kSkurlState_GadgetControl)
        RequestState(kSkurlState_Standing);
    b.legacyWeapon = 0;
    b.flagsA &= uint8_t(~kA_AimTracking);
    return true;
}

void Skurl::HandOverToGadget()
{
    const Weapon w = WeaponOf(GetLegacyRecord());
    if ((w.fireType >= kFire_Aimed && w.fireType <= kFire_Targeted) || w.Is(kFire_Tool, {1, 2, 4, 5, 7}))
        RequestState(kSkurlState_GadgetControl);
    else if (w.Is(kFire_Tool, {3}))
        RequestState(kSkurlState_InitialFiringNinjaRope);
}

void Skurl::UseSpreadSample()
{
    for (RandomSample& sample : m_block.samples)
    {
        if (sample.IsHeld())
        {
            sample.TakeFloat();
            return;
        }
    }
}

// ---- entering the states ----

void Skurl::EnterAiming(int32_t previous)
{
    Block& b = m_block;
    const Weapon w = WeaponOf(GetLegacyRecord());
    if (w.fireType == kFire_None)
        return;
    b.power = 0.0f;
    // Between the shots of one use the creature keeps its pose.
    if (previous == kSkurlState_RepeatFiring)
        return;
    b.animation.Clear();
    if (previous == kSkurlState_Standing && w.fireType == kFire_Tool)
    {
        if (w.subtype == 3)
        {
            b.animation.Start(18);
            b.aimValue = ClampAimOnGrid(b.aimValue, m_tuning.ropeAimAngleMin, m_tuning.ropeAimAngleMax);
        }
        else if (w.subtype == 2)
        {
            b.animation.Start(27);
            b.aimValue = ClampFloat(b.aimValue, 0.5f, 0.85f);
        }
    }
    b.flagsA &= uint8_t(~kA_AimTracking);
    if (w.Is(kFire_Tool, {5}))
    {
        // The torch digs in one of three directions: down, level or up at 45 degrees.
        int32_t k = int32_t(b.aimValue * 8.0f + 0.5f);
        k = k < 3 ? 3 : k > 5 ? 5 : k;
        b.aimValue = float(k) / 8.0f;
    }
    if (w.fireType == kFire_Aimed && w.method != 1)
    {
        const int32_t id = b.legacyWeapon;
        if (id != 1 && id != 2 && id != 4 && id != 5 && id != 6 && id != 24)
            b.flagsA |= kA_AimTracking;
    }
    b.aimValue = TruncateAim(b.aimValue);
    b.animation.Start(kAimingAnimation);
}

void Skurl::EnterPreFiring(int32_t previousAnimation)
{
    Block& b = m_block;
    const Weapon w = WeaponOf(GetLegacyRecord());
    if (w.fireType == kFire_None)
        return;
    b.power = 0.0f;
    b.fireCountdown = 1;
    const int32_t aimAnimation = AimAnimationOf(w);
    if (previousAnimation == aimAnimation)
        b.animation.SetFrame(b.aimValue);
    else
    {
        b.animation.Clear();
        b.animation.StartAt(aimAnimation, b.aimValue);
    }
    b.repeatDelay = 0;
    if (w.fireType == kFire_Tool)
    {
        if (w.subtype == 7)
        {
            b.flagsA &= uint8_t(~kA_AimTracking);
            b.animation.Clear();
            b.animation.Start(59);
        }
        else if (w.subtype == 4)
            b.animation.Start(58);
        else if (w.subtype == 1)
        {
            b.animation.Clear();
            b.animation.Start(57);
        }
    }
    else if (w.fireType == kFire_Aimed)
    {
        if (w.method == 1)
            b.repeatDelay = w.value;
        if (w.subtype == 5)
            b.fireCountdown = 20;
    }
}

void Skurl::EnterPostFiring()
{
    m_block.fireCountdown = 0;
}

void Skurl::EnterRepeatFiring(int32_t previousAnimation, float previousFrame)
{
    Block& b = m_block;
    const Weapon w = WeaponOf(GetLegacyRecord());
    if (w.fireType != kFire_Aimed && w.fireType != kFire_Placed)
        return;
    if ((w.fireType == kFire_Placed || w.subtype == 2) && b.shotsFired == b.shotLimit)
        return;
    const int32_t aimAnimation = AimAnimationOf(w);
    if (previousAnimation != aimAnimation)
        b.animation.StartAt(aimAnimation, previousFrame);
}

// ---- the states' updates (the job step) ----

void Skurl::UpdatePreFiring(bool finished)
{
    Block& b = m_block;
    const Weapon w = WeaponOf(GetLegacyRecord());
    // Tools with a wind-up and the targeted weapons wait for their animation.
    if ((w.Is(kFire_Tool, {1, 7}) || w.fireType == kFire_Targeted) && !finished)
        return;
    if (b.fireCountdown > 0)
    {
        --b.fireCountdown;
        return;
    }
    if (w.fireType == kFire_Aimed)
        UseSpreadSample();
    HandOverToGadget();
    if (GetEffectiveState() == kSkurlState_PreFiring)
        SetState(kSkurlState_PostFiring);
}

void Skurl::UpdatePostFiring()
{
    Block& b = m_block;
    if (b.fireCountdown > 0)
    {
        --b.fireCountdown;
        return;
    }
    SetState(kSkurlState_RepeatFiring);
}

void Skurl::UpdateRepeatFiring()
{
    Block& b = m_block;
    if (b.shotsFired < b.shotLimit)
    {
        b.repeatDelay -= kRepeatStep;
        if (b.repeatDelay <= 0)
        {
            ++b.shotsFired;
            SetState(kSkurlState_PreFiring);
        }
        return;
    }
    // The use is over: the turn may move on to its retreat.
    const uint32_t kind = b.currentEquip >= 0 ? GetEquipPayloadKind(uint32_t(b.currentEquip)) : 0;
    if (kind >= 1 && kind <= kMaxPayloadKind && IsSimulated() == 0)
        PostRetreat(kind);
    SetState(kSkurlState_Standing);
}
