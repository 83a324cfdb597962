#include "Skurls/Sound/SoundMan.h"

#include <cstdio>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SoundMan = {0x0C092916, 0x538A, 0x4B5A, {0x9B, 0x62, 0xC0, 0x3F, 0x85, 0x14, 0x81, 0x5D}};

HUX_GAME_CLASS_RECORD(SoundMan, XEntityClass, BaseManager)

IXUnknown* SoundMan::Create()
{
    return static_cast<IXSerializable*>(new SoundMan);
}

SoundMan::SoundMan() : BaseManager(GetStaticClass()) {}

void SoundMan::PlaySound(const char*) {}

void SoundMan::StopSoundByName(const char*) {}

namespace
{
SoundMan::OneShotListener s_oneShotListener = nullptr;
SoundMan::ValueListener s_valueListener = nullptr;
SoundMan::SpeechListener s_speechListener = nullptr;
}

void SoundMan::PlaySoundAt3D(const char* eventName, float x, float y, float z)
{
    if (s_oneShotListener != nullptr && eventName != nullptr && eventName[0] != '\0')
        s_oneShotListener(eventName, x, y, z);
}

SoundMan::OneShotListener SoundMan::SetOneShotListener(OneShotListener listener)
{
    OneShotListener previous = s_oneShotListener;
    s_oneShotListener = listener;
    return previous;
}

void SoundMan::PlaySoundAt(const char* eventName, const XVector2f& worldPosition)
{
    PlaySoundAt3D(eventName, worldPosition.x, worldPosition.y, 0.0f);
}

void SoundMan::PlaySpeech(const char* bank, const char* name, const XVector2f& worldPosition)
{
    char eventName[256];
    std::snprintf(eventName, sizeof(eventName), "%s/%s", bank != nullptr ? bank : "", name != nullptr ? name : "");
    PlaySoundAt(eventName, worldPosition);
}

void SoundMan::PlaySpeech(int32_t creature, const char* bank, const char* name, int32_t flag)
{
    if (s_speechListener != nullptr)
        s_speechListener(creature, bank != nullptr ? bank : "", name != nullptr ? name : "", flag);
}

SoundMan::SpeechListener SoundMan::SetSpeechListener(SpeechListener listener)
{
    SpeechListener previous = s_speechListener;
    s_speechListener = listener;
    return previous;
}

void SoundMan::PlaySoundAtWithValue(const char* eventName, float x, float y, float z, float value)
{
    PlaySoundAt3D(eventName, x, y, z);
    if (s_valueListener != nullptr && eventName != nullptr && eventName[0] != '\0')
        s_valueListener(eventName, x, y, z, value);
}

SoundMan::ValueListener SoundMan::SetValueListener(ValueListener listener)
{
    ValueListener previous = s_valueListener;
    s_valueListener = listener;
    return previous;
}
