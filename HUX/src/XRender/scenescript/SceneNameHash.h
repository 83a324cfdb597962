// The hash that scene layers are found by: h = 5381, then h = (h x 33) xor byte for every byte
// of the name, in 32-bit unsigned arithmetic, case-sensitive. The empty name hashes to 5381;
// two names of the same hash find the same layer.
#pragma once

#include <cstdint>

uint32_t SceneNameHash(const char* name);
