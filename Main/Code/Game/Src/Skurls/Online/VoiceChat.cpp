#include "Skurls/Online/VoiceChat.h"

#include <algorithm>
#include <vector>

#include "Skurls/Online/Platform.h"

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

VoiceChat::Slot* VoiceChat::FreeSlot()
{
    // A slot that mutes nobody holds nothing a rival without a slot would not read anyway.
    for (Slot& slot : m_slots)
        if (!slot.muted)
            return &slot;
    // The lobby lives for the whole run: the slots of participants who left earlier matches are
    // taken again, or mutes would stop working after four.
    const std::vector<HuxPlatform::Rival> present = Platform::GetConfab().GetRivals();
    for (Slot& slot : m_slots)
    {
        const bool here = std::any_of(present.begin(), present.end(), [&slot](const HuxPlatform::Rival& rival) {
            return rival.GetRivalCode() == slot.rivalCode;
        });
        if (!here)
            return &slot;
    }
    return nullptr;
}

void VoiceChat::SetMuted(const HuxPlatform::Rival& rival, bool mute)
{
    const uint64_t code = rival.GetRivalCode();
    if (!rival.IsValid() || code == 0 || IsMuted(rival) == mute)
        return;
    Slot* slot = Find(code);
    if (slot == nullptr)
        slot = FreeSlot();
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
