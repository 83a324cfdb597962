/*
 * Registers a font page with the container class system: seven fields at indices 3 to 9, after
 * XShader's three. XSF descriptors serve the single values, XMF descriptors the arrays.
 */
#include "XS/shaders/XMultiTexFontPage.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSShaderSubTypes.h"

const CLSID CLSID_XMultiTexFontPage = {
    0x10003B16, 0x5AA5, 0x40E1, {0x89, 0x59, 0xF9, 0xBF, 0x06, 0x7D, 0xD4, 0xBC}};

namespace
{
using P = XMultiTexFontPage;

const XSFieldAttributes kRecoloringAttributes("Schema", "2");

HRESULT RegisterMultiTexFontPageFields(HuxClass* record)
{
    // The five arrays share one member type, HuxArrayRef<HuxArray>, so the descriptor chosen for
    // each is what tells their element types apart. The last index, 9, is one below kFieldCount, 3
    // + 7 = 10.
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("Texture", &P::m_texture, 3, {.subType = &g_SubType_XTextureStage}),
        XSFBoolDescriptor::Field("IgnoreRecoloring", &P::m_ignoreRecoloring, 4,
                                 {.attributes = kRecoloringAttributes.Get()}),
        XMFUint16Descriptor::Field("CharacterMap", &P::m_characterMap, 5),
        XMFCoord2fDescriptor::Field("GlyphCoords", &P::m_glyphCoords, 6),
        XMFVector2fDescriptor::Field("GlyphSizes", &P::m_glyphSizes, 7),
        XMFVector2fDescriptor::Field("Bearings", &P::m_bearings, 8),
        XMFFloat32Descriptor::Field("Advances", &P::m_advances, 9),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XMultiTexFontPage, XShader, 2, RegisterMultiTexFontPageFields)
