/*
 * Registers a text resource's font path and shadow offsets and answers its source and output name
 * from the font path alone. The shadow offsets are stored as fields and do not affect any getter
 * here.
 */
#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundleTextResource.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"

namespace
{
using R = XBundleTextResource;
// Starts where the base node's indices end; the three rows below take this index and the next two.
constexpr uint8_t kFirst = XBundleNode::kFieldCount;

HRESULT RegisterTextResourceFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("FontPath", &R::m_fontPath, kFirst),
        XSFFloat32Descriptor::Field("ShadowOffsetX", &R::m_shadowOffsetX, kFirst + 1),
        XSFFloat32Descriptor::Field("ShadowOffsetY", &R::m_shadowOffsetY, kFirst + 2),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

constexpr HuxClassDescriptor kDescriptor = {
    "XBundleTextResource", 0, sizeof(XBundleTextResource), nullptr, nullptr, 0, 0, 0, nullptr};
XContainerClass g_record(&kDescriptor, XBundleNode::GetStaticClass(), &XContainerFactory<XBundleTextResource>,
                         &RegisterTextResourceFields);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

XContainerClass* XBundleTextResource::GetStaticClass()
{
    return &g_record;
}

XString XBundleTextResource::GetSourcePath()
{
    return m_fontPath;
}

XString XBundleTextResource::GetOutputName()
{
    // "fonts/menu.ttf" gives "menu.ttf" with no suffix, because hux is false; a bare "menu.ttf"
    // still gives "menu.ttf.hux".
    return XBundleFileNamePart(m_fontPath, false);
}

uint32_t XBundleTextResource::GetRenderFlags()
{
    return 0;
}
