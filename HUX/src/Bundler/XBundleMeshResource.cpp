/*
 * Registers a mesh resource's paths and callback index and answers its source, output name and
 * flags. The source comes from one path and the output name from another, so the two can differ.
 * The Maya path is stored as a field, but none of the getters here uses it.
 */
#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundleMeshResource.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"

namespace
{
using R = XBundleMeshResource;
constexpr uint8_t kFirst = XBundleNode::kFieldCount;

HRESULT RegisterMeshResourceFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("GraphSetPath", &R::m_graphSetPath, kFirst),
        XSFStringDescriptor::Field("OutputGraphSetPath", &R::m_outputGraphSetPath, kFirst + 1),
        XSFStringDescriptor::Field("MayaSourcePath", &R::m_mayaSourcePath, kFirst + 2),
        XSFInt32Descriptor::Field("CallbackFunctionIndex", &R::m_callbackFunctionIndex, kFirst + 3,
                                  {.defaultValue = XFieldDefault(int32_t(-1))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

constexpr HuxClassDescriptor kDescriptor = {
    "XBundleMeshResource", 0, sizeof(XBundleMeshResource), nullptr, nullptr, 0, 0, 0, nullptr};
XContainerClass g_record(&kDescriptor, XBundleNode::GetStaticClass(), &XContainerFactory<XBundleMeshResource>,
                         &RegisterMeshResourceFields);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

XContainerClass* XBundleMeshResource::GetStaticClass()
{
    return &g_record;
}

XString XBundleMeshResource::GetSourcePath()
{
    return m_graphSetPath;
}

XString XBundleMeshResource::GetOutputName()
{
    // With a directory part the output path supplies its own extension: "out/hero.hux" gives
    // "hero.hux". A bare "hero" gives "hero.hux" as well.
    return XBundleFileNamePart(m_outputGraphSetPath, false);
}

uint32_t XBundleMeshResource::GetRenderFlags()
{
    // Answers the base node's word as stored; m_meshRenderingFlagsMask is not applied here.
    return m_meshRenderingFlags;
}
