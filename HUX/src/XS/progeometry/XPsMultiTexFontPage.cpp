#include "XS/progeometry/XPsMultiTexFontPage.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XPsMultiTexFontPage = {
    0xAFAC2B85, 0x8386, 0x442B, {0x84, 0x40, 0x85, 0xBC, 0x16, 0x5C, 0x5C, 0x9C}};

namespace
{
const XSFieldAttributes kRecolorAttributes("Schema", "2");

HRESULT RegisterPsFontPageFields(HuxClass* record)
{
    using P = XPsMultiTexFontPage;
    static const XFieldRecord kCharacterMap =
        XMFUint16Descriptor::Field("CharacterMap", &P::m_characterMap, 11);
    static const XFieldRecord kGlyphCoords =
        XMFCoord2fDescriptor::Field("GlyphCoords", &P::m_glyphCoords, 12);
    static const XFieldRecord kGlyphSizes = XMFVector2fDescriptor::Field("GlyphSizes", &P::m_glyphSizes, 13);
    static const XFieldRecord kBearings = XMFVector2fDescriptor::Field("Bearings", &P::m_bearings, 14);
    static const XFieldRecord kAdvances = XMFFloat32Descriptor::Field("Advances", &P::m_advances, 15);
    static const XFieldRecord kIgnoreRecoloring = XSFBoolDescriptor::Field(
        "IgnoreRecoloring", &P::m_ignoreRecoloring, 16, {.attributes = kRecolorAttributes.Get()});
    XMFUint16Descriptor::Add(record, &kCharacterMap);
    XMFCoord2fDescriptor::Add(record, &kGlyphCoords);
    XMFVector2fDescriptor::Add(record, &kGlyphSizes);
    XMFVector2fDescriptor::Add(record, &kBearings);
    XMFFloat32Descriptor::Add(record, &kAdvances);
    XSFBoolDescriptor::Add(record, &kIgnoreRecoloring);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsMultiTexFontPage, XPsShaderInstance, 2, RegisterPsFontPageFields)
