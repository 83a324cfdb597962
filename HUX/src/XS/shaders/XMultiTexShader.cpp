/*
 * Registers the two-layer shader with the container class system: the attribute list at index 3
 * and the layers at 4 and 5, after XShader's fields.
 */
#include "XS/shaders/XMultiTexShader.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSShaderSubTypes.h"

const CLSID CLSID_XMultiTexShader = {
    0x2ACCB1D3, 0x7864, 0x4B28, {0x84, 0xF8, 0x45, 0x8F, 0x44, 0x1B, 0xE9, 0x00}};

namespace
{
using M = XMultiTexShader;

HRESULT RegisterMultiTexShaderFields(HuxClass* record)
{
    // Each layer is a single reference with its own field, so a layer's place comes from its field
    // name and not from an array position.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("Attributes", &M::m_attributes, 3, {.subType = &g_SubType_XAttribute}),
        XSFCtrDescriptor::Field("Layer1", &M::m_layer1, 4, {.subType = &g_SubType_XTextureStage}),
        XSFCtrDescriptor::Field("Layer2", &M::m_layer2, 5, {.subType = &g_SubType_XTextureStage}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XMultiTexShader, XShader, 0, RegisterMultiTexShaderFields)
