// XNode: the base of every scene node, as far as the bundler project model needs it today: the
// bounding volumes, their update mode and the node's name, which is also its container name.
// The scene-graph area grows this class later; until then only the bundler's node tree uses it.
#pragma once

#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"
#include "XMath/XBounds.h"

extern const CLSID CLSID_XNode;

// How the scene actions treat a node's stored bounds.
enum UpdateMode : uint32_t
{
    kUpdateModeStatic = 0,
    kUpdateModeDynamic = 1,
    kUpdateModeIgnore = 2
};
extern const char* const g_UpdateMode_Items[];
extern const XSubTypeRecord g_SubType_UpdateMode;

class XNode : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 4; // indexes 0 to 3; subclasses number on from here

    static XContainerClass* GetStaticClass();

    // The "Name" field.
    const XString& GetName() override { return m_name; }

    XBoundSphere m_bounds;
    XBoundBox m_boundBox;
    uint32_t m_boundMode = kUpdateModeDynamic;
    XString m_name;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    // Empty bounds: a negative radius, and a box whose minimum lies above its maximum.
    XNode();
    ~XNode() override = default;
};
