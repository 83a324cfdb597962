// XPaperClip: one named animation of a paper-clip library: its frame count, which pose
// elements each node's frames carry and where, the order the nodes are drawn in, and the frames
// themselves as 16-bit values (a base block of eight values per node, then one block of
// FrameNodeSize values per further frame). Held by an XPaperClipLibrary; read only while playing.
#pragma once

#include <cstdint>

#include "XBase/XString.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"

extern const CLSID CLSID_XPaperClip;
extern const XSubTypeRecord g_SubType_XPaperClip;

// The pose elements a node's frame data carries (ActiveNodeElements), stored in the order
// matrix, translation, texture frame.
constexpr uint16_t kPaperElement_Translation = 0x1;
constexpr uint16_t kPaperElement_Matrix = 0x2;
constexpr uint16_t kPaperElement_TextureFrame = 0x4;
// Values of a node's record in the base block: M0-M3, T0-T2, F.
constexpr uint32_t kPaperBaseRecordSize = 8;

class XPaperClip : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    XString m_name;
    uint16_t m_numFrames = 0;
    HuxArrayRef<HuxArray> m_activeNodeElements; // Uint16 per node, kPaperElement_* bits
    HuxArrayRef<HuxArray> m_nodeOffsets;        // Uint16 per node, within one frame block
    uint16_t m_frameNodeSize = 0;               // values in one frame block
    HuxArrayRef<HuxArray> m_nodeOrder;          // Uint8: the nodes in drawing order
    HuxArrayRef<HuxArray> m_frameData;          // Int16

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPaperClip() = default;
    ~XPaperClip() override = default;
};
