// XPsSkinShape: a programmable shape deformed by bones. BoneTransforms is the block of bone
// matrices as the shader reads it (x, y and z of each of the four rows of every bone's
// Transform: 48 bytes a bone), rebuilt by the cull-and-sort action once a frame and copied
// unchanged into the uniform buffer for a matrix-array uniform.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/progeometry/XPsShape.h"

extern const CLSID CLSID_XPsSkinShape;

class XPsSkinShape : public XPsShape
{
public:
    static constexpr uint8_t kFieldCount = XPsShape::kFieldCount + 3;
    static constexpr uint32_t kNeverBuilt = 0xFFFFFFFFu;
    static constexpr uint32_t kBytesPerBone = 12 * sizeof(float);

    static XContainerClass* GetStaticClass();

    // Rebuilds BoneTransforms from the bones unless it was already built for frame, and
    // records frame. A missing or foreign element of Bones gives zeros. Answers S_FALSE when
    // it was current, E_OUTOFMEMORY when the block could not be sized (nothing recorded).
    HRESULT UpdateBoneTransforms(uint32_t frame);

    HuxArrayRef<HuxContainerArray> m_bones;
    HuxArrayRef<HuxArray> m_boneTransforms;      // Uint8
    uint32_t m_lastFrameProcessed = kNeverBuilt; // runtime

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsSkinShape() = default;
    ~XPsSkinShape() override = default;
};
