// Test helper: writer-only stand-ins for older versions of scene classes. Each carries the real
// class's name with an older version and declares the fields that version stored. Its own class
// id keeps it apart from the real class in every table; WriteOlderArchive puts the real id in
// the archive it writes, which is then an archive from the older program.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XMath/XBounds.h"
#include "XMath/XMatrixTypes.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/nodes/XNode.h"

namespace XSTest
{
// The archive of a stand-in, naming the real class: reading it makes the real class.
std::vector<uint8_t> WriteOlderArchive(IXSerializable* standIn);

// XNode at version 2: no "BoundBox" yet.
class LegacyNodeV2 : public XContainer
{
public:
    static XContainerClass* GetStaticClass();
    XBoundSphere m_bounds = {{0.0f, 0.0f, 0.0f}, -1.0f};
    uint32_t m_boundMode = kUpdateModeDynamic;
    XString m_name;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacyNodeV2() = default;
};

// XGroup at version 1: no "Visible" yet.
class LegacyGroupV1 : public XInteriorNode
{
public:
    static XContainerClass* GetStaticClass();
    HuxPtr<IXSerializable> m_core;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacyGroupV1() = default;
};

// XShape at version 1 (Flags, Shader, Geometry) or 2 (and SortKey).
template <int Version> class LegacyShape : public XNode
{
public:
    static XContainerClass* GetStaticClass();
    uint32_t m_flags = 0;
    HuxPtr<IXSerializable> m_shader;
    HuxPtr<IXSerializable> m_geometry;
    uint32_t m_sortKey = 0;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacyShape() = default;
};
template <> XContainerClass* LegacyShape<1>::GetStaticClass();
template <> XContainerClass* LegacyShape<2>::GetStaticClass();

// XNamedAttribute at version 1: the signed "ApiHandle", then Name and Data.
class LegacyNamedAttributeV1 : public XContainer
{
public:
    static XContainerClass* GetStaticClass();
    int32_t m_apiHandle = 0;
    XString m_name;
    HuxPtr<IXSerializable> m_data;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacyNamedAttributeV1() = default;
};

// XMatrixEntry at version 0: the frustum intersection mask before the matrix.
class LegacyMatrixEntryV0 : public XContainer
{
public:
    static XContainerClass* GetStaticClass();
    uint16_t m_mask = 0;
    XMatrix4f m_matrix = {};

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    LegacyMatrixEntryV0() = default;
};
} // namespace XSTest
