// SoundMan: the game's sounds. The game pause pauses and resumes its sound groups 1 and 4.
#pragma once

#include <cstdint>

class SoundMan
{
public:
    // Through the sound resource service; no sounds play yet.
    static void PauseGroup(uint32_t group);
    static void ResumeGroup(uint32_t group);
    // A 2D sound event, and stopping every playing instance of one.
    static void PlaySound(const char* eventName);
    static void StopSoundByName(const char* eventName);
};
