/*
 * Registers a short coordinate set with a scale per axis and turns its elements into floats.
 * Decode pairs one stored element with the set's own scale and leaves the arithmetic to the static
 * DecodeElement.
 */
#include "XS/vertexsets/XCoord3sSet_4fScale.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XCoord3sSet_4fScale = {
    0x6CA85B5A, 0x23E2, 0x40F1, {0xB0, 0x00, 0xBF, 0x66, 0x74, 0x08, 0xDF, 0x49}};

namespace
{
// 2^-15: the shorts are fractions of the scale.
constexpr float kShortUnit = 1.0f / 32768.0f;

HRESULT RegisterCoord3sSet4fScaleFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFCoord4fDescriptor::Field("Scale", &XCoord3sSet_4fScale::m_scale, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XCoord3sSet_4fScale, XCoord3sSet, 0, RegisterCoord3sSet4fScaleFields)

XVector3f XCoord3sSet_4fScale::DecodeElement(const XCoord3s& element, const XCoord4f& scale)
{
    // With a scale of 10, a stored 16384 gives 5 and -32768 gives -10, while 32767 stops just
    // short of 10. The zero scale of a new set decodes to zero.
    return {scale.x * static_cast<float>(element.x) * kShortUnit,
            scale.y * static_cast<float>(element.y) * kShortUnit,
            scale.z * static_cast<float>(element.z) * kShortUnit};
}

XVector3f XCoord3sSet_4fScale::Decode(uint32_t index) const
{
    return DecodeElement(m_coord.GetElementsAs<XCoord3s>()[index], m_scale);
}
