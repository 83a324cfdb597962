/*
 * Registers four callback and data indices for a custom resource and builds its output name from
 * the resource name. The source path and render flags come from the base node, which answers an
 * empty string and 0. The class record must stay above the registrar, since objects in one file
 * are initialised in order of definition.
 */
#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundleCustomResource.h"

#include "Bundler/XBundleFieldAttributes.h"
#include "XCtr/XSFScalarDescriptors.h"

namespace
{
using R = XBundleCustomResource;
constexpr uint8_t kFirst = XBundleNode::kFieldCount;

HRESULT RegisterCustomResourceFields(HuxClass* record)
{
    // The -1 defaults repeat the member initialisers, so a new object and the field table agree;
    // change both together.
    static const XFieldEntry kFields[] = {
        XSFInt32Descriptor::Field("InitCallbackFunctionIndex", &R::m_initCallbackFunctionIndex, kFirst,
                                  {.defaultValue = XFieldDefault(int32_t(-1))}),
        XSFInt32Descriptor::Field("InstanceInitCallbackFunctionIndex",
                                  &R::m_instanceInitCallbackFunctionIndex, kFirst + 1,
                                  {.defaultValue = XFieldDefault(int32_t(-1))}),
        XSFInt32Descriptor::Field(
            "InstanceDeleteCallbackFunctionIndex", &R::m_instanceDeleteCallbackFunctionIndex, kFirst + 2,
            {.attributes = XBundleSchemaFrom(3), .defaultValue = XFieldDefault(int32_t(-1))}),
        XSFInt32Descriptor::Field("CustomDataIndex", &R::m_customDataIndex, kFirst + 3,
                                  {.defaultValue = XFieldDefault(int32_t(-1))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

constexpr HuxClassDescriptor kDescriptor = {
    "XBundleCustomResource", 0, sizeof(XBundleCustomResource), nullptr, nullptr, 0, 0, 2, nullptr};
XContainerClass g_record(&kDescriptor, XBundleNode::GetStaticClass(),
                         &XContainerFactory<XBundleCustomResource>, &RegisterCustomResourceFields);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

XContainerClass* XBundleCustomResource::GetStaticClass()
{
    return &g_record;
}

XString XBundleCustomResource::GetOutputName()
{
    // The suffix goes on a local string: "door" gives "door.hux", and an empty name gives ".hux".
    XString name = m_resourceName;
    name += ".hux";
    return name;
}
