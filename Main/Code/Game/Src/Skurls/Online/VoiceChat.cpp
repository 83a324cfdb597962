#include "Skurls/Online/VoiceChat.h"

VoiceChat::Slot* VoiceChat::Find(uint64_t code)
{
    for (Slot& slot : m_slots)
        if (slot.rivalCode == code)
            return &slot;
    return nullptr;
}

const VoiceChat::Slot* VoiceChat::Find(uint64_t code) const
{
    return const_cast<VoiceChat*>(this)->Find(code);
}

void VoiceChat::SetMuted(const HuxPlatform::Rival& rival, bool mute)
{
    const uint64_t code = rival.GetRivalCode();
    if (!rival.IsValid() || code == 0 || IsMuted(rival) == mute)
        return;
    Slot* slot = Find(code);
    if (slot == nullptr)
        slot = Find(0);
    if (slot == nullptr)
        return;
    slot->rivalCode = code;
    slot->muted = mute;
    rival.SetVoiceMuted(mute);
}

bool VoiceChat::IsMuted(const HuxPlatform::Rival& rival) const
{
    const uint64_t code = rival.GetRivalCode();
    const Slot* slot = code != 0 ? Find(code) : nullptr;
    return slot != nullptr && slot->muted;
}

void VoiceChat::Clear()
{
    for (Slot& slot : m_slots)
        slot = Slot();
}
