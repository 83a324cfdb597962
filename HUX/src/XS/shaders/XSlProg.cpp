/*
 * Registers the shading-language program base class and implements the setter of its source text.
 * Six fields take indices 0 to 5, but only "ShaderProg", "uApiHandle" and "Compiled" have members.
 */
#include "XS/shaders/XSlProg.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XSlProg = {0xE8D4E133, 0x9C9C, 0x4402, {0xB2, 0x01, 0x25, 0xAA, 0xE1, 0xD5, 0x94, 0x9D}};

namespace
{
using P = XSlProg;

const XSFieldAttributes kDirtyAttributes("Obsolete", "2");
const XSFieldAttributes kOldHandleAttributes("Obsolete", "3");
const XSFieldAttributes kHandleAttributes("Schema", "3");
const XSFieldAttributes kCgProfileAttributes("Obsolete", "5");
const XSFieldAttributes kCompiledAttributes("Schema", "4");
} // namespace

// Stands outside the unnamed namespace because the header befriends a global struct of this name;
// one declared inside would be a different type and could not reach the private m_shaderProg.
struct XSlProgFields
{
    static HRESULT Register(HuxClass* record);
};

HRESULT XSlProgFields::Register(HuxClass* record)
{
    // The obsolete entries hold indices 1, 2 and 4, which keeps the live fields at 0, 3 and 5 and
    // the derived classes' first field at 6.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("ShaderProg", &P::m_shaderProg, 0, &P::GetShaderProg, &P::SetShaderProg),
        XSObsoleteField<XSFBoolDescriptor>("Dirty", 1, kDirtyAttributes),
        XSObsoleteField<XSFUint32Descriptor>("ApiHandle", 2, kOldHandleAttributes),
        XSFUint32Descriptor::Field("uApiHandle", &P::m_apiHandle, 3,
                                   {.flags = kXSField_Runtime, .attributes = kHandleAttributes.Get()}),
        XSObsoleteField<XSFUint32Descriptor>("CgProfile", 4, kCgProfileAttributes),
        XSFBoolDescriptor::Field("Compiled", &P::m_compiled, 5,
                                 {.flags = kXSField_Runtime, .attributes = kCompiledAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

XS_DEFINE_CONTAINER_CLASS(XSlProg, XContainer, 5, XSlProgFields::Register)

void XSlProg::SetShaderProg(const XString& source)
{
    // The handle and m_compiled are not touched here, so until the renderer compiles again they
    // still describe the previous source.
    m_shaderProg = source;
    XSMarkChanged(this);
}
