/*
 * Adds the per-character coordinate and size tables to the fields of a shader instance; it does no
 * glyph lookup or bounds checking, so code using the font indexes the arrays itself.
 */
#include "XS/progeometry/XPsTexFont.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPsTexFont = {0xF1735C25, 0xD48C, 0x44E4, {0x80, 0xCE, 0x4A, 0x53, 0x5E, 0x74, 0xA0, 0xFF}};

namespace
{
HRESULT RegisterPsTexFontFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFCoord2fDescriptor::Field("CharCoords", &XPsTexFont::m_charCoords, 11),
        XMFVector2fDescriptor::Field("CharSizes", &XPsTexFont::m_charSizes, 12),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsTexFont, XPsShaderInstance, 0, RegisterPsTexFontFields)
