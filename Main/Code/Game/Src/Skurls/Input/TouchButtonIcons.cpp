#include "Skurls/Input/TouchButtonIcons.h"

#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

const char* const TouchButtonIcons::kNames[kCount] = {
    "system.png",
    "QyvM_HU_Fire_01.png",
    "QyvM_HU_AltFire_01.png",
    "FE_QyvM_DelayButton_01.png",
    "QyvM_HU_Rotate_01.png",
    "QyvM_HU_Toggle_01.png",
    "QyvM_HU_Jump_01.png",
    "FE_QyvM_EnterVehicle_01.png",
    // The game pad's four arrows take entries 8 to 11 in this order.
    "QyvM_HU_DPadArrows_04.png",
    "QyvM_HU_DPadArrows_02.png",
    "QyvM_HU_DPadArrows_01.png",
    "QyvM_HU_DPadArrows_03.png",
    "QyvM_HU_JetPackTouch_01.png",
    "QyvM_HU_JetPackTouch_02.png",
};

namespace
{
bool s_built = false;
// The entries' XIDs, not their objects: a UI started again in the process remakes every
// resource, and the ids stay what its list names.
uint32_t s_entries[TouchButtonIcons::kCount] = {};
// Built, and a resource system lives to answer for the ids.
bool IsCurrent()
{
    return s_built && cRM_System::PeekInstance() != nullptr;
}
} // namespace

void TouchButtonIcons::Build()
{
    if (s_built)
        return;
    // The resource system is made on first use, but holds the icons only once the UI start-up
    // has read the resource list; a build before that would keep 14 nulls for the life of the
    // process, so the table waits for the list.
    cRM_System* system = cRM_System::PeekInstance();
    if (system == nullptr || !system->HasReadList())
        return;
    for (uint32_t i = 0; i < kCount; ++i)
    {
        cRM_Resource* resource = system->GetResourceByName(kNames[i], cRM_System::kType_Texture);
        s_entries[i] = resource != nullptr ? resource->GetID()->GetFull() : 0;
    }
    s_built = true;
}

cRM_Resource* TouchButtonIcons::GetResource(uint32_t index)
{
    cRM_System* system = cRM_System::PeekInstance();
    return IsCurrent() && index < kCount && s_entries[index] != 0 ? system->GetResource(s_entries[index]) : nullptr;
}

void* TouchButtonIcons::Get(uint32_t index)
{
    cRM_Resource* resource = GetResource(index);
    return resource != nullptr ? resource->GetAsset() : nullptr;
}

bool TouchButtonIcons::IsBuilt()
{
    return IsCurrent();
}

void TouchButtonIcons::Forget()
{
    for (uint32_t& entry : s_entries)
        entry = 0;
    s_built = false;
}
