/*
 * Registers a texture-coordinate generator whose one field is a 4 x 4 matrix.
 */
#include "XS/textures/XTextureMatrix.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTextureMatrix = {
    0x9DE53889, 0xC3F3, 0x4D9A, {0x8A, 0xCC, 0xCE, 0x6D, 0x6C, 0xAA, 0xB8, 0xF0}};

namespace
{
HRESULT RegisterTextureMatrixFields(HuxClass* record)
{
    using C = XTextureMatrix;
    // The base has no fields, so numbering starts at 0. The default is the constant that also
    // initialises the member; change both together.
    static const XFieldEntry kFields[] = {
        XSFMatrix4fDescriptor::Field("Matrix", &C::m_matrix, 0).Default(kXSIdentityMatrix4f),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTextureMatrix, XTextureGen, 0, RegisterTextureMatrixFields)
