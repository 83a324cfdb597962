/*
 * Registers a short coordinate set that carries a count of fraction bits, and turns its elements
 * into floats. Decode fetches one element and hands it to the static DecodeElement, which can also
 * be called without a set.
 */
#include "XS/vertexsets/XCoord3sSet_1uScale.h"

#include <cmath>

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XCoord3sSet_1uScale = {
    0xC327099F, 0x7DE0, 0x462A, {0x8F, 0x17, 0x9D, 0x9D, 0x64, 0xDF, 0x97, 0x6A}};

namespace
{
HRESULT RegisterCoord3sSet1uScaleFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFUint8Descriptor::Field("FractionalBits", &XCoord3sSet_1uScale::m_fractionalBits, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XCoord3sSet_1uScale, XCoord3sSet, 0, RegisterCoord3sSet1uScaleFields)

XVector3f XCoord3sSet_1uScale::DecodeElement(const XCoord3s& element, uint8_t fractionalBits)
{
    // A power of two: the product is exact, and a shift count past 31 wraps as it always has.
    const float unit = std::ldexp(1.0f, -static_cast<int>(fractionalBits % 32u));
    // With 8 fraction bits the unit is 1/256, so a stored 384 gives 1.5; a count of 33 wraps to 1
    // and the unit is 0.5.
    return {static_cast<float>(element.x) * unit, static_cast<float>(element.y) * unit,
            static_cast<float>(element.z) * unit};
}

XVector3f XCoord3sSet_1uScale::Decode(uint32_t index) const
{
    return DecodeElement(m_coord.GetElementsAs<XCoord3s>()[index], m_fractionalBits);
}
