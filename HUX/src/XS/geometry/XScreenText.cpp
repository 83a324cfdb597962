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
    static const XFieldRecord kFont =
        XSFCtrDescriptor::Field("Font", &T::m_font, 2, {.subType = &g_SubType_XTexFont});
    static const XFieldRecord kText = XMFStringDescriptor::Field("Text", &T::m_text, 3);
    static const XFieldRecord kColor = XMFColor4fDescriptor::Field("Color", &T::m_color, 4);
    static const XFieldRecord kFontSize = XMFUint16Descriptor::Field("FontSize", &T::m_fontSize, 5);
    static const XFieldRecord kPosition = XMFCoord2fDescriptor::Field("Position", &T::m_position, 6);
    XSFCtrDescriptor::Add(record, &kFont);
    XMFStringDescriptor::Add(record, &kText);
    XMFColor4fDescriptor::Add(record, &kColor);
    XMFUint16Descriptor::Add(record, &kFontSize);
    XMFCoord2fDescriptor::Add(record, &kPosition);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XScreenText, XGeometry, 0, RegisterScreenTextFields)

XScreenText::~XScreenText()
{
    m_font.Reset();
}
