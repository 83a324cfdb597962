// SoundResourceMan: the sound resource service: it loads the game's sound banks by group name
// and pauses and resumes the sound groups SoundMan plays in. The boot chain makes it under the
// task manager's root once the platform is ready; the service start-up loads the groups of
// banks through it; the level themes play their music, ambience and water sound on its three
// music channels. Until the game's audio is built it loads no bank and plays nothing: it keeps
// the groups it was asked for, in order, what each channel was last told and the reverb.
#pragma once

#include <cstdint>
#include <vector>

#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/XString.h"

extern const CLSID CLSID_SoundResourceMan;

class SoundResourceMan : public PublishedService<SoundResourceMan>
{
public:
    // A group asked for, with the value it was asked with (how its banks stay loaded).
    struct BankGroup
    {
        XString name;
        uint32_t value = 0;
    };

    SoundResourceMan();
    static HuxClass* GetStaticClass();

    void LoadBankGroup(const char* name, uint32_t value);
    const std::vector<BankGroup>& GetBankGroups() const { return m_groups; }

    // Music channels 0 to 2 (others are ignored).
    static constexpr uint32_t kMusicChannelCount = 3;
    struct MusicChannel
    {
        XString soundGroup;
        XString track;
        bool playing = false;
        uint32_t fades = 0;
    };
    // Starts a track on a channel.
    void PlayMusic(uint32_t channel, const char* soundGroup, const char* track, uint32_t flags);
    // Fades the channel's track out (once).
    void FadeOutMusic(uint32_t channel, uint32_t layer);
    const MusicChannel* GetMusicChannel(uint32_t channel) const
    {
        return channel < kMusicChannelCount ? &m_channels[channel] : nullptr;
    }
    void SetReverb(const char* reverb) { m_reverb = reverb != nullptr ? reverb : ""; }
    const XString& GetReverb() const { return m_reverb; }

protected:
    ~SoundResourceMan() override = default;

private:
    std::vector<BankGroup> m_groups;
    MusicChannel m_channels[kMusicChannelCount];
    XString m_reverb;
};
