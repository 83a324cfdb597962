// XShape: the leaf of the scene graph that binds one geometry to one shader, with the
// renderer's opaque flags and sort key and the parameter chunks it draws with. The shape holds
// a reference on each; skinned, programmable and effect shapes derive from it.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XS/nodes/XNode.h"

extern const CLSID CLSID_XShape;

class XShape : public XNode
{
public:
    static constexpr uint8_t kFieldCount = XNode::kFieldCount + 5;

    static XContainerClass* GetStaticClass();

    uint32_t m_flags = 0;
    HuxPtr<IXSerializable> m_shader;
    HuxPtr<IXSerializable> m_geometry;
    uint32_t m_sortKey = 0;
    HuxArrayRef<HuxContainerArray> m_parameters;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XShape() = default;
    // Shader, then geometry, then the parameter chunks.
    ~XShape() override;
};
