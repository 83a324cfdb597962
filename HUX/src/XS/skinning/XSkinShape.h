// XSkinShape: a shape whose geometry is deformed by a skeleton; "Bones" lists the bones it is
// bound to, in the order its vertex weights index them. It holds a reference on each bone;
// the animation and rendering code read the list.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/nodes/XShape.h"

extern const CLSID CLSID_XSkinShape;

class XSkinShape : public XShape
{
public:
    static constexpr uint8_t kFieldCount = XShape::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_bones; // XBone

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSkinShape() = default;
    ~XSkinShape() override = default;
};
