// What a uniform puts into a uniform buffer when the threaded draw action handles it: the value
// kinds their stored Value, the draw-time kinds what the draw supplies. Sizes: 4 bytes for a
// float or time, 8 for a 2-vector or texture size, 16 for a 4-vector or world-space
// dimensions, 64 for a matrix, and the whole bone block for a matrix array.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XMath/XMatrixTypes.h"
#include "XMath/XVector.h"

class XUniform;

// The values a draw supplies to the draw-time uniform kinds.
struct XUniformDrawValues
{
    XMatrix4f worldView = {};
    XMatrix4f worldViewProjection = {};
    XMatrix4f view = {};
    XMatrix4f viewInverse = {};
    float time = 0.0f;
    XVector4f worldSpaceDims = {};
    // The drawn skin shape's "BoneTransforms" bytes (48 a bone); null without one.
    const uint8_t* boneTransforms = nullptr;
    uint32_t boneTransformBytes = 0;
};

// The bytes the uniform writes; 0 for kinds that carry no value (the deferred-rendering
// marker, light data, proxies and the base class).
uint32_t XUniformValueSize(XUniform* uniform, const XUniformDrawValues& draw);

// Writes the uniform's value into buffer at the uniform's byte offset. S_FALSE (nothing
// written) when its binding index is negative or it carries no value; E_INVALIDARG (nothing
// written) when the offset is unassigned or the value would run past bufferSize.
HRESULT XUniformWriteValue(XUniform* uniform, const XUniformDrawValues& draw, uint8_t* buffer,
                           uint32_t bufferSize);
// The same at a byte offset given by the caller (a proxy's place for the uniform it stands for):
// S_FALSE when the uniform carries no value, E_INVALIDARG for a negative offset or a value past
// bufferSize.
HRESULT XUniformWriteValueAt(XUniform* uniform, const XUniformDrawValues& draw, int32_t byteOffset,
                             uint8_t* buffer, uint32_t bufferSize);
