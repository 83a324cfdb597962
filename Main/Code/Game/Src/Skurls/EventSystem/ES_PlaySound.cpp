#include "Skurls/EventSystem/ES_PlaySound.h"

#include "Skurls/Sound/SoundMan.h"

ES_PlaySound::ES_PlaySound()
{
    SetFunctionName("Play Sound");
    AddArgument("SoundName", "XString", &m_soundName, 8);
}

bool ES_PlaySound::Run()
{
    // A missing sound or player is silence; the script goes on either way.
    SoundMan::PlaySound(m_soundName);
    return true;
}

void ES_PlaySound::Cancel()
{
    SoundMan::StopSoundByName(m_soundName);
}
