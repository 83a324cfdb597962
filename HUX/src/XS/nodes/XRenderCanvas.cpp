/*
 * Registers the render canvas and its nine fields, and releases its buffers in a fixed order on
 * destruction. The four buffer references share one set of options built by RuntimeBuffer and
 * differ only in their descriptive text. The frame-buffer handle carries the same runtime flag but
 * has no subtype, being a plain integer.
 */
#include "XS/nodes/XRenderCanvas.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XRenderCanvas = {
    0x5116B4B3, 0x83F7, 0x4205, {0xB9, 0x5B, 0x33, 0x81, 0x86, 0xAC, 0x7A, 0x23}};

namespace
{
using C = XRenderCanvas;

const XSFieldAttributes kColorText("Colour Buffer or Diffuse Buffer XYZ for Deferred Rendering Mode");
const XSFieldAttributes kDepthText("Depth Buffer in Normal or Deferred Mode");
const XSFieldAttributes kNormalText("Normal Buffer --> Deferred Rendering Mode Only");
const XSFieldAttributes kEmissiveText("Emissive Buffer --> Deferred Rendering Mode Only");
const XSFieldAttributes kDeferredText("Flag if we are a Deferred Canvas or not");

// Marks a buffer field as runtime only and restricts it to the XTextureMap subtype; only the text
// varies between callers.
XFieldOptions RuntimeBuffer(const XSFieldAttributes& text)
{
    return {.flags = kXSField_Runtime, .subType = &g_SubType_XTextureMap, .attributes = text.Get()};
}

HRESULT RegisterRenderCanvasFields(HuxClass* record)
{
    // Both resolve flags state true as their default, matching the member initializers.
    // "IsDefferedCanvas" gives no default, and its member starts as false. The field's spelling is
    // its registered name, so it has to stay as it is for lookups by that name.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &C::m_name, 0),
        XSFCtrDescriptor::Field("ColorBuffer", &C::m_colorBuffer, 1, RuntimeBuffer(kColorText)),
        XSFCtrDescriptor::Field("DepthBuffer", &C::m_depthBuffer, 2, RuntimeBuffer(kDepthText)),
        XSFBoolDescriptor::Field("ResolveColour", &C::m_resolveColour, 3,
                                 {.defaultValue = XFieldDefault(true)}),
        XSFBoolDescriptor::Field("ResolveDepth", &C::m_resolveDepth, 4,
                                 {.defaultValue = XFieldDefault(true)}),
        XSFCtrDescriptor::Field("NormalBuffer", &C::m_normalBuffer, 5, RuntimeBuffer(kNormalText)),
        XSFCtrDescriptor::Field("EmissiveBuffer", &C::m_emissiveBuffer, 6, RuntimeBuffer(kEmissiveText)),
        XSFBoolDescriptor::Field("IsDefferedCanvas", &C::m_isDefferedCanvas, 7,
                                 {.attributes = kDeferredText.Get()}),
        XSFUint32Descriptor::Field("FrameBuffer", &C::m_frameBuffer, 8, {.flags = kXSField_Runtime}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XRenderCanvas, XContainer, 0, RegisterRenderCanvasFields)

XRenderCanvas::~XRenderCanvas()
{
    // Members would otherwise be destroyed in reverse order of declaration, emissive buffer first.
    // Resetting them here releases colour first and emissive last, and leaves the member
    // destructors nothing more to release.
    m_colorBuffer.Reset();
    m_depthBuffer.Reset();
    m_normalBuffer.Reset();
    m_emissiveBuffer.Reset();
}
