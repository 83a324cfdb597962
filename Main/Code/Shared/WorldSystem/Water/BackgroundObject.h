// BackgroundObject: one silhouette behind the landscape, as a world's environment names it: the
// mesh, where it stands (it rises with the water), its scale and whether it shows. The water
// manager makes its mesh instance and finds its fog uniforms; the object owns what it was given.
#pragma once

#include <rapidjson/fwd.h>

#include "XBase/XString.h"
#include "XMath/XVector.h"

class IXUnknown;
class IXResourceInstance;

class BackgroundObject
{
public:
    BackgroundObject() { Reset(); }
    ~BackgroundObject() { Reset(); }
    BackgroundObject(const BackgroundObject&) = delete;
    BackgroundObject& operator=(const BackgroundObject&) = delete;

    // Hidden "Silhouette" at (0, 0, 0, 1), scale 1, flags clear; the fog-colour uniform, the
    // fog-params uniform and the instance released, in that order.
    void Reset();
    // Reads the value's "BackgroundObject" member (missing: every key missing) after a reset.
    void SerialiseIn(const rapidjson::Value& value);

    // The references the water manager hands over; the object releases them (and the one it
    // held when given another).
    void SetInstance(IXResourceInstance* instance);
    void SetFogUniforms(IXUnknown* colour, IXUnknown* params);
    IXResourceInstance* GetInstance() const { return m_instance; }
    IXUnknown* GetFogColourUniform() const { return m_fogColour; }
    IXUnknown* GetFogParamsUniform() const { return m_fogParams; }

    bool m_bUniformsResolved = false;
    bool m_bVisible = false;
    XString m_MeshName;
    XVector4f m_Position = {0.0f, 0.0f, 0.0f, 1.0f};
    XVector3f m_DefaultScale = {1.0f, 1.0f, 1.0f};

private:
    IXUnknown* m_fogColour = nullptr;
    IXUnknown* m_fogParams = nullptr;
    IXResourceInstance* m_instance = nullptr;
};
