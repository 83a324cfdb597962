// Test helpers for the game geometry handlers: a draw record of a shape whose shader instance
// names a world library and whose functions are that library's, the context a handler is run
// with over an offscreen pass, per-element array filling, solid textures, the draws an encoder
// recorded, a recording-device fixture with a white texture, and the shipped scene script as
// the one the handlers find.
#pragma once

#include <cstdint>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "XMath/XMatrixTypes.h"
#include "XRender/world/XWorldDrawContext.h"
#include "XS/gamegeometry/XSGeomRuntimeBuffer.h"

class HMetalTexture;
class ScenePass;
class SceneScript;
class XGirderGeomSet;
class XLandscapeGeomSet;
class XWaterGeomSet;

namespace WorldSetTest
{
// The elements of a per-element array field, resized to count.
template <class E> E* Resize(HuxArrayRef<HuxArray>& field, uint32_t count)
{
    return static_cast<E*>(HuxArray::Resize(field.GetField(), count, sizeof(E), 0));
}

// A run-time buffer of count zeroed elements.
template <class E> E* Resize(XSRuntimeBuffer<E>& buffer, uint32_t count)
{
    EXPECT_TRUE(buffer.Allocate(count));
    return buffer.GetData();
}

// A record drawn with the library's functions "<program>_vs" and "<program>_fs" (bin kind
// transparency), its shape's uniform buffer made, holding the transform at 0.
class Record
{
public:
    Record(const char* library, const char* program, const XMatrix4f& transform);

    // A context over the encoder for this record.
    XWorldDrawContext Context(HMetalRenderEncoder* encoder, bool preparing = false);
    // Binds the shape's uniform buffer at vertex index 1, as the draw action does before it runs
    // a handler.
    void BindShapeUniforms(HMetalRenderEncoder* encoder) const;

    HuxPtr<XPsShaderInstance> instance;
    HuxPtr<XPsShape> shape;
    void* vertexBuffer = nullptr;
    XMatrix4f transform;
    XWorldDrawRecord record;
};

// A pass into a 64 x 64 target of the engine pixel format (no depth), its command buffer and
// encoder with the whole target as viewport.
class FormatPass
{
public:
    explicit FormatPass(uint32_t format);
    HMetalRenderEncoder* GetEncoder() const { return m_encoder; }
    // Ends, commits and waits; answers the draws the encoder refused.
    uint64_t Finish();
    // The first byte of the pixel, after Finish.
    uint8_t Byte(uint32_t x, uint32_t y) const;

private:
    HMetalTexture* m_target = nullptr;
    HMetalRenderPass* m_pass = nullptr;
    HMetalCommandBuffer* m_commandBuffer = nullptr;
    HMetalRenderEncoder* m_encoder = nullptr;
};

// A width x height RGBA8 texture every pixel of which is the colour.
HMetalTexture* SolidTexture(uint32_t width, uint32_t height, const uint8_t rgba[4]);
// The draws the encoder has recorded so far.
uint64_t DrawCount(HMetalRenderEncoder* encoder);
// Water over the lower half of a 64 x 64 screen centred on the origin: four positions, two
// triangles (0, 1, 2 and 0, 2, 3) of 32-bit indices.
HuxPtr<XWaterGeomSet> WaterSquare();
// A landscape of that many cells in a row (16 x 30 units each, 20 apart from x = -30, y from
// -20 to 10), four 20-byte vertices and seven indices a cell, each listed and coloured with
// the texture; the water at -15.
HuxPtr<XLandscapeGeomSet> Landscape(uint32_t cells, HMetalTexture* colour);
// That many girders of 24 x 6 at 30 degrees, colour value 0.5, along y = 20 from x = -20 every
// 10 units; capacity 50; every kind drawn with the texture, taken as 8 x 2.
HuxPtr<XGirderGeomSet> Girders(uint32_t records, HMetalTexture* texture);
// Layer units of a 64 x 64 screen centred on the origin, y up, to clip space.
XMatrix4f ScreenMatrix64();

// A recording device and a 4 x 4 white texture.
class WhiteTextureTest : public MetalDeviceTest::RecordingDeviceTest
{
protected:
    void SetUp() override;

    HMetalTexture* texture = nullptr;
};

// The shipped scene script at 64 x 64, the one the handlers find for as long as this lives.
class ShippedScript
{
public:
    ShippedScript();
    ~ShippedScript();
    ShippedScript(const ShippedScript&) = delete;
    ShippedScript& operator=(const ShippedScript&) = delete;

    // Its occluder pass; null, after a failure, when the script did not parse.
    const ScenePass* OccluderPass() const;

private:
    HuxPtr<SceneScript> m_script;
};
} // namespace WorldSetTest
