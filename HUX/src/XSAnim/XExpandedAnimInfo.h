// XExpandedAnimInfo: the newer form of a mesh's animation options, one flag word whose bits the
// mesh descriptor defines (XMeshDescriptor::kExpanded...) and the mesh instance reads; nothing
// in the animation module reads it.
#pragma once

#include <cstdint>

#include "XCtr/XContainer.h"

extern const CLSID CLSID_XExpandedAnimInfo;

class XExpandedAnimInfo : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t m_flags = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XExpandedAnimInfo() = default;
    ~XExpandedAnimInfo() override = default;
};
