/*
 * Registers an image resource's fields on top of the bundler node's and answers its source, output
 * name and flags. The class record joins the descriptor, base class, factory and field callback,
 * and the registrar below it receives its address. The getters read the members directly, with no
 * check that a document has filled them.
 */
#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundleBitmapResource.h"

#include "Bundler/XBundleFieldAttributes.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"

namespace
{
using R = XBundleBitmapResource;
constexpr uint8_t kFirst = XBundleNode::kFieldCount;

HRESULT RegisterBitmapResourceFields(HuxClass* record)
{
    // The obsolete row has no member but keeps index kFirst + 1, so FrameWidth stays at kFirst +
    // 2.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("ImagePath", &R::m_imagePath, kFirst),
        XBundleObsoleteField<XSFStringDescriptor>("OutputImagePath", kFirst + 1, 2),
        XSFUint16Descriptor::Field("FrameWidth", &R::m_frameWidth, kFirst + 2),
        XSFUint16Descriptor::Field("FrameHeight", &R::m_frameHeight, kFirst + 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

constexpr HuxClassDescriptor kDescriptor = {
    "XBundleBitmapResource", 0, sizeof(XBundleBitmapResource), nullptr, nullptr, 0, 0, 2, nullptr};
XContainerClass g_record(&kDescriptor, XBundleNode::GetStaticClass(),
                         &XContainerFactory<XBundleBitmapResource>, &RegisterBitmapResourceFields);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

XContainerClass* XBundleBitmapResource::GetStaticClass()
{
    return &g_record;
}

XString XBundleBitmapResource::GetSourcePath()
{
    return m_imagePath;
}

XString XBundleBitmapResource::GetOutputName()
{
    // "art/logo.png" gives "logo.png.hux": the source extension stays.
    return XBundleFileNamePart(m_imagePath, true);
}

uint32_t XBundleBitmapResource::GetRenderFlags()
{
    return m_bitmapRenderingFlags;
}
