/*
 * Registers the stored fields of a processing record, which derives straight from XContainer and
 * is not a tree node. The field callback and factory are handed over in the class record, whose
 * address goes to the registrar. The class holds data only: no hash or flag is computed or
 * compared here.
 */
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
    // Indices are written out from 0, with no base count added. ShaderLibraryHash is stored from
    // version 2 on yet sits between unversioned fields, so a field's index says nothing about its
    // version.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("ResourceName", &P::m_resourceName, 0),
        XMFUint8Descriptor::Field("SourceFileHashs", &P::m_sourceFileHashs, 1),
        XMFUint8Descriptor::Field("ShaderLibraryHash", &P::m_shaderLibraryHash, 2,
                                  {.attributes = XBundleSchemaFrom(2)}),
        XMFUint32Descriptor::Field("PreProcessFlags", &P::m_preProcessFlags, 3),
        XSFUint32Descriptor::Field("RenderFlags", &P::m_renderFlags, 4),
        XMFUint8Descriptor::Field("ItemsGuid", &P::m_itemsGuid, 5),
        XSFUint32Descriptor::Field("DxtLevel", &P::m_dxtLevel, 6),
    };
    return XContainerClass::RegisterFields(record, kFields);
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
