/*
 * Finds the bytes a uniform contributes to a uniform buffer and copies them there. ValueOf picks
 * the source by the uniform's class, either the uniform's stored value or a member of the draw
 * values; the size query and both write functions go through it, so they agree on size. A new
 * uniform kind needs a branch there, or it counts as carrying no value.
 */
#include "XS/uniforms/XUniformValues.h"

#include <cstring>

#include "XS/core/XSClassKind.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformGameTime.h"
#include "XS/uniforms/XUniformMatrix4f.h"
#include "XS/uniforms/XUniformMatrixArray.h"
#include "XS/uniforms/XUniformTime.h"
#include "XS/uniforms/XUniformVector2f.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "XS/uniforms/XUniformViewMatrix.h"
#include "XS/uniforms/XUniformViewMatrixInverse.h"
#include "XS/uniforms/XUniformWorldSpaceDims.h"
#include "XS/uniforms/XUniformWorldViewMatrix.h"
#include "XS/uniforms/XUniformWorldViewProjectionMatrix.h"

namespace
{
// A borrowed view into the uniform or the draw values, usable only while its source lives. Size 0
// means there is no value to write.
struct ValueBytes
{
    const void* bytes = nullptr;
    uint32_t size = 0;
};

// The value kinds first: texture-size and shadow-matrix uniforms write their stored Value.
ValueBytes ValueOf(XUniform* uniform, const XUniformDrawValues& draw)
{
    if (uniform == nullptr)
        return {};
    HuxClass* kind = uniform->GetClass();
    if (auto* value = XSCast<XUniformFloat>(uniform))
        return {&value->m_value, sizeof(float)};
    if (auto* value = XSCast<XUniformVector2f>(uniform))
        return {&value->m_value, sizeof(XVector2f)};
    if (auto* value = XSCast<XUniformVector4f>(uniform))
        return {&value->m_value, sizeof(XVector4f)};
    if (auto* value = XSCast<XUniformMatrix4f>(uniform))
        return {&value->m_value, sizeof(XMatrix4f)};
    if (XSIsKindOf(kind, XUniformWorldViewMatrix::GetStaticClass()))
        return {&draw.worldView, sizeof(XMatrix4f)};
    if (XSIsKindOf(kind, XUniformWorldViewProjectionMatrix::GetStaticClass()))
        return {&draw.worldViewProjection, sizeof(XMatrix4f)};
    if (XSIsKindOf(kind, XUniformViewMatrix::GetStaticClass()))
        return {&draw.view, sizeof(XMatrix4f)};
    if (XSIsKindOf(kind, XUniformViewMatrixInverse::GetStaticClass()))
        return {&draw.viewInverse, sizeof(XMatrix4f)};
    if (XSIsKindOf(kind, XUniformTime::GetStaticClass()) ||
        XSIsKindOf(kind, XUniformGameTime::GetStaticClass()))
        return {&draw.time, sizeof(float)};
    if (XSIsKindOf(kind, XUniformWorldSpaceDims::GetStaticClass()))
        return {&draw.worldSpaceDims, sizeof(XVector4f)};
    // Without bone data this falls through to the empty result, so the write answers S_FALSE
    // instead of copying from null. The size varies with the draw's bone block, unlike the fixed
    // sizes above.
    if (XSIsKindOf(kind, XUniformMatrixArray::GetStaticClass()) && draw.boneTransforms != nullptr)
        return {draw.boneTransforms, draw.boneTransformBytes};
    return {};
}
} // namespace

uint32_t XUniformValueSize(XUniform* uniform, const XUniformDrawValues& draw)
{
    return ValueOf(uniform, draw).size;
}

HRESULT XUniformWriteValue(XUniform* uniform, const XUniformDrawValues& draw, uint8_t* buffer,
                           uint32_t bufferSize)
{
    // The binding index is tested only here; XUniformWriteValueAt ignores the uniform's own index
    // and offset. S_FALSE passes a SUCCEEDED test, so a caller has to compare with S_OK to know
    // that bytes were written.
    if (uniform == nullptr || uniform->m_bufferIndex < 0)
        return S_FALSE;
    return XUniformWriteValueAt(uniform, draw, uniform->m_byteOffset, buffer, bufferSize);
}

HRESULT XUniformWriteValueAt(XUniform* uniform, const XUniformDrawValues& draw, int32_t byteOffset,
                             uint8_t* buffer, uint32_t bufferSize)
{
    const ValueBytes value = ValueOf(uniform, draw);
    if (value.size == 0)
        return S_FALSE;
    // A bound uniform needs a place in the buffer, and the whole value must fit there.
    if (buffer == nullptr || byteOffset < 0 || uint64_t(uint32_t(byteOffset)) + value.size > bufferSize)
        return E_INVALIDARG;
    // The sum above is made in 64 bits so that it cannot wrap round and pass the test. In a
    // 256-byte buffer a 64-byte matrix fits at offset 192 (192 + 64 = 256) but is refused at 196
    // (260).
    std::memcpy(buffer + byteOffset, value.bytes, value.size);
    return S_OK;
}
