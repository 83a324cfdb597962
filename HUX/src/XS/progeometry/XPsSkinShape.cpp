/*
 * Registers the bone fields and packs the bones' transforms into the byte block the shader reads.
 * The work is keyed by frame number: the first call for a frame builds, and repeated calls return
 * early. A bone moved after that first call therefore shows only once a different frame number is
 * passed.
 */
#include "XS/progeometry/XPsSkinShape.h"

#include <cstring>

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSGeometrySubTypes.h"
#include "XS/skinning/XBone.h"

const CLSID CLSID_XPsSkinShape = {
    0x15B3FB68, 0x7701, 0x4C84, {0x99, 0xF4, 0x73, 0x8B, 0x93, 0x50, 0x61, 0xD3}};

namespace
{
using S = XPsSkinShape;

const XSFieldAttributes kBoneTransformsAttributes("Schema", "2");

HRESULT RegisterPsSkinShapeFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("Bones", &S::m_bones, 15, {.subType = &g_SubType_XBone}),
        XMFUint8Descriptor::Field("BoneTransforms", &S::m_boneTransforms, 16,
                                  {.attributes = kBoneTransformsAttributes.Get()}),
        XSFUint32Descriptor::Field(
            "LastFrameProcessed", &S::m_lastFrameProcessed, 17,
            {.flags = kXSField_Runtime, .defaultValue = XFieldDefault(S::kNeverBuilt)}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsSkinShape, XPsShape, 2, RegisterPsSkinShapeFields)

HRESULT XPsSkinShape::UpdateBoneTransforms(uint32_t frame)
{
    // kNeverBuilt is the initial value, so it must not be used as a real frame number.
    if (frame == m_lastFrameProcessed)
        return S_FALSE;
    const uint32_t bones = m_bones.GetCount();
    // Multiplied in 64 bits because 89,478,486 bones need 4,294,967,328 bytes, which would wrap to
    // 32 in a uint32_t.
    const uint64_t bytes = uint64_t(bones) * kBytesPerBone;
    if (bytes > UINT32_MAX)
        return E_OUTOFMEMORY;
    auto* block = static_cast<uint8_t*>(HuxArray::Resize(
        m_boneTransforms.GetField(), static_cast<uint32_t>(bytes), 1, HuxArray::kResize_Discard));
    if (block == nullptr)
        return E_OUTOFMEMORY;

    IXSerializable* const* items = m_bones.GetElementsAs<IXSerializable*>();
    for (uint32_t b = 0; b < bones; ++b)
    {
        // Zeroed anew for each bone, so a missing one does not repeat its predecessor's rows.
        float rows[12] = {};
        if (const XBone* bone = XSCast<XBone>(items[b]))
        {
            // The fourth column of a bone transform is (0, 0, 0, 1); the shader rebuilds it.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 3; ++c)
                    rows[r * 3 + c] = bone->m_transform.m[r][c];
        }
        // Bone 2 starts at byte 96, and its last row at 96 + 36 = 132.
        std::memcpy(block + uint64_t(b) * kBytesPerBone, rows, kBytesPerBone);
    }
    // Recorded only after the whole block is written, so a failed call can be repeated for the
    // same frame.
    m_lastFrameProcessed = frame;
    return S_OK;
}
