// The audio manager's sample banks: 16 counted slots, each a stream file opened by the kit's
// low-level system, with the names of its sub-sounds in lower case.
#include "XSound/XAudioManager.h"

#include "XBase/HuxClock.h"
#include "audio/AudioCore.h"

namespace
{
// Streams open without blocking: 3D, with no extra information.
constexpr uint32_t kStreamMode = kAudioMode_NonBlocking | kAudioMode_3D;
// Sub-sound names are read into 100 characters and a terminator.
constexpr int32_t kSubSoundNameBytes = 101;
constexpr uint32_t kStreamPollMs = 1;
} // namespace

// The limit counts requested sleeps, not clock time. With the default 5000 and a 1 ms poll the
// state is read at 0, 1 and so on up to 5000, so a stream that turns ready during the last sleep
// still passes. A limit of 0 means a single look.
bool XAudioManager::WaitForStream(AudioStream stream) const
{
    // Bounded: a stream whose open fails or never ends must not hold the caller for ever.
    for (uint32_t waited = 0;; waited += kStreamPollMs)
    {
        int32_t state = kAudioOpen_Error;
        if (stream.GetOpenState(&state) != kAudio_Ok || state == kAudioOpen_Error)
            return false;
        if (state == kAudioOpen_Ready)
            return true;
        if (waited >= m_streamWaitLimitMs)
            return false;
        HuxSleep(kStreamPollMs);
    }
}

// A null name skips the loop and counts as not found. index may be null when only presence
// matters.
bool XAudioManager::FindSoundBank(const char* name, int32_t* index)
{
    for (uint32_t i = 0; name != nullptr && i < kXAudioSoundBankSlots; ++i)
        if (m_soundBanks[i] && m_soundBanks[i]->name == name)
        {
            if (index != nullptr)
                *index = static_cast<int32_t>(i);
            return true;
        }
    if (index != nullptr)
        *index = -1;
    return false;
}

const XAudioSoundBank* XAudioManager::GetSoundBank(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(kXAudioSoundBankSlots))
        return nullptr;
    return m_soundBanks[index].get();
}

// Opens a stream file, reads its sub-sound names and files it under name in the lowest free slot.
// A name already loaded only gains a count, and filePath is then ignored. The caller is blocked
// meanwhile: each wait has its own limit, one for opening and one per sub-sound, so three
// sub-sounds can take up to four limits.
HRESULT XAudioManager::LoadSoundBank(const char* filePath, const char* name)
{
    if (filePath == nullptr || name == nullptr)
        return E_INVALIDARG;
    int32_t found = -1;
    if (FindSoundBank(name, &found))
    {
        ++m_soundBanks[found]->count;
        return S_OK;
    }
    int32_t free = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(kXAudioSoundBankSlots) && free < 0; ++i)
        if (!m_soundBanks[i])
            free = i;
    AudioCore core;
    if (free < 0 || !m_system || m_system.GetCoreSystem(&core) != kAudio_Ok)
        return E_FAIL;

    auto bank = std::make_unique<XAudioSoundBank>();
    if (core.CreateStream(filePath, kStreamMode, nullptr, &bank->stream) != kAudio_Ok)
        return E_FAIL;
    int32_t count = 0;
    // A stream with no sub-sounds is accepted and gets an empty name list.
    bool opened = WaitForStream(bank->stream) && bank->stream.GetNumSubSounds(&count) == kAudio_Ok;
    for (int32_t i = 0; opened && i < count; ++i)
    {
        AudioStream subSound;
        char text[kSubSoundNameBytes] = {};
        // The wait is on the parent stream, since fetching a sub-sound makes that one seek; it
        // must be ready again before the next fetch.
        opened = bank->stream.GetSubSound(i, &subSound) == kAudio_Ok && WaitForStream(bank->stream);
        if (!opened)
            break;
        const AudioResult named = subSound.GetName(text, kSubSoundNameBytes);
        // A name longer than 100 characters is kept cut short. One that cannot be read is stored
        // as empty rather than left out, which would shift the later names off their sub-sound
        // indices.
        XString subName(named == kAudio_Ok || named == kAudio_ErrTruncated ? text : "");
        subName.MakeLower();
        bank->subSoundNames.push_back(subName);
    }
    if (!opened)
    {
        bank->stream.Release();
        return E_FAIL;
    }
    bank->count = 1;
    bank->name = name;
    // The slot is filled last, so a failed load leaves the table as it was.
    m_soundBanks[free] = std::move(bank);
    return S_OK;
}

bool XAudioManager::FreeSoundBank(uint32_t index)
{
    std::unique_ptr<XAudioSoundBank>& bank = m_soundBanks[index];
    if (!bank)
        return true;
    // The slot is emptied even when the kit refuses the release, so a failure is reported once and
    // cannot be retried.
    const bool released = bank->stream.Release() == kAudio_Ok;
    bank.reset();
    return released;
}

HRESULT XAudioManager::UnloadSoundBank(const char* name)
{
    int32_t index = -1;
    if (!FindSoundBank(name, &index))
        return E_FAIL;
    if (--m_soundBanks[index]->count == 0)
        return FreeSoundBank(static_cast<uint32_t>(index)) ? S_OK : E_FAIL;
    return S_OK;
}

// Takes one count off each bank, like one UnloadSoundBank per name: a bank loaded twice goes from
// 2 to 1 and keeps its stream.
HRESULT XAudioManager::ReleaseAllSoundBanks()
{
    bool released = true;
    // FreeSoundBank stands before && so that an earlier failure does not keep later banks from
    // being freed.
    for (uint32_t i = 0; i < kXAudioSoundBankSlots; ++i)
        if (m_soundBanks[i] && --m_soundBanks[i]->count == 0)
            released = FreeSoundBank(i) && released;
    return released ? S_OK : E_FAIL;
}
