/*
 * Registers the Cg program pair with the container class system, adding four 32-bit fields at
 * indices 6 to 9. XSlProg occupies 0 to 5, counting its obsolete fields, so kFieldCount comes to 6
 * + 4 = 10.
 */
#include "XS/shaders/XSlCgProg.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XSlCgProg = {0x997C6533, 0x3459, 0x4E8E, {0xAF, 0x67, 0xC7, 0x57, 0xAB, 0xEB, 0x9B, 0x04}};

namespace
{
using C = XSlCgProg;

HRESULT RegisterSlCgProgFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("CgVertexProfile", &C::m_cgVertexProfile, 6),
        XSFUint32Descriptor::Field("CgFragmentProfile", &C::m_cgFragmentProfile, 7),
        XSFUint32Descriptor::Field("CgVertexProgram", &C::m_cgVertexProgram, 8),
        XSFUint32Descriptor::Field("CgFragmentProgram", &C::m_cgFragmentProgram, 9),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSlCgProg, XSlProg, 0, RegisterSlCgProgFields)
