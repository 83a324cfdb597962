// VoiceChat: the voice mute state of the online match's participants, four slots keyed by rival
// code. The lobby service owns it (NetSetup::GetVoiceChat), so it lives and is reset with the
// lobby; the in-match player list mutes and unmutes participants through it.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformHandles.h"

class VoiceChat
{
public:
    static constexpr uint32_t kSlots = 4;

    // When the rival's state differs, the flag goes into the rival's slot (the first time one
    // muting nobody, else one of a participant no longer in the session; nothing when four
    // present participants are muted) and the platform is told. Nothing for an empty handle.
    void SetMuted(const HuxPlatform::Rival& rival, bool mute);
    // The rival's mute flag; false for a rival no slot holds.
    bool IsMuted(const HuxPlatform::Rival& rival) const;
    // Every slot free again.
    void Clear();

private:
    struct Slot
    {
        uint64_t rivalCode = 0;
        bool muted = false;
    };
    // The slot of the code, or null.
    Slot* Find(uint64_t code);
    const Slot* Find(uint64_t code) const;
    // A slot a new rival may take; null when none.
    Slot* FreeSlot();
    Slot m_slots[kSlots];
};
