// The threaded draw action's render-state attributes: while a record is prepared each writes its
// part of the record's state word (and a stencil test keeps the attribute); the draw sends the
// states the word asks for.
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"
#include "XRender/draw/threaded/XThreadedStateWord.h"
#include "XRender/draw/threaded/handlers/XThreadedHandlers.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XStencilTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/progeometry/XPsShape.h"

namespace
{
// Looked up again for each attribute, since the current record changes from shape to shape; null
// makes the callers leave everything as it is and still answer S_OK.
XDrawRecord* RecordOf(XActionBase* action)
{
    return XMetalDrawAction_Threaded::Of(action)->GetCurrentRecord();
}
} // namespace

// Replaces bits 4-6 and keeps the rest: on the default word 0xA6, cull mode 1 gives 0x96. A mode
// above 7 loses its higher bits.
HRESULT XThreadedHandleCullFace(XActionBase* action, XContainer* node)
{
    if (XDrawRecord* record = RecordOf(action))
        record->stateBits = XStateWordWithCull(record->stateBits, static_cast<XCullFace*>(node)->m_cullMode);
    return S_OK;
}

// Bit 0 lies outside the bits preparation resets, so XStateWordDefaults carries it over unchanged.
HRESULT XThreadedHandleStencilTest(XActionBase* action, XContainer* node)
{
    if (XDrawRecord* record = RecordOf(action))
    {
        auto* test = static_cast<XStencilTest*>(node);
        record->stateBits = XStateWordWithBit(record->stateBits, kXStateWord_Stencil, test->m_enable);
        // Stored even when the test is disabled, so a non-null pointer does not mean that
        // stencilling is on; bit 0 tells that.
        record->stencil = test;
    }
    return S_OK;
}

HRESULT XThreadedHandleDepthTest(XActionBase* action, XContainer* node)
{
    if (XDrawRecord* record = RecordOf(action))
        record->stateBits = XStateWordWithBit(record->stateBits, kXStateWord_DepthTest,
                                              static_cast<XDepthTest*>(node)->m_enable);
    return S_OK;
}

HRESULT XThreadedHandleDepthWrite(XActionBase* action, XContainer* node)
{
    if (XDrawRecord* record = RecordOf(action))
        record->stateBits = XStateWordWithBit(record->stateBits, kXStateWord_DepthWrite,
                                              static_cast<XZBufferWriteEnable*>(node)->m_enable);
    return S_OK;
}

// The factor pair alone decides blending: on 0xA6, source 2 and destination 3 give 0x312E with bit
// 3 set, while 1 and 0 give 0xA6 again.
HRESULT XThreadedHandleBlendMode(XActionBase* action, XContainer* node)
{
    if (XDrawRecord* record = RecordOf(action))
    {
        auto* blend = static_cast<XBlendModeGL*>(node);
        record->stateBits =
            XStateWordWithBlend(record->stateBits, blend->m_sourceFactor, blend->m_destFactor);
    }
    return S_OK;
}
