/*
 * Turns the text of an effect list into resource names and millisecond delays. Load clears both
 * lists, checks the name, reads the file and passes its bytes to Parse, which sorts the lines by
 * key and hands delay text to the number conversion. The two lists fill independently, so entry i
 * of one need not belong to entry i of the other.
 */
#include "WorldSystem/Runtime/WS_ParticleEffectList.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "WorldSystem/Runtime/WS_TextLines.h"

uint32_t WS_ParseDelayMilliseconds(const char* text)
{
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (end == text)
        return 0;
    // Narrowed as the format defines it, then kept inside the 32-bit range.
    const float milliseconds = static_cast<float>(seconds) * 1000.0f;
    // Negated so that NaN, which fails every comparison, also gives 0.
    if (!(milliseconds > 0.0f))
        return 0;
    // This is 2 to the 32nd, exact as a float; casting it or anything larger to uint32_t would be
    // undefined. "0.25" passes both tests and gives 250.
    if (milliseconds >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(milliseconds);
}

bool WS_IsSafeParticleName(const char* name)
{
    if (name == nullptr || name[0] == 0 || name[0] == '/' || name[0] == '\\')
        return false;
    return std::strchr(name, ':') == nullptr && std::strstr(name, "..") == nullptr;
}

std::string WS_ParticlePath(const char* name)
{
    return std::string("particles:/") + (name != nullptr ? name : "");
}

void WS_ParticleEffectList::Parse(const char* text, size_t length)
{
    names.clear();
    delays.clear();
    WS_ForEachLine(text, length, [this](const char* start, size_t size) {
        const std::string line(start, size < kMaxLineLength ? size : kMaxLineLength);
        if (line[0] == '/')
            return true;
        // Tested before the key is looked at: with 24 names held, the next line that is no comment
        // ends the reading.
        if (names.size() >= kMaxEffects)
            return false;
        if (line.find("File = ") != std::string::npos)
            names.push_back(line.size() > 7 ? line.substr(7) : std::string());
        else if (line.find("Name = ") != std::string::npos)
            return true;
        else if (line.find("Delay = ") != std::string::npos)
            delays.push_back(WS_ParseDelayMilliseconds(line.size() > 8 ? line.c_str() + 8 : ""));
        return true;
    });
}

void WS_ParticleEffectList::Load(const char* name)
{
    names.clear();
    delays.clear();
    if (!WS_IsSafeParticleName(name))
        return;
    uint32_t length = 0;
    const std::unique_ptr<uint8_t[]> bytes(WS_ReadWholeFile(WS_ParticlePath(name).c_str(), length));
    if (bytes != nullptr)
        Parse(reinterpret_cast<const char*>(bytes.get()), length);
}
