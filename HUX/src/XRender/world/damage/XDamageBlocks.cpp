/*
 * Hands out consecutive uniform blocks from the damage set's ring and fills them field by field at
 * fixed byte offsets. A submission takes a block, writes the fields of its kind and sets the mode
 * separately, as the explosion and girder writers leave it out.
 */
#include "XRender/world/damage/XDamageBlocks.h"

#include <cstring>

#include "XRender/metal/HMetalBuffer.h"
#include "XRender/world/XWorldDrawStates.h"
#include "XRender/world/damage/XDamageGeometry.h"
#include "XS/gamegeometry/XDamageGeomSet.h"

namespace
{
// The size of T decides how many bytes are written, so the value must already have the type the
// shader reads; hence the conversions to int32_t.
template <class T> void Put(uint8_t* block, uint32_t at, T value)
{
    std::memcpy(block + at, &value, sizeof(value));
}
} // namespace

uint8_t* XDamageTakeBlock(XDamageGeomSet* set, uint32_t* offset)
{
    auto* ring = static_cast<HMetalBuffer*>(set->m_uniformRing);
    auto* contents = ring != nullptr ? static_cast<uint8_t*>(ring->GetContents()) : nullptr;
    // In a ring of 120 bytes, blocks start at 0 and 56; a third would end at 168 and is refused,
    // with the write offset unmoved.
    const uint64_t end = uint64_t(set->m_uniformRingOffset) + XDamageBlockLayout::kBytes;
    if (contents == nullptr || end > ring->GetLength())
    {
        ++set->m_droppedSubmissions;
        return nullptr;
    }
    *offset = set->m_uniformRingOffset;
    set->m_uniformRingOffset = uint32_t(end);
    return contents + *offset;
}

void XDamageWriteExplosion(uint8_t* block, const XDamageExplosion& explosion, const float worldSize[2])
{
    Put(block, XDamageBlockLayout::kCentre, explosion.x);
    Put(block, XDamageBlockLayout::kCentre + 4, explosion.y);
    Put(block, XDamageBlockLayout::kRadius, explosion.radius);
    Put(block, XDamageBlockLayout::kAngle, XWorldWhole(explosion.angleDegrees));
    Put(block, XDamageBlockLayout::kCutOut, explosion.cutOut);
    // Shifts from a world centred on the origin to one starting at 0: for a width of 2000, x =
    // -1000 becomes 0.
    Put(block, XDamageBlockLayout::kScreenCentroid, explosion.x + 0.5f * worldSize[0]);
    Put(block, XDamageBlockLayout::kScreenCentroid + 4, explosion.y + 0.5f * worldSize[1]);
}

void XDamageWriteGirder(uint8_t* block, const XDamageGirderStamp& girder)
{
    Put(block, XDamageBlockLayout::kCentre, girder.x);
    Put(block, XDamageBlockLayout::kCentre + 4, girder.y);
    Put(block, XDamageBlockLayout::kAngle, XWorldWhole(girder.angleDegrees));
    Put(block, XDamageBlockLayout::kDimensions, girder.width);
    Put(block, XDamageBlockLayout::kDimensions + 4, girder.height);
}

void XDamageWriteMode(uint8_t* block, XDamageMode mode)
{
    Put(block, XDamageBlockLayout::kMode, int32_t(mode));
}
