/*
 * Registers the one path a geometry set adds to the bundler node and answers it as both source and
 * output.
 */
#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundleGeometrySetResource.h"

#include "XCtr/XSFStringDescriptor.h"

namespace
{
using R = XBundleGeometrySetResource;
// Numbering starts after the base's fields, so raising the base's count moves this field too.
constexpr uint8_t kFirst = XBundleNode::kFieldCount;

HRESULT RegisterGeometrySetResourceFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("GraphSetPath", &R::m_graphSetPath, kFirst),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

constexpr HuxClassDescriptor kDescriptor = {
    "XBundleGeometrySetResource", 0, sizeof(XBundleGeometrySetResource), nullptr, nullptr, 0, 0, 0, nullptr};
XContainerClass g_record(&kDescriptor, XBundleNode::GetStaticClass(),
                         &XContainerFactory<XBundleGeometrySetResource>, &RegisterGeometrySetResourceFields);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

XContainerClass* XBundleGeometrySetResource::GetStaticClass()
{
    return &g_record;
}

XString XBundleGeometrySetResource::GetSourcePath()
{
    return m_graphSetPath;
}

XString XBundleGeometrySetResource::GetOutputName()
{
    // The path goes out whole, directory and extension included; XBundleFileNamePart is not
    // applied.
    return m_graphSetPath;
}

uint32_t XBundleGeometrySetResource::GetRenderFlags()
{
    // Flag words stored in the base node have no effect on this answer.
    return 0;
}
