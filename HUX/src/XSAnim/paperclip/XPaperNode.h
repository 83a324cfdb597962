// XPaperNode: one flat textured piece of a paper-clip library, a small triangle list (three
// positions and three texture coordinates per triangle) that the library's clips pose frame by
// frame. Held by an XPaperClipLibrary; read only while playing.
#pragma once

#include <cstdint>

#include "XBase/XString.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"

extern const CLSID CLSID_XPaperNode;
extern const XSubTypeRecord g_SubType_XPaperNode;

class XPaperNode : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    XString m_name;
    uint8_t m_textureFrameId = 0;      // the source data's frame; the clips carry their own
    HuxArrayRef<HuxArray> m_positions; // XVector3f, three per triangle
    HuxArrayRef<HuxArray> m_uvs;       // XCoord2f within the node's texture frame, one per vertex

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPaperNode() = default;
    ~XPaperNode() override = default;
};
