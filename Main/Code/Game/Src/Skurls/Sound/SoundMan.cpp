#include "Skurls/Sound/SoundMan.h"

void SoundMan::PauseGroup(uint32_t) {}

void SoundMan::ResumeGroup(uint32_t) {}

void SoundMan::PlaySound(const char*) {}

void SoundMan::StopSoundByName(const char*) {}
