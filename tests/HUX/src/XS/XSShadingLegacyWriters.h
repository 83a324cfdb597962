// Test helper: writer-only stand-ins for older versions of the geometry, skinning and shader
// classes. Each carries the real class's name and class id with an older version and the
// fields that version stored; they are never registered, so reading an archive written from
// one makes the real class.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XMath/XVector.h"
#include "XS/geometry/XGeometry.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/shaders/XShader.h"

namespace XSTest
{
// XShader at version 1: no "IsDeferredShader" yet.
class LegacyShaderV1 : public XContainer
{
public:
    static XContainerClass* GetStaticClass();
    uint32_t m_flags = 0;
    XString m_name;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacyShaderV1() = default;
};

// XGeoSet at version 1: no binormal or tangent sets yet.
class LegacyGeoSetV1 : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();
    uint32_t m_flags = 0;
    uint32_t m_primitiveCount = 0;
    HuxPtr<IXSerializable> m_coordSet;
    HuxPtr<IXSerializable> m_normalSet;
    HuxPtr<IXSerializable> m_colorSet;
    HuxPtr<IXSerializable> m_texCoordSet;
    HuxPtr<IXSerializable> m_weightSet;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacyGeoSetV1() = default;
};

// XSlGeoSet at version 1: no strip lengths and no type yet.
class LegacySlGeoSetV1 : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();
    uint32_t m_flags = 0;
    uint32_t m_primitiveCount = 0;
    HuxArrayRef<HuxContainerArray> m_vertexData;
    HuxPtr<IXSerializable> m_indexSet;
    HuxArrayRef<HuxContainerArray> m_attributes;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacySlGeoSetV1() = default;
};

// XSkin at version 1: the skeleton only, no "Visible".
class LegacySkinV1 : public XInteriorNode
{
public:
    static XContainerClass* GetStaticClass();
    HuxPtr<IXSerializable> m_skeleton;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacySkinV1() = default;
};

// XMultiTexFont at version 1, on today's XShader part: the "AsciiMap" table before the
// character map.
class LegacyMultiTexFontV1 : public XShader
{
public:
    static XContainerClass* GetStaticClass();
    HuxArrayRef<HuxContainerArray> m_attributes;
    HuxArrayRef<HuxContainerArray> m_fontPages;
    HuxArrayRef<HuxArray> m_asciiMap;
    HuxArrayRef<HuxArray> m_characterMap;
    XVector2f m_designScale = {0.0f, 0.0f};
    float m_ascent = 0.0f;
    float m_descent = 0.0f;
    HuxArrayRef<HuxArray> m_kerning;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacyMultiTexFontV1() = default;
};

// XSlProg at version 1 (source, dirty flag, handle, Cg profile) or 2 (the dirty flag gone).
template <int Version> class LegacySlProg : public XContainer
{
public:
    static XContainerClass* GetStaticClass();
    XString m_shaderProg;
    bool m_dirty = false;
    uint32_t m_apiHandle = 0;
    uint32_t m_cgProfile = 0;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacySlProg() = default;
};
template <> XContainerClass* LegacySlProg<1>::GetStaticClass();
template <> XContainerClass* LegacySlProg<2>::GetStaticClass();
} // namespace XSTest
