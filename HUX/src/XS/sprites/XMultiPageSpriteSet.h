// XMultiPageSpriteSet: a sprite set whose frames span several texture pages, with an optional
// colour gradient over the sprites from FirstGradientCharacter on (text drawn as sprites).
// Unlike the other sets it archives RenderHints and has no runtime fields.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XFieldRecord.h"
#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XVector.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XMultiPageSpriteSet;

enum GradientFlags : uint32_t
{
    kGradientNone = 0,
    kGradientTop = 1,
    kGradientBottom = 2,
    kGradientBoth = 3
};
extern const char* const g_GradientFlags_Items[];
extern const XSubTypeRecord g_SubType_GradientFlags;

class XMultiPageSpriteSet : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();

    // The gradient setters store the value and raise the gradient-changed flag, even when the
    // value is the one already held.
    uint32_t GetGradientSettings() const { return m_gradientSettings; }
    void SetGradientSettings(uint32_t value) { SetGradient(m_gradientSettings, value); }
    const XColor4ub& GetTopColor() const { return m_topColor; }
    void SetTopColor(const XColor4ub& value) { SetGradient(m_topColor, value); }
    const XColor4ub& GetBottomColor() const { return m_bottomColor; }
    void SetBottomColor(const XColor4ub& value) { SetGradient(m_bottomColor, value); }
    uint32_t GetFirstGradientCharacter() const { return m_firstGradientCharacter; }
    void SetFirstGradientCharacter(uint32_t value) { SetGradient(m_firstGradientCharacter, value); }

    HuxArrayRef<HuxArray> m_frameNumber;
    HuxArrayRef<HuxArray> m_position;
    HuxArrayRef<HuxArray> m_rotation;
    HuxArrayRef<HuxArray> m_size;
    HuxArrayRef<HuxArray> m_color;
    HuxArrayRef<HuxArray> m_enable;
    uint8_t m_renderHints = 0;
    uint32_t m_gradientSettings = kGradientNone;
    XColor4ub m_topColor = {};
    XColor4ub m_bottomColor = {};
    uint32_t m_firstGradientCharacter = 0;
    // The gradient-changed flag: set at creation and by every gradient setter; the renderer
    // clears it once it has rebuilt the gradient.
    uint8_t m_spritesChanged = 1;

private:
    template <class T> void SetGradient(T& member, const T& value)
    {
        member = value;
        m_spritesChanged = 1;
    }

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XMultiPageSpriteSet() = default;
    ~XMultiPageSpriteSet() override = default;
};
