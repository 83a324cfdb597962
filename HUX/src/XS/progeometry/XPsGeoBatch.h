// XPsGeoBatch: one programmable geometry set with uniforms of its own, an element of a multi
// shape's batch list. The walking actions visit its uniforms, then its geometry; the renderer
// keeps a handle in the runtime ApiHandle.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XPsGeoBatch;

class XPsGeoSet;
class XUniformInstance;

class XPsGeoBatch : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    // The geometry, or null.
    XPsGeoSet* GetGeometry() const;
    uint32_t GetUniformCount() const { return m_uniforms.GetCount(); }
    // The uniform instance at index, or null (also for an element of another class).
    XUniformInstance* GetUniform(uint32_t index) const;

    HuxPtr<IXSerializable> m_geometry;
    HuxArrayRef<HuxContainerArray> m_uniforms;
    uint32_t m_apiHandle = 0; // runtime

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsGeoBatch() = default;
    ~XPsGeoBatch() override;
};
