// XMaterial: the material colours of fixed-function lighting (diffuse, ambient, specular,
// emissive), for each whether the material or one of the two vertex colours supplies it, and
// the specular exponent. Shaders carry it in their attribute lists; the Metal draw action
// stores and compares it but applies nothing.
#pragma once

#include <cstdint>

#include "XMath/XColor.h"
#include "XS/attributes/XAttribute.h"
#include "XS/attributes/XSRenderStateEnums.h"

extern const CLSID CLSID_XMaterial;

class XMaterial : public XAttribute
{
public:
    static constexpr XColor4f kDefaultDiffuse = {0.2f, 0.2f, 0.2f, 1.0f};
    static constexpr XColor4f kDefaultAmbient = {0.8f, 0.8f, 0.8f, 1.0f};
    static constexpr XColor4f kNoColor = {0.0f, 0.0f, 0.0f, 0.0f};

    static XContainerClass* GetStaticClass();

    const XColor4f& GetDiffuse() const { return m_diffuse; }
    void SetDiffuse(const XColor4f& value) { SetState(m_diffuse, value); }
    const XColor4f& GetAmbient() const { return m_ambient; }
    void SetAmbient(const XColor4f& value) { SetState(m_ambient, value); }
    const XColor4f& GetSpecular() const { return m_specular; }
    void SetSpecular(const XColor4f& value) { SetState(m_specular, value); }
    const XColor4f& GetEmissive() const { return m_emissive; }
    void SetEmissive(const XColor4f& value) { SetState(m_emissive, value); }
    uint32_t GetDiffuseSource() const { return m_diffuseSource; }
    void SetDiffuseSource(uint32_t value) { SetState(m_diffuseSource, value); }
    uint32_t GetAmbientSource() const { return m_ambientSource; }
    void SetAmbientSource(uint32_t value) { SetState(m_ambientSource, value); }
    uint32_t GetSpecularSource() const { return m_specularSource; }
    void SetSpecularSource(uint32_t value) { SetState(m_specularSource, value); }
    uint32_t GetEmissiveSource() const { return m_emissiveSource; }
    void SetEmissiveSource(uint32_t value) { SetState(m_emissiveSource, value); }
    float GetPower() const { return m_power; }
    void SetPower(float value) { SetState(m_power, value); }

    XColor4f m_diffuse = kDefaultDiffuse;
    XColor4f m_ambient = kDefaultAmbient;
    XColor4f m_specular = kNoColor;
    XColor4f m_emissive = kNoColor;
    uint32_t m_diffuseSource = kMaterialColorSourceMaterial;
    uint32_t m_ambientSource = kMaterialColorSourceMaterial;
    uint32_t m_specularSource = kMaterialColorSourceMaterial;
    uint32_t m_emissiveSource = kMaterialColorSourceMaterial;
    float m_power = 0.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XMaterial() = default;
    ~XMaterial() override = default;
};
