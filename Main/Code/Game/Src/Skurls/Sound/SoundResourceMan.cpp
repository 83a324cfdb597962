#include "Skurls/Sound/SoundResourceMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_SoundResourceMan = {
    0x12C577D7, 0x5388, 0x4A6B, {0x8C, 0x7F, 0x59, 0xE1, 0x8F, 0x95, 0x76, 0x72}};

HUX_GAME_CLASS_RECORD(SoundResourceMan, XServiceClass, Service)

SoundResourceMan::SoundResourceMan() : PublishedService(GetStaticClass()) {}

void SoundResourceMan::LoadBankGroup(const char* name, uint32_t value)
{
    m_groups.push_back(BankGroup{XString(name != nullptr ? name : ""), value});
}

void SoundResourceMan::PlayMusic(uint32_t channel, const char* soundGroup, const char* track, uint32_t)
{
    if (channel >= kMusicChannelCount)
        return;
    MusicChannel& music = m_channels[channel];
    music.soundGroup = soundGroup != nullptr ? soundGroup : "";
    music.track = track != nullptr ? track : "";
    music.playing = true;
}

void SoundResourceMan::FadeOutMusic(uint32_t channel, uint32_t)
{
    if (channel >= kMusicChannelCount || !m_channels[channel].playing)
        return;
    m_channels[channel].playing = false;
    ++m_channels[channel].fades;
}
