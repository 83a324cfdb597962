/*
 * Registers the texture font with the container class system, adding glyph coordinates and sizes
 * at indices 5 and 6. It derives from XSimpleShader, whose own fields end at 4, and so keeps that
 * class's stages and attributes.
 */
#include "XS/shaders/XTexFont.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTexFont = {0x1AFF34EE, 0xAE4F, 0x45B3, {0xA6, 0x69, 0xE6, 0x0B, 0xFE, 0xFE, 0xB7, 0x27}};

namespace
{
HRESULT RegisterTexFontFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFCoord2fDescriptor::Field("CharCoords", &XTexFont::m_charCoords, 5),
        XMFVector2fDescriptor::Field("CharSizes", &XTexFont::m_charSizes, 6),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTexFont, XSimpleShader, 0, RegisterTexFontFields)
