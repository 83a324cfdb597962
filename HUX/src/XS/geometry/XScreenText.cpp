/*
 * Describes the screen text class to the container system: its class id, the table of its five
 * fields and the class record that ties both to XGeometry. The destructor sets the order in which
 * the references go.
 */
#include "XS/geometry/XScreenText.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSGeometrySubTypes.h"

const CLSID CLSID_XScreenText = {
    0xE6FDA4DD, 0xAB56, 0x4539, {0x95, 0x28, 0x90, 0x0F, 0x61, 0x1F, 0xCB, 0xC5}};

namespace
{
using T = XScreenText;

HRESULT RegisterScreenTextFields(HuxClass* record)
{
    // Numbers 2 to 6 make five entries, the same five that kFieldCount adds to XGeometry's count;
    // a new field has to change both.
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("Font", &T::m_font, 2, {.subType = &g_SubType_XTexFont}),
        XMFStringDescriptor::Field("Text", &T::m_text, 3),
        XMFColor4fDescriptor::Field("Color", &T::m_color, 4),
        XMFUint16Descriptor::Field("FontSize", &T::m_fontSize, 5),
        XMFCoord2fDescriptor::Field("Position", &T::m_position, 6),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XScreenText, XGeometry, 0, RegisterScreenTextFields)

XScreenText::~XScreenText()
{
    // Members are destroyed in reverse order of declaration, so the font, declared first, would
    // otherwise be released last, after the arrays.
    m_font.Reset();
}
