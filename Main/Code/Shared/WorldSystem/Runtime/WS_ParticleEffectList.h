// The effect list a particle response names: a text file below "particles:/" whose "File = "
// lines name the engine object files of its effects (at most 24) and whose "Delay = " lines give
// delays in seconds. Names come from world, prefab and user documents, so only relative names
// that stay inside the mount are ever opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct WS_ParticleEffectList
{
    static constexpr uint32_t kMaxEffects = 24;
    static constexpr size_t kMaxLineLength = 255;

    std::vector<std::string> names;
    // Milliseconds, one per "Delay = " line.
    std::vector<uint32_t> delays;

    // Lines end at CR or LF (a run of them is one line end); an empty line ends the list, so a
    // text that begins with a line end holds nothing. Lines beginning with "/" are comments.
    // A line longer than 255 characters is read as its first 255.
    void Parse(const char* text, size_t length);
    // "particles:/" + name read and parsed; a name that is not safe, or a file that cannot be
    // read, gives an empty list.
    void Load(const char* name);
};

// The seconds text as whole milliseconds: seconds as f32 times 1000, cut toward zero; no
// number, a negative one or NaN gives 0, one beyond the 32-bit range 4,294,967,295.
uint32_t WS_ParseDelayMilliseconds(const char* text);

// A name to put after "particles:/": not empty, not starting with '/' or '\', holding no ':'
// and no "..".
bool WS_IsSafeParticleName(const char* name);

// "particles:/" + name.
std::string WS_ParticlePath(const char* name);
