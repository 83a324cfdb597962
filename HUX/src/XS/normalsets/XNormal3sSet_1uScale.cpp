/*
 * Registers XNormal3sSet_1uScale below XNormal3sSet and adds the one-byte "FractionalBits" to the
 * inherited elements.
 */
#include "XS/normalsets/XNormal3sSet_1uScale.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XNormal3sSet_1uScale = {
    0xE647218D, 0xA085, 0x4818, {0xA9, 0x20, 0x98, 0xCB, 0xE1, 0x6F, 0x26, 0xE2}};

namespace
{
HRESULT RegisterNormal3sSet1uScaleFields(HuxClass* record)
{
    // Index 3 comes right after the inherited "Normal" at 2.
    static const XFieldEntry kFields[] = {
        XSFUint8Descriptor::Field("FractionalBits", &XNormal3sSet_1uScale::m_fractionalBits, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XNormal3sSet_1uScale, XNormal3sSet, 0, RegisterNormal3sSet1uScaleFields)
