// The drawing of one programmable shape on a Metal render encoder, in the steps every Metal draw
// action shares: the Metal functions of its shader prototype (found once by program name), its
// per-shape uniform buffer (made once at the size of its library's uniform layout, written value
// by value, bound where the layout's blocks start), its textures with their samplers, the
// pipeline description (functions, vertex descriptor, the pass's formats) and the draw of its
// geometry set's primitives. The plain Metal draw action draws each shape of a walk this way;
// the threaded one draws its records with the same steps.
#pragma once

#include <cstdint>

#include "XS/uniforms/XUniformValues.h"

class HMetalBuffer;
class HMetalFunction;
class HMetalRenderEncoder;
class HMetalTexture;
class IXMetalRenderContext;
class XPsGeoSet;
class XPsShape;
class XPsShaderPrototype;
class XUniform;

// Where the uniforms of one draw are written and bound from: a shape's own uniform buffer whole,
// or a range of a shared buffer (a further placement of the shape in a frame).
struct XMetalUniformRange
{
    HMetalBuffer* buffer = nullptr;
    uint32_t offset = 0;
    uint32_t length = 0;
};
// The whole of the buffer (nothing for none).
XMetalUniformRange XMetalWholeBuffer(HMetalBuffer* buffer);

// The vertex and fragment functions of the prototype's programs. A program reference names its
// functions: its name with "_vs" or "_fs" by the kind of program it resolves to in the program
// library, or, when the library has no such program, by its own type; the function is kept on
// the program (or on the reference) and both on the prototype. False while either is missing.
bool XMetalResolvePrototypeFunctions(XPsShaderPrototype* prototype);

// The shape's uniform buffer: made on first use for the library's uniform layout (its size
// rounded up past the next multiple of 16), registered under the shape. Null for a library
// without uniforms or without a Metal device.
HMetalBuffer* XMetalShapeUniformBuffer(XPsShape* shape, const char* library, IXMetalRenderContext* context);
// A shape drawn again on an encoder that has already drawn it: its uniform buffer is replaced by
// a copy of itself, so the values written for this draw leave those of the earlier draw (which
// the GPU reads only when the commands run) as they were. The old buffer lives on for as long as
// the commands that bind it. False when the shape has no buffer or no copy could be made.
bool XMetalRenewShapeUniformBuffer(XPsShape* shape, IXMetalRenderContext* context);
// The uniform's place in the library's uniform layout (buffer index, offset and the room the
// layout gives it), kept on the uniform; answers the buffer index, -1 when the layout has no such
// uniform (the uniform is then left as it was).
int32_t XMetalResolveUniform(const char* library, XUniform* uniform);
// Writes the uniform's value into the range at the offset within it; a bone block is cut to the
// room the layout gives its uniform. False when nothing was written (a negative buffer index, no
// value, or a value that does not fit the range).
bool XMetalWriteUniform(const XMetalUniformRange& range, XUniform* uniform, int32_t bufferIndex, int32_t offset,
                        const XUniformDrawValues& values);
// Binds the range to both stages at every buffer index the library's uniforms use, each at the
// offset where that index's block starts in the layout.
void XMetalBindUniformBuffer(HMetalRenderEncoder* encoder, const XMetalUniformRange& range, const char* library);

// Binds the texture and the sampler it is drawn with at the fragment index.
void XMetalBindFragmentTexture(HMetalRenderEncoder* encoder, HMetalTexture* texture, uint32_t index);

// The pipeline description takes the functions, the shape's vertex descriptor and the formats
// of the encoder's pass (with every colour attachment of the pass, at most four), marked
// changed only when something differs. label names the pipeline in logs (kept when too long).
void XMetalPreparePipeline(HMetalRenderEncoder* encoder, HMetalFunction* vertex, HMetalFunction* fragment,
                           const XPsGeoSet& geometry, const char* label);
// How the set's primitives are drawn: Type 0 PrimitiveCount triangles (3 indices each), Type 1
// a strip of PrimitiveCount + 2 indices; false for other types and for no primitives.
bool XMetalPrimitivesOf(const XPsGeoSet& geometry, uint32_t* primitiveType, uint64_t* count);
// Whether the set holds count indices in its uploaded index buffer, each naming a whole vertex
// of its vertex buffer, or, without an index set, count whole vertices.
bool XMetalGeoSetHolds(const XPsGeoSet& geometry, uint64_t count);

// Binds the pending states and the set's vertex buffer, then draws: Type 0 PrimitiveCount
// triangles, Type 1 a strip of PrimitiveCount + 2 indices, with the set's index buffer, or from
// the vertices in order when it has none. Nothing for other types, without a vertex buffer, or
// when the primitives need more indices (or vertices) than there are. Answers whether it drew.
bool XMetalDrawGeoSet(HMetalRenderEncoder* encoder, const XPsGeoSet& geometry);
