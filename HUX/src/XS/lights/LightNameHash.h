// The hash under which the programmable-shader renderer and the light-data uniforms find a
// light by name ("LightNameHash" of XPsLight and XUniformLightData): h = 5381, then for each
// byte b of the name h = (h x 33) xor b, in 32-bit unsigned arithmetic; an empty name is 0.
#pragma once

#include <cstdint>

uint32_t LightNameHash(const char* name);
