/*
 * Checks the manager, the name and the creation in one short-circuit test, then sets position and
 * volume before Start, so that the sound does not begin with other settings.
 */
#include "ui/Base/cIPB_Sound.h"

#include "XSound/XAudioManager.h"

HuxPtr<IXSoundInstance> cIPB_StartSound(const char* name, float volume)
{
    HuxPtr<IXSoundInstance> sound;
    XAudioManager* audio = GetAudioManager();
    IXSoundInstance* made = nullptr;
    if (audio == nullptr || name == nullptr || FAILED(audio->CreateSoundInstance(name, &made, nullptr)) ||
        made == nullptr)
    {
        if (made != nullptr)
            made->Release();
        return sound;
    }
    sound.Attach(made);
    sound->SetPosition(XVector3f{0.0f, 0.0f, 0.0f});
    sound->SetVolume(volume);
    sound->Start();
    return sound;
}
