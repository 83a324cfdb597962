/*
 * Registers the prototype's five fields, supplies the names of its type enumeration and gives
 * checked access to the program array. Programs are stored as general serializable references, so
 * GetProgram tests both the index and the class before handing one out.
 */
#include "XS/shaderinstances/XPsShaderPrototype.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSProgSubTypes.h"
#include "XS/programs/XPsProg.h"

const CLSID CLSID_XPsShaderPrototype = {
    0x252BC321, 0x1931, 0x44F5, {0x88, 0xD6, 0x3E, 0xDF, 0x8F, 0x0E, 0xB9, 0xF3}};

// The position of each name is its enumerator's value, so kPsShaderPrototypeType_SkinnedVert_Frag
// is at 2. A new enumerator needs its name at the matching place, before the closing null.
const char* const g_PsShaderPrototypeTypeEnum_Items[] = {
    "kPsShaderPrototypeType_UnKnown", "kPsShaderPrototypeType_Vert_Frag",
    "kPsShaderPrototypeType_SkinnedVert_Frag", "kPsShaderPrototypeType_Export_Geo_Frag", nullptr};
const XSubTypeRecord g_SubType_PsShaderPrototypeTypeEnum = {"PsShaderPrototypeTypeEnum", 0,
                                                            g_PsShaderPrototypeTypeEnum_Items};

namespace
{
using P = XPsShaderPrototype;

const XSFieldAttributes kTypeAttributes("Schema", "2");
const XSFieldAttributes kCountAttributes("Schema", "3");
const XSFieldAttributes kAllowAttributes("Schema", "4");
const XSFieldAttributes kApiHandleAttributes("Schema", "5");

HRESULT RegisterPrototypeFields(HuxClass* record)
{
    // The defaults given here repeat the member initializers in the header, 255 for
    // ConstantBufferCount and true for AllowConstantBuffers, so a change to one belongs in both.
    // ConstantBufferCount and ApiHandle carry the runtime flag; the other three do not.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("Programs", &P::m_programs, 0, {.subType = &g_SubType_XPsProg}),
        XSFEnumDescriptor::Field(
            "Type", &P::m_type, 1,
            {.subType = &g_SubType_PsShaderPrototypeTypeEnum, .attributes = kTypeAttributes.Get()}),
        XSFUint8Descriptor::Field("ConstantBufferCount", &P::m_constantBufferCount, 2,
                                  {.flags = kXSField_Runtime,
                                   .attributes = kCountAttributes.Get(),
                                   .defaultValue = XFieldDefault(P::kNoConstantBufferCount)}),
        XSFBoolDescriptor::Field("AllowConstantBuffers", &P::m_allowConstantBuffers, 3,
                                 {.attributes = kAllowAttributes.Get(), .defaultValue = XFieldDefault(true)}),
        XSFUint32Descriptor::Field("ApiHandle", &P::m_apiHandle, 4,
                                   {.flags = kXSField_Runtime, .attributes = kApiHandleAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsShaderPrototype, XContainer, 5, RegisterPrototypeFields)

XPsProg* XPsShaderPrototype::GetProgram(uint32_t index) const
{
    // The index must be tested before the raw element pointer is read: with two programs, index 2
    // stops here.
    if (index >= m_programs.GetCount())
        return nullptr;
    return XSCast<XPsProg>(m_programs.GetElementsAs<IXSerializable*>()[index]);
}
