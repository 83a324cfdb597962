// The 56-byte uniform blocks of the damage set's submissions, taken one after another from the
// ring buffer the world layer gives the set, and the fields each kind writes (the others keep
// what the ring held). A frame's blocks are never taken twice: when the ring is full further
// submissions are refused and counted, since earlier draws of the same command buffer still
// read every block taken so far.
#pragma once

#include <cstdint>

class XDamageGeomSet;
struct XDamageExplosion;
struct XDamageGirderStamp;

// The block layout.
struct XDamageBlockLayout
{
    static constexpr uint32_t kBytes = 56;
    static constexpr uint32_t kCentre = 0;
    static constexpr uint32_t kRadius = 12;
    static constexpr uint32_t kDimensions = 16;
    static constexpr uint32_t kScreenCentroid = 24;
    static constexpr uint32_t kUVMultiplier = 32;
    static constexpr uint32_t kCutOut = 40;
    static constexpr uint32_t kBlastFade = 44;
    static constexpr uint32_t kAngle = 48;
    static constexpr uint32_t kMode = 52;
};

// The modes the shader tells submissions apart by.
enum XDamageMode : int32_t
{
    kDamageModeExplosion = 1,
    kDamageModeOccluder = 2,
    kDamageModeShape = 3,
    kDamageModeGirder = 5,
};

// The next block of the set's ring (its offset in offset), the write offset moved past it; null,
// and the submission counted as dropped, when the ring has no room for it (or there is none).
uint8_t* XDamageTakeBlock(XDamageGeomSet* set, uint32_t* offset);
// The fields of each kind, the mode always.
void XDamageWriteExplosion(uint8_t* block, const XDamageExplosion& explosion, const float worldSize[2]);
void XDamageWriteGirder(uint8_t* block, const XDamageGirderStamp& girder);
void XDamageWriteMode(uint8_t* block, XDamageMode mode);
