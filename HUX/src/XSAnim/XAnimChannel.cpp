/*
 * Describes a channel to the container system: a static table pairs each stored field name with a
 * class member and a position from 0 to 6, and RegisterChannelFields hands that table to
 * XContainerClass. The macro at the end ties this function to the class.
 */
#include "XSAnim/XAnimChannel.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XSAnim/XSAnimClassRecord.h"

const CLSID CLSID_XAnimChannel = {
    0xED216533, 0x78CE, 0x472B, {0x90, 0xEF, 0x7C, 0x64, 0x86, 0x0D, 0xA6, 0x4D}};
const XSubTypeRecord g_SubType_XAnimChannel = {"XAnimChannel", 0, nullptr};

namespace
{
HRESULT RegisterChannelFields(HuxClass* record)
{
    using C = XAnimChannel;
    // The two infinity fields share these options, and their default matches the kInfinityInvalid
    // initialisers in the class, so table and constructor must change together.
    constexpr XFieldOptions kInfinity = {.subType = &g_SubType_InfinityType,
                                         .defaultValue = XFieldDefault(uint32_t(kInfinityInvalid))};
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("MustContribute", &C::m_mustContribute, 0),
        XSFBoolDescriptor::Field("IsWeighted", &C::m_isWeighted, 1),
        XSFBoolDescriptor::Field("IsStatic", &C::m_isStatic, 2),
        XSFBoolDescriptor::Field("IsLinear", &C::m_isLinear, 3),
        XSFEnumDescriptor::Field("PreInfinity", &C::m_preInfinity, 4, kInfinity),
        XSFEnumDescriptor::Field("PostInfinity", &C::m_postInfinity, 5, kInfinity),
        XMFFloat32Descriptor::Field("KeyArray", &C::m_keyArray, 6),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XSANIM_DEFINE_CONTAINER_CLASS(XAnimChannel, RegisterChannelFields)
