// CameraNoise: one-dimensional value noise for the camera's shake: lattice values of the whole
// part of F × |t| blended by a cosine curve, octave by octave (F doubling, the amplitude
// halving). Integer arithmetic is unsigned 32-bit, so any time and frequency give the same bits
// on every machine.
#pragma once

#include <cstdint>

// The lattice value of k, in (-1, 1].
float CameraNoiseLattice(uint32_t k);
// The sum over the octaves.
float CameraNoise(uint32_t octaves, float t, float amplitude, float frequency);
