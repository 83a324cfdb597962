/*
 * Hands out slots in a fixed array of borrowed flame pointers, where null marks a free slot, so
 * registering and counting are plain scans of that array.
 */
#include "Skurls/Render/FlameMan.h"

#include "Skurls/Payload/FirePayload.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_FlameMan = {0x5E0B7C2A, 0x93D4, 0x4F18, {0xA6, 0x2B, 0x0C, 0x7E, 0x41, 0xD9, 0x58, 0x13}};

HUX_GAME_CLASS_RECORD(FlameMan, XEntityClass, BaseManager)

namespace
{
constexpr const char* kFireSound = "Skurls/Weapons/Fire";
} // namespace

IXUnknown* FlameMan::Create()
{
    return static_cast<IXSerializable*>(new FlameMan);
}

FlameMan::FlameMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

void FlameMan::Initialise()
{
    BaseManager::Initialise();
    // A flame registered before this point loses its slot, so registration has to follow
    // Initialise.
    for (PhysicsEntity*& flame : m_flames)
        flame = nullptr;
    for (BaseSound*& sound : m_sounds)
        if (sound == nullptr)
        {
            // The tree holds the sound; the manager only points at it.
            HuxPtr<BaseSound> made;
            // The local pointer takes over the new reference and drops it at the end of the block.
            made.Attach(BaseSound::Create(kFireSound, this));
            sound = made.Get();
        }
}

int32_t FlameMan::RegisterFlame(PhysicsEntity* flame)
{
    if (flame == nullptr)
        return -1;
    for (uint32_t slot = 0; slot < kMaxFlames; ++slot)
        if (m_flames[slot] == nullptr)
        {
            m_flames[slot] = flame;
            // Slot 70 loads batch 6, the same as slot 6; an entity that is no fire payload keeps
            // its slot but loads nothing.
            if (FirePayload* fire = dynamic_cast<FirePayload*>(flame))
                fire->LoadRandomNumbers(slot % kRandomBatches);
            return int32_t(slot);
        }
    return -1;
}

uint32_t FlameMan::GetFlameCount() const
{
    uint32_t count = 0;
    for (const PhysicsEntity* flame : m_flames)
        count += flame != nullptr ? 1 : 0;
    return count;
}
