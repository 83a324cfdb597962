/*
 * Registers XSceneFunc below XContainer with its two raw addresses as pointer fields.
 */
#include "XS/nodes/XSceneFunc.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XSceneFunc = {0x0372D972, 0xC224, 0x4712, {0xA3, 0x82, 0x88, 0x05, 0x5A, 0xFA, 0x06, 0xE4}};

namespace
{
HRESULT RegisterSceneFuncFields(HuxClass* record)
{
    // The pointer descriptor takes no subtype here, since a void pointer tells nothing about its
    // target. The object holds no reference on either address.
    static const XFieldEntry kFields[] = {
        XSFPointerDescriptor::Field("Function", &XSceneFunc::m_function, 0),
        XSFPointerDescriptor::Field("Params", &XSceneFunc::m_params, 1),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSceneFunc, XContainer, 0, RegisterSceneFuncFields)
