// XSkin: the interior node that ties the skinned meshes below it to a skeleton. It holds a
// reference on the skeleton node; the animation code marks the frame it last processed the
// skin in (never archived, 0xFFFFFFFF until then) so it deforms each skin once per frame.
#pragma once

#include "XBase/HuxPtr.h"
#include "XS/nodes/XInteriorNode.h"

extern const CLSID CLSID_XSkin;

class XSkin : public XInteriorNode
{
public:
    static constexpr uint8_t kFieldCount = XInteriorNode::kFieldCount + 3;
    static constexpr uint32_t kNoFrameProcessed = 0xFFFFFFFFu;

    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_skeleton; // an XNode
    uint8_t m_visible = 1;
    uint32_t m_lastFrameProcessed = kNoFrameProcessed;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSkin() = default;
    // The skeleton goes before the interior-node part releases the children.
    ~XSkin() override = default;
};
