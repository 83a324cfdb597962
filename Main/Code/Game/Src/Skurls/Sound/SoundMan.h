// SoundMan: the game's sounds. The game pause pauses and resumes its sound groups 1 and 4.
#pragma once

#include <cstdint>

class SoundMan
{
public:
    // Through the sound resource service; no sounds play yet.
    static void PauseGroup(uint32_t group);
    static void ResumeGroup(uint32_t group);
};
