/*
 * Describes the two blend factors of XBlendModeGL as enum fields over one shared item list and
 * passes the registering function to the class definition at the end.
 */
#include "XS/attributes/XBlendModeGL.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XBlendModeGL = {
    0xEF995274, 0x86AA, 0x4002, {0x97, 0x5C, 0xDE, 0x2B, 0x24, 0x8A, 0xBF, 0xE7}};

namespace
{
HRESULT RegisterBlendModeGLFields(HuxClass* record)
{
    using A = XBlendModeGL;
    // DestFactor states no default: its member starts at kBlendFactorZero, the first blend-factor
    // item. SourceFactor starts at One and says so here.
    static const XFieldEntry kFields[] = {
        XSFEnumDescriptor::Field(
            "SourceFactor", &A::m_sourceFactor, 0, &A::GetSourceFactor, &A::SetSourceFactor,
            {.subType = &g_SubType_BlendFactor, .defaultValue = XFieldDefault(uint32_t(kBlendFactorOne))}),
        XSFEnumDescriptor::Field("DestFactor", &A::m_destFactor, 1, &A::GetDestFactor, &A::SetDestFactor,
                                 {.subType = &g_SubType_BlendFactor}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XBlendModeGL, XAttribute, 0, RegisterBlendModeGLFields)
