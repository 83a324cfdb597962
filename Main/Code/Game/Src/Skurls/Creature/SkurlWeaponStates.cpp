// The creature's own half of using a weapon or tool: the legacy weapon record in use decides how
// the creature aims, what the fire button does, how long PreFiring, PostFiring and RepeatFiring
// last and when the gadget takes over (state GadgetControl).
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/LegacyWeaponData.h"

const LegacyWeaponEntry* Skurl::GetLegacyRecord() const
{
    return nullptr;
}

void Skurl::SelectLegacyWeapon(int32_t) {}

void Skurl::OnFirePressed() {}

void Skurl::OnFireReleased() {}

void Skurl::AdjustAim() {}

bool Skurl::FireInAir()
{
    return false;
}

bool Skurl::FireNow()
{
    return false;
}

void Skurl::HandOverToGadget() {}

int32_t Skurl::GetAimAnimation() const
{
    return 0;
}

void Skurl::TrackAim() {}

void Skurl::StartIdleAnimation() {}

void Skurl::EnterAiming(int32_t) {}

void Skurl::EnterPreFiring(int32_t) {}

void Skurl::EnterPostFiring() {}

void Skurl::EnterRepeatFiring(int32_t, float) {}

void Skurl::UpdatePreFiring(bool) {}

void Skurl::UpdatePostFiring() {}

void Skurl::UpdateRepeatFiring() {}

void Skurl::UseSpreadSample() {}
