// XNode: the base of everything that has a place in the scene graph: its bounding sphere and
// box, how the bound action treats them, and its name, which is also its container name for
// it and every class below it. Nodes are counted containers held by their parents' child
// arrays; the scene actions read and fill the bounds.
#pragma once

#include <cfloat>

#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"
#include "XMath/XBounds.h"

extern const CLSID CLSID_XNode;

// How the scene actions treat a node's stored bounds: static ones are taken as stored, the
// other two are recomputed from the node's contents.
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

    // A negative radius marks an empty sphere.
    static constexpr XBoundSphere kEmptySphere = {{0.0f, 0.0f, 0.0f}, -1.0f};
    // The empty box: the largest finite float (0x7F7FFFFF) in the minimum, the smallest positive
    // normal float (0x00800000, not the negative largest) in the maximum.
    static constexpr XBoundBox kEmptyBox = {{FLT_MAX, FLT_MAX, FLT_MAX}, {FLT_MIN, FLT_MIN, FLT_MIN}};

    static XContainerClass* GetStaticClass();

    // The "Name" field.
    const XString& GetName() override { return m_name; }

    XBoundSphere m_bounds = kEmptySphere;
    XBoundBox m_boundBox = kEmptyBox;
    uint32_t m_boundMode = kUpdateModeDynamic;
    XString m_name;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XNode() = default;
    ~XNode() override = default;
};
