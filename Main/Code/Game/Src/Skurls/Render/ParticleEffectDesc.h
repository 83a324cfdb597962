// ParticleEffectDesc: one particle effect as the particle library knows it: its name, the name's
// hash it is found by, and up to 24 emitters, each an index into the library's emitter
// templates and the delay after which it starts. The library owns the descriptions and keeps
// them in a list, newest first, for as long as it lives.
#pragma once

#include <cstddef>
#include <cstdint>

struct ParticleEffectEmitter
{
    uint32_t templateIndex = 0;
    // Whole milliseconds.
    uint32_t delay = 0;
};

struct ParticleEffectDesc
{
    static constexpr uint32_t kMaxEmitters = 24;
    static constexpr size_t kNameSize = 256;

    ParticleEffectDesc* next = nullptr;
    uint32_t hash = 0;
    // The effect file's name without ".txt"; always terminated.
    char name[kNameSize] = {};
    uint32_t emitterCount = 0;
    ParticleEffectEmitter emitters[kMaxEmitters] = {};

    // The delay of emitter i in the render clock's seconds.
    float DelaySeconds(uint32_t i) const { return static_cast<float>(emitters[i].delay) * 0.001f; }
};
