/*
 * Registers the sprite arrays, the render hints and the four gradient fields of a multi-page
 * sprite set, and defines the names of the gradient settings. The gradient fields go through
 * accessors, while the others are registered by member alone.
 */
#include "XS/sprites/XMultiPageSpriteSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XMultiPageSpriteSet = {
    0xF345786F, 0x5CF1, 0x43AB, {0xAB, 0x41, 0x0E, 0x40, 0x77, 0x6D, 0x08, 0x97}};

// Each name stands at the index of its enum value, so kGradientBoth, 3 (top 1 plus bottom 2), is
// entry 3. Keep the order in step with the enum, and the null entry last.
const char* const g_GradientFlags_Items[] = {"kGradientNone", "kGradientTop", "kGradientBottom",
                                             "kGradientBoth", nullptr};
const XSubTypeRecord g_SubType_GradientFlags = {"GradientFlags", 0, g_GradientFlags_Items};

namespace
{
// One attribute object for each gradient field. The field table calls Get() on them when it is
// first built, so they have to be constructed before that.
const XSFieldAttributes kGradientSettingsAttributes("Schema", "2");
const XSFieldAttributes kTopColorAttributes("Schema", "2");
const XSFieldAttributes kBottomColorAttributes("Schema", "2");
const XSFieldAttributes kFirstGradientCharacterAttributes("Schema", "2");

HRESULT RegisterMultiPageSpriteSetFields(HuxClass* record)
{
    using C = XMultiPageSpriteSet;
    // Frame numbers are 16-bit, up to 65535, where XSpriteSet stops at 255, so the two arrays are
    // not interchangeable. The gradient fields name their setters because a write made that way
    // also raises m_spritesChanged; a direct store to the member would leave the flag as it was.
    static const XFieldEntry kFields[] = {
        XMFUint16Descriptor::Field("FrameNumber", &C::m_frameNumber, 2),
        XMFCoord3fDescriptor::Field("Position", &C::m_position, 3),
        XMFFloat32Descriptor::Field("Rotation", &C::m_rotation, 4),
        XMFVector2fDescriptor::Field("Size", &C::m_size, 5),
        XMFColor4ubDescriptor::Field("Color", &C::m_color, 6),
        XMFUint8Descriptor::Field("Enable", &C::m_enable, 7),
        XSFUint8Descriptor::Field("RenderHints", &C::m_renderHints, 8),
        XSFEnumDescriptor::Field("GradientSettings", &C::m_gradientSettings, 9, &C::GetGradientSettings,
                                 &C::SetGradientSettings,
                                 {.subType = &g_SubType_GradientFlags,
                                  .attributes = kGradientSettingsAttributes.Get(),
                                  .defaultValue = XFieldDefault(uint32_t(kGradientNone))}),
        XSFColor4ubDescriptor::Field("TopColor", &C::m_topColor, 10, &C::GetTopColor, &C::SetTopColor,
                                     {.attributes = kTopColorAttributes.Get()}),
        XSFColor4ubDescriptor::Field("BottomColor", &C::m_bottomColor, 11, &C::GetBottomColor,
                                     &C::SetBottomColor, {.attributes = kBottomColorAttributes.Get()}),
        XSFUint32Descriptor::Field("FirstGradientCharacter", &C::m_firstGradientCharacter, 12,
                                   &C::GetFirstGradientCharacter, &C::SetFirstGradientCharacter,
                                   {.attributes = kFirstGradientCharacterAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

// The 2 here equals the Schema value on the gradient fields.
XS_DEFINE_CONTAINER_CLASS(XMultiPageSpriteSet, XGeometry, 2, RegisterMultiPageSpriteSetFields)
