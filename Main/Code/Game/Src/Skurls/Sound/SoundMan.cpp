#include "Skurls/Sound/SoundMan.h"

void SoundMan::PauseGroup(uint32_t) {}

void SoundMan::ResumeGroup(uint32_t) {}
