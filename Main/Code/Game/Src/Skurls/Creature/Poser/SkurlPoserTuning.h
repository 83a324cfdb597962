// The poser's tuning values from the game variables, shared by every poser; Initialise reads
// them and a missing key keeps the default.
#pragma once

namespace SkurlPoserTuning
{
struct Values
{
    float actingRandomTimeMin = 1.0f;
    float actingRandomTimeMax = 3.0f;
    float walkSoundLoopTime = 0.5833f;
    float blastedDelay = 0.0f;
};
Values& Get();
void Read();
} // namespace SkurlPoserTuning
