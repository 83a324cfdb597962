// What the game geometry handlers share: the one pattern their fixed pipelines are described by,
// the fixed depth-stencil state, the states they set on the encoder themselves (recorded there
// as current, so that applying the pending states keeps them), the vertex description copied
// into a set's descriptor block, and the objects they make once per device (dropped when the
// device starts over).
#pragma once

#include <cstdint>

#include "XRender/metal/HMetalKeys.h"

class HMetalBuffer;
class HMetalDepthStencilState;
class HMetalRenderEncoder;
class HMetalRenderPipelineState;
class HMetalTexture;
class IXMetalRenderContext;
class XGeometry;
class XPsShaderInstance;
class XPsShape;
struct XWorldDrawRecord;

// Engine vertex and pixel formats, blend operations and factors the handlers use.
constexpr uint32_t kWorldFloat2 = 29;
constexpr uint32_t kWorldFloat3 = 30;
constexpr uint32_t kWorldRGBA8 = 29;
constexpr uint32_t kWorldR8 = 2;
constexpr uint32_t kWorldDepth32 = 103;
constexpr uint32_t kWorldBlendAdd = 0;
constexpr uint32_t kWorldBlendReverseSubtract = 2;
constexpr uint32_t kWorldBlendMax = 4;
constexpr uint32_t kWorldFactorZero = 0;
constexpr uint32_t kWorldFactorOne = 1;
constexpr uint32_t kWorldFactorSourceAlpha = 4;
constexpr uint32_t kWorldFactorOneMinusSourceAlpha = 5;

// One vertex attribute of a set: the attribute index the library gives it (-1: the library lacks
// it, and it is left out), its format and byte offset.
struct XWorldAttribute
{
    int32_t index = -1;
    uint32_t format = 0;
    uint32_t offset = 0;
};

// The fixed pipeline: each attribute in the record at its index (buffer 0), the count those
// written; one per-vertex layout of the stride in buffer 0; colour attachment 0 as given and
// the other three plain; the colour and depth formats; no stencil, all channels written, no
// render pass, no label; the functions.
PipelineKey XWorldPipelineKey(const XWorldAttribute* attributes, uint32_t attributeCount, uint32_t stride,
                              const HMetalColourAttachmentKey& attachment, uint32_t colourFormat,
                              uint32_t depthFormat, HMetalFunction* vertex, HMetalFunction* fragment);
// A blending colour attachment.
HMetalColourAttachmentKey XWorldBlend(uint32_t colourOperation, uint32_t colourSource, uint32_t colourDest,
                                      uint32_t alphaOperation, uint32_t alphaSource, uint32_t alphaDest);
// Stencil always passing and replacing with masks 0, depth always passing and not written.
DepthStencilKey XWorldDepthStencilKey();

// Copies the key's vertex part into the set's descriptor block, which becomes the shader
// instance's current descriptor (its cached pipeline is dropped when that changes).
void XWorldAdoptVertexDescriptor(const PipelineKey& key, XGeometry* set, XPsShaderInstance* instance);

// Sets the pipeline and records it, with its key, as the encoder's current one; false, nothing
// set, for a pipeline that could not be built.
bool XWorldSetPipeline(HMetalRenderEncoder* encoder, HMetalRenderPipelineState* pipeline,
                       const PipelineKey& key);
// The fixed depth-stencil state, recorded as current, and no culling.
void XWorldSetFixedStates(HMetalRenderEncoder* encoder);
// Binds the texture (and its sampler) at the fragment index; nothing for a null texture or a
// negative index.
void XWorldBindTexture(HMetalRenderEncoder* encoder, HMetalTexture* texture, int32_t index);
// Binds the buffer at the offset to the vertex and the fragment stage at the index (a negative
// index binds nothing).
void XWorldBindUniforms(HMetalRenderEncoder* encoder, HMetalBuffer* buffer, uint32_t offset, int32_t index);

// The LibraryName of the record's shader instance ("" without one).
const char* XWorldLibraryOf(const XWorldDrawRecord& record);

// The shape's uniform buffer, made when missing with the size of the library's layout rounded
// up past the next multiple of 16 (and registered under the shape); null without a layout.
HMetalBuffer* XWorldShapeUniformBuffer(XPsShape* shape, const char* library, IXMetalRenderContext* context);
// The buffer index of the uniform in the library's layout, -1 when it has none.
int32_t XWorldUniformIndex(const char* library, const char* uniform);
// The fragment texture index of the name in the library's layout, -1 when it has none.
int32_t XWorldTextureIndex(const char* library, const char* texture);
// The vertex-attribute index of the name for the library, -1 when unknown.
int32_t XWorldAttributeIndex(const char* library, const char* attribute);

// Whether objects made for the device generation given are still those of the current device:
// false (and the generation is taken) the first time and after the device started over, so the
// caller makes them again.
bool XWorldSameDevice(uint32_t* generation);

// Starts a handler's once-per-device objects over, keeping the generation just taken, when they
// are not those of the current device.
template <class Objects> void XWorldRenewForDevice(Objects* objects)
{
    if (XWorldSameDevice(&objects->generation))
        return;
    const uint32_t generation = objects->generation;
    *objects = Objects();
    objects->generation = generation;
}

// Copies size bytes to block + offset when they lie within the block's capacity; false when not.
bool XWorldWrite(uint8_t* block, uint32_t capacity, uint32_t offset, const void* bytes, uint32_t size);

// A float truncated toward zero into 32 bits (0 for NaN, the nearest end past the range).
int32_t XWorldWhole(float v);

// Logs the text once per flag.
void XWorldReportOnce(bool* reported, const char* text);
