#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundleProcessInfo.h"

#include "Bundler/XBundleFieldAttributes.h"
#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"

namespace
{
using P = XBundleProcessInfo;

HRESULT RegisterProcessInfoFields(HuxClass* record)
{
    static const XFieldRecord kResourceName =
        XSFStringDescriptor::Field("ResourceName", &P::m_resourceName, 0);
    static const XFieldRecord kSourceHashes =
        XMFUint8Descriptor::Field("SourceFileHashs", &P::m_sourceFileHashs, 1);
    static const XFieldRecord kShaderHash = XMFUint8Descriptor::Field(
        "ShaderLibraryHash", &P::m_shaderLibraryHash, 2, {.attributes = XBundleSchemaFrom(2)});
    static const XFieldRecord kPreProcess =
        XMFUint32Descriptor::Field("PreProcessFlags", &P::m_preProcessFlags, 3);
    static const XFieldRecord kRenderFlags = XSFUint32Descriptor::Field("RenderFlags", &P::m_renderFlags, 4);
    static const XFieldRecord kItemsGuid = XMFUint8Descriptor::Field("ItemsGuid", &P::m_itemsGuid, 5);
    static const XFieldRecord kDxtLevel = XSFUint32Descriptor::Field("DxtLevel", &P::m_dxtLevel, 6);

    XSFStringDescriptor::Add(record, &kResourceName);
    XMFUint8Descriptor::Add(record, &kSourceHashes);
    XMFUint8Descriptor::Add(record, &kShaderHash);
    XMFUint32Descriptor::Add(record, &kPreProcess);
    XSFUint32Descriptor::Add(record, &kRenderFlags);
    XMFUint8Descriptor::Add(record, &kItemsGuid);
    XSFUint32Descriptor::Add(record, &kDxtLevel);
    return XContainerClass::CompleteRegistration(record);
}

constexpr HuxClassDescriptor kProcessInfoDescriptor = {
    "XBundleProcessInfo", 0, sizeof(XBundleProcessInfo), nullptr, nullptr, 0, 0, 2, nullptr};
XContainerClass g_processInfoRecord(&kProcessInfoDescriptor, XContainer::GetStaticClass(),
                                    &XContainerFactory<XBundleProcessInfo>, &RegisterProcessInfoFields);
const HuxClassRegistrar g_processInfoRegistrar(&g_processInfoRecord);
} // namespace

XContainerClass* XBundleProcessInfo::GetStaticClass()
{
    return &g_processInfoRecord;
}
