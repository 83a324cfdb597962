/*
 * Describes the image's fields to the container system and answers where level 0 lies and how far
 * apart its rows are. Registration ties each stored name to a member and an index. The external
 * buffer and its use flag are set separately, and the pixel lookup consults both on each call, so
 * a change shows at the next lookup.
 */
#include "XS/images/XImage.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSTextureSubTypes.h"
#include "XS/images/XImageLayout.h"

const CLSID CLSID_XImage = {0x963FBF22, 0x3230, 0x4C89, {0xA4, 0x40, 0x95, 0x66, 0xFE, 0xC7, 0xDA, 0xA4}};

namespace
{
const XSFieldAttributes kSchema5("Schema", "5");
const XSFieldAttributes kSchema6("Schema", "6");
const XSFieldAttributes kSchema7("Schema", "7");
const XSFieldAttributes kSchema8("Schema", "8");

HRESULT RegisterImageFields(HuxClass* record)
{
    using I = XImage;
    // The indices run from 0 to 14 without gaps and agree with kFieldCount, so a new field must
    // change both. The defaults of 1 for Depth, NumSlices and MipLevels repeat the member
    // initialisers in the class and must stay equal to them.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &I::m_name, 0),
        XSFUint16Descriptor::Field("Width", &I::m_width, 1),
        XSFUint16Descriptor::Field("Height", &I::m_height, 2),
        XSFUint16Descriptor::Field(
            "Depth", &I::m_depth, 3,
            {.attributes = kSchema8.Get(), .defaultValue = XFieldDefault(uint16_t(1))}),
        XSFUint16Descriptor::Field(
            "NumSlices", &I::m_numSlices, 4,
            {.attributes = kSchema8.Get(), .defaultValue = XFieldDefault(uint16_t(1))}),
        XSFUint16Descriptor::Field("MipLevels", &I::m_mipLevels, 5,
                                   {.defaultValue = XFieldDefault(uint16_t(1))}),
        XSFUint16Descriptor::Field("Flags", &I::m_flags, 6),
        XSFUint32Descriptor::Field("HintFlagsBitField", &I::m_hintFlags, 7, {.attributes = kSchema7.Get()}),
        XMFUint32Descriptor::Field("Strides", &I::m_strides, 8),
        XMFUint32Descriptor::Field("Offsets", &I::m_offsets, 9),
        XSFEnumDescriptor::Field("Format", &I::m_format, 10, {.subType = &g_SubType_ImageFormat}),
        XSFEnumDescriptor::Field("Compression", &I::m_compression, 11,
                                 {.subType = &g_SubType_CompressionOp,
                                  .attributes = kSchema5.Get(),
                                  .defaultValue = XFieldDefault(uint32_t(kCompressionOpUseBest))}),
        XSFBoolDescriptor::Field("Modifiable", &I::m_modifiable, 12, {.attributes = kSchema6.Get()}),
        XMFUint8Descriptor::Field("Data", &I::m_data, 13, {.flags = kXSField_Bulk}),
        XSFCtrDescriptor::Field("Palette", &I::m_palette, 14, {.subType = &g_SubType_XPalette}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XImage, XContainer, 8, RegisterImageFields)

XImage::XImage()
{
    // Data is the field registered with kXSField_Bulk, so it alone gets the bulk empty array here.
    XSUseBulkEmpty(m_data);
}

XImage::~XImage()
{
    m_palette.Reset();
    m_texture.Reset();
}

// Keeps only the pointer and the size, so the buffer must outlive its use by the image. The use
// flag is untouched: a new buffer is not read until that flag is set.
void XImage::SetExternalPixels(XImage* image, const void* pixels, size_t size)
{
    image->m_externalPixels = static_cast<const uint8_t*>(pixels);
    image->m_externalSize = size;
}

void XImage::SetUseExternalPixels(XImage* image, bool use)
{
    image->m_useExternalPixels = use;
}

uint32_t XImage::GetLevelZeroStride() const
{
    // A stored stride wins over the computed one, even if Format or Width has changed since it was
    // laid out.
    if (m_strides.GetCount() > 0)
        return m_strides.GetElementsAs<uint32_t>()[0];
    // A level-0 stride never exceeds 128 bits x 65535 pixels / 8.
    return static_cast<uint32_t>(XImageComputeLevelLayout(m_format, m_width, m_height).stride);
}

const uint8_t* XImage::GetLevelZeroPixels(uint64_t bytes) const
{
    // An external buffer that is too short is passed over, not refused: with 1000 external bytes
    // and 1200 asked for, the lookup goes on to Data.
    if (m_useExternalPixels && m_externalPixels != nullptr && m_externalSize >= bytes)
        return m_externalPixels;
    if (m_data.GetCount() >= bytes)
        return m_data.GetElementsAs<uint8_t>();
    return nullptr;
}
