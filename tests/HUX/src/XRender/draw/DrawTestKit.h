// Test helpers for the draw actions: scene containers made by their class records, the draw
// actions and render context made by class id, programmable shapes built as bundles carry them
// (a shader instance of a library with program references, texture references, uniforms and a
// geometry set of positions and texture coordinates), and a pass drawn into textures of its own
// that a test commits and reads back. The link step brings the scene actions (the default
// traversal among them) into the test program.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/draw/IXMetalDrawAction.h"
#include "XS/actions/IXCullSortAction.h"
#include "XS/actions/camera/IXCamera.h"
#include "XS/images/XImage.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniform.h"

class HMetalCommandBuffer;
class XDisplayList;
class HMetalRenderEncoder;
class HMetalRenderPass;
class HMetalTexture;

namespace DrawTest
{
// A new T made by its class record, with one reference held by the pointer.
template <class T> HuxPtr<T> Make()
{
    HuxPtr<T> object;
    if (IXUnknown* made = T::GetStaticClass()->CreateInstance())
        object = static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
    return object;
}

// The container as the serialisable part reference fields hold.
inline IXSerializable* Ref(XContainer* node)
{
    return node != nullptr ? static_cast<IXSerializable*>(node) : nullptr;
}

// Appends the item to the owner's container-array field (the array holds a reference).
template <class Owner, class Base>
void Append(Owner* owner, HuxArrayRef<HuxContainerArray> Base::*field, XContainer* item)
{
    XContainer::AppendToArrayField(owner, XFieldOffsetOf(field), Ref(item));
}

// Made as the render manager makes them.
HuxPtr<IXMetalDrawAction> NewMetalDrawAction();
HuxPtr<IXMetalRenderContext> NewRenderContext();

// An A8R8G8B8 image of width x height, every pixel the four bytes, one level.
HuxPtr<XImage> SolidImage(uint16_t width, uint16_t height, const uint8_t rgba[4]);
// The same, the left half one colour and the right half another.
HuxPtr<XImage> SplitImage(uint16_t width, uint16_t height, const uint8_t left[4], const uint8_t right[4]);
// A texture map of the image, nearest filtering, clamped.
HuxPtr<XTextureMap> TextureMap(XImage* image);

// A shader instance of the library whose prototype names the engine programs "<program>.Vert"
// and "<program>.Frag", with a world-view-projection uniform "xWorldViewProjection".
HuxPtr<XPsShaderInstance> ShaderInstance(const char* library, const char* program);
void AddTexture(XPsShaderInstance* instance, const char* parameter, XTextureMap* map);
void AddUniform(XPsShaderInstance* instance, XUniform* uniform);
// A four-float uniform of that name and value.
HuxPtr<XUniform> Vector4(const char* name, float x, float y, float z, float w);

// A quad from (x0, y0) to (x1, y1) at depth z, texture coordinates 0 to 1 across, two indexed
// triangles; positions under "INvert.Position", coordinates under "INvert.TexCoord1".
HuxPtr<XPsGeoSet> Quad(float x0, float y0, float x1, float y1, float z);
// A programmable shape of the shader and geometry, bounded around its centre.
HuxPtr<XPsShape> Shape(XPsShaderInstance* instance, XPsGeoSet* geometry, float centreZ = 0.0f);

// One layer culled and sorted as the single-threaded frame does it: the root's shapes filed in
// bins 0 and 1 under a screen camera (identity view, depth = z in [0, 1]), both bins sorted by
// the mode (1: nearest first), and the display list written. The list lives as long as the
// action does.
struct CulledLayer
{
    HuxPtr<IXCullSortAction> action;
    HuxPtr<IXCamera> camera;
    XDisplayList* list = nullptr;
};
CulledLayer CullLayer(XContainer* root, uint32_t sortMode = 1);

// The recording back end's log with each encoder's calls replaced by the state every draw is
// made with: the draw, then each state last set before it (pipeline, depth-stencil, viewport,
// culling, fill, bias, stencil reference, and the buffers, textures and samplers by index),
// one per line in a fixed order. The order in which a walk sends independent states (which
// follows the state slots, numbered as classes register) does not show.
std::string StatesAtDraws(const std::string& log);

// A render pass into a 64 x 64 RGBA8 texture (and a depth texture when asked) cleared to the
// colour, its command buffer and encoder with the whole target as viewport.
class OffscreenPass
{
public:
    static constexpr uint32_t kSize = 64;

    explicit OffscreenPass(bool depth, const float clear[4] = nullptr);
    // A new command buffer and encoder on the same pass, as the next frame of a scene pass.
    void Begin();
    HMetalRenderEncoder* GetEncoder() const { return m_pEncoder; }
    HMetalRenderPass* GetPass() const { return m_pPass; }
    // Ends the encoder, commits and waits for the GPU; answers the draws the encoder refused.
    uint64_t Finish();
    // RGBA of the pixel, after Finish.
    std::vector<uint8_t> Pixel(uint32_t x, uint32_t y) const;

private:
    HMetalTexture* m_pColour = nullptr;
    HMetalTexture* m_pDepth = nullptr;
    HMetalRenderPass* m_pPass = nullptr;
    HMetalCommandBuffer* m_pCommandBuffer = nullptr;
    HMetalRenderEncoder* m_pEncoder = nullptr;
};
} // namespace DrawTest
