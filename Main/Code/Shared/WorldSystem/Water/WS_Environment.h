// WS_Environment: the look of a world that is not land: the light and fog that shade the water,
// the waves and the wind's hold on them, the sky, fish-tank and wind-speck mesh names and four
// background objects. A world document's or a theme's "WS_Environment" block, or a baked level's
// environment section, is read into it; the water manager holds the one record and reads it
// every frame. Only the water manager's reset brings the values below back.
#pragma once

#include <cstdint>

#include <rapidjson/fwd.h>

#include "WorldSystem/Water/BackgroundObject.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class IXSequentialStream;

class WS_Environment
{
public:
    static constexpr uint32_t kBackgroundObjectCount = 4;

    WS_Environment() { Reset(); }

    // The water manager's reset values, four reset background objects.
    void Reset();
    // Reads the "WS_Environment" member of the document. Nothing changes when the document is
    // no object or the member is missing or null. Vectors are kept when their key is absent;
    // every scalar and name is assigned (see the .cpp); the background objects are read anew.
    // True.
    bool SerialiseIn(const rapidjson::Value& document);
    // A 32-bit little-endian length, then that much JSON text, read as by SerialiseIn (text that
    // does not parse changes nothing and still succeeds). False, nothing changed, when the
    // stream ends before the length or the text.
    bool SerialiseInStream(IXSequentialStream* stream);

    BackgroundObject& GetBackgroundObject(uint32_t index) { return m_BackgroundObjects[index]; }
    const BackgroundObject& GetBackgroundObject(uint32_t index) const { return m_BackgroundObjects[index]; }

    XVector3f m_LightPos;
    XVector3f m_AmbientColor;
    XVector3f m_DiffuseColor;
    XVector3f m_SpecularColor;
    XVector3f m_FogColor;
    XVector4f m_WaveScale;
    XVector4f m_WaveSpeed;
    float m_NormalMapMult;
    float m_FinalNormalMult;
    float m_TileMultA;
    float m_TileMultB;
    float m_SpeedMultA;
    float m_SpeedMultB;
    float m_SpecularMult;
    float m_SpecularExp;
    float m_Reflectivity;
    float m_FogStart;
    float m_FogEnd;
    float m_WaveWidth;
    float m_WaveHeight;
    float m_WaveFrequency;
    float m_MinWindModifier;
    float m_WaterTransparency;
    XString m_FishtankName;
    XString m_SkyboxName;
    XString m_WindSpecksName;

private:
    BackgroundObject m_BackgroundObjects[kBackgroundObjectCount];
};
