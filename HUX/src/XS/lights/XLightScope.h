// XLightScope: the group core that limits lights to part of the scene: the lights in "Lights"
// apply below the group it is attached to ("GroupNode"). Its view matrix field was dropped in
// version 3 and is read and discarded from older archives.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XS/nodes/XCore.h"

extern const CLSID CLSID_XLightScope;

class XLightScope : public XCore
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_lights;
    HuxPtr<IXSerializable> m_groupNode;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XLightScope() = default;
    // The group node, then the lights.
    ~XLightScope() override;
};
