/*
 * Takes a shape from its shader prototype to a Metal draw call. The prototype's programs are
 * resolved to a vertex and a fragment function, the shape gets a uniform buffer sized by its
 * library's layout, and uniforms are looked up in that layout and written through a bounded range.
 * Buffers and textures are then bound, and the geometry is checked against its buffers before it
 * is drawn. XMetalPreparePipeline has to run before XMetalDrawGeoSet, whose ApplyStates call binds
 * what the keys describe. Resolved functions, buffers and uniform slots are kept on the engine
 * objects, so later calls can reuse them.
 */
#include "XRender/draw/XMetalShapeDraw.h"

#include <algorithm>
#include <cstring>

#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/draw/XDrawProgramLookup.h"
#include "XRender/draw/XMetalVertexData.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalSamplerState.h"
#include "XRender/metal/HMetalShaderTables.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/resources/IXMetalApiResourceManager.h"
#include "XS/core/XSClassKind.h"
#include "XS/indexsets/XIndexArray.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/programs/XPsFragProg.h"
#include "XS/programs/XPsPreCompiledFragProg.h"
#include "XS/programs/XPsPreCompiledSkinnedVertProg.h"
#include "XS/programs/XPsPreCompiledVertProg.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/programs/XPsSkinnedVertProg.h"
#include "XS/programs/XPsVertProg.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/uniforms/XUniform.h"
#include "XS/uniforms/XUniformMatrixArray.h"
#include "metal/MTLRenderCommandEncoder.h"
#include "metal/MetalShaderSlots.h"

namespace
{
// The values index the three-entry function array in XMetalResolvePrototypeFunctions, so a new
// stage needs a larger array there.
enum class Stage
{
    None,
    Vertex,
    Fragment,
};

// Decides by class, and classes derived from the listed ones count too. A program of another kind
// gives None and is passed over by the resolver.
Stage StageOfProgram(XPsProg* program)
{
    HuxClass* kind = program->GetClass();
    for (HuxClass* vertex :
         {XPsVertProg::GetStaticClass(), XPsSkinnedVertProg::GetStaticClass(),
          XPsPreCompiledVertProg::GetStaticClass(), XPsPreCompiledSkinnedVertProg::GetStaticClass()})
        if (XSIsKindOf(kind, vertex))
            return Stage::Vertex;
    for (HuxClass* fragment : {XPsFragProg::GetStaticClass(), XPsPreCompiledFragProg::GetStaticClass()})
        if (XSIsKindOf(kind, fragment))
            return Stage::Fragment;
    return Stage::None;
}

// Stands in for StageOfProgram when a reference has no program behind it and only its type code
// tells the stage.
Stage StageOfType(uint32_t type)
{
    switch (type)
    {
    case kPsProgType_Vert:
    case kPsProgType_SkinnedVert:
        return Stage::Vertex;
    case kPsProgType_Frag:
        return Stage::Fragment;
    default:
        return Stage::None;
    }
}

// The function a program stands for: the one it already holds, else the library's function of
// the name with the stage's suffix, or of the name itself (the function-name table knows some
// programs by their plain names).
HMetalFunction* FunctionOf(XPsProg* holder, const XString& name, Stage stage)
{
    // A function found earlier is returned whatever name is passed, so the name matters only until
    // the first success.
    if (holder->m_deviceFunction != nullptr)
        return static_cast<HMetalFunction*>(holder->m_deviceFunction);
    if (name.IsEmpty())
        return nullptr;
    HMetalDevice* device = HMetalDevice::GetInstance();
    XString suffixed = name;
    suffixed += stage == Stage::Vertex ? "_vs" : "_fs";
    // For the name "Phong" in the vertex stage this asks for "Phong_vs" first and then for
    // "Phong".
    HMetalFunction* function = device->GetFunction(suffixed);
    if (function == nullptr)
        function = device->GetFunction(name);
    // A failed lookup stores null and leaves m_compiled false. Since only a non-null function ends
    // the search early, the next call looks again.
    holder->m_deviceFunction = function;
    holder->m_compiled = function != nullptr;
    return function;
}

// Stores the value and tells whether it differed, so that callers flag a pipeline change only when
// there is one.
template <class T> bool Take(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

bool XMetalResolvePrototypeFunctions(XPsShaderPrototype* prototype)
{
    if (prototype == nullptr)
        return false;
    // Both functions are needed for the shortcut; with only one of them set, the whole program
    // list is walked again.
    if (prototype->m_vertexFunction != nullptr && prototype->m_fragmentFunction != nullptr)
        return true;
    HMetalFunction* functions[3] = {};
    XString name; // a reference names the programs that follow it
    // If several programs belong to one stage, the last one decides the function. A plain program
    // takes the name of the latest reference before it; with no such reference the name is empty,
    // and only a function it already holds can be used.
    for (uint32_t i = 0, n = prototype->GetProgramCount(); i < n; ++i)
    {
        XPsProg* program = prototype->GetProgram(i);
        if (program == nullptr)
            continue;
        XPsProg* holder = program;
        Stage stage = StageOfProgram(program);
        if (XPsProgReference* reference = XSCast<XPsProgReference>(program))
        {
            name = reference->m_name;
            // A program found in the library is attached to the reference, so later walks find it
            // through GetProg and skip the search.
            if (reference->GetProg() == nullptr)
                if (XPsProg* found = XDrawFindProgram(name, 0))
                    reference->SetProg(found);
            // Without a program in the library the reference says the stage and keeps the
            // function itself.
            holder = reference->GetProg() != nullptr ? reference->GetProg() : reference;
            stage = holder != reference ? StageOfProgram(holder) : StageOfType(reference->m_type);
        }
        if (stage != Stage::None)
            functions[static_cast<int>(stage)] = FunctionOf(holder, name, stage);
    }
    HMetalFunction* vertex = functions[static_cast<int>(Stage::Vertex)];
    HMetalFunction* fragment = functions[static_cast<int>(Stage::Fragment)];
    // Nothing is written to the prototype unless both stages were found, so a half-resolved
    // prototype is never left behind and a later call can try again.
    if (vertex == nullptr || fragment == nullptr)
        return false;
    prototype->m_vertexFunction = vertex;
    prototype->m_fragmentFunction = fragment;
    return true;
}

// Returns null when the library has no uniform layout or the buffer cannot be made. The shape's
// field stays null then, so the next call tries again.
HMetalBuffer* XMetalShapeUniformBuffer(XPsShape* shape, const char* library, IXMetalRenderContext* context)
{
    if (shape->m_uniformBuffer != nullptr)
        return static_cast<HMetalBuffer*>(shape->m_uniformBuffer);
    HMetalDevice* device = HMetalDevice::GetInstance();
    const int32_t layout = device->GetUniformLayoutSize(library);
    if (layout <= 0)
        return nullptr;
    // Rounds up to a multiple of 16 that is always larger than the layout: 100 bytes give 112, and
    // 96 also give 112, not 96.
    HMetalBuffer* buffer = device->CreateBuffer(nullptr, (uint32_t(layout) + 16) & ~15u, 0);
    if (buffer == nullptr)
        return nullptr;
    shape->m_uniformBuffer = buffer;
    if (context != nullptr)
        context->RegisterApiResource(kMetalApiResource_ShapeUniforms, shape, buffer);
    return buffer;
}

// Swaps in a copy of the shape's uniform buffer. The copy starts with the old contents, so
// uniforms that are not written again keep their values, while later writes no longer reach the
// buffer that earlier draws were encoded with. On false the shape still has its old buffer, if it
// had one.
bool XMetalRenewShapeUniformBuffer(XPsShape* shape, IXMetalRenderContext* context)
{
    auto* old = static_cast<HMetalBuffer*>(shape->m_uniformBuffer);
    if (old == nullptr || old->GetContents() == nullptr)
        return false;
    HMetalDevice* device = HMetalDevice::GetInstance();
    HMetalBuffer* copy = device->CreateBufferWithBytes(nullptr, old->GetContents(), old->GetLength());
    if (copy == nullptr)
        return false;
    // The copy is in place on the shape before the old buffer is let go, so the shape never points
    // at a released one.
    shape->m_uniformBuffer = copy;
    // The registration of the copy lets go of the old buffer; without one it is let go here.
    if (context == nullptr ||
        FAILED(context->RegisterApiResource(kMetalApiResource_ShapeUniforms, shape, copy)))
        device->ReleaseTexture(old);
    return true;
}

// Copies the uniform's place in the library's layout into the uniform itself. A name the layout
// does not know gives -1 and leaves the uniform's fields as they were.
int32_t XMetalResolveUniform(const char* library, XUniform* uniform)
{
    int32_t bufferIndex = -1;
    int32_t offset = -1;
    int32_t size = -1;
    HMetalDevice::GetInstance()->FindUniform(library, uniform->m_name, &bufferIndex, &offset, &size);
    if (bufferIndex < 0)
        return -1;
    uniform->m_bufferIndex = bufferIndex;
    uniform->m_byteOffset = offset;
    uniform->m_byteSize = size;
    return bufferIndex;
}

// A null buffer gives a range of length 0, which XMetalWriteUniform turns down.
XMetalUniformRange XMetalWholeBuffer(HMetalBuffer* buffer)
{
    XMetalUniformRange range;
    range.buffer = buffer;
    range.length = buffer != nullptr ? buffer->GetLength() : 0;
    return range;
}

bool XMetalWriteUniform(const XMetalUniformRange& range, XUniform* uniform, int32_t bufferIndex, int32_t offset,
                        const XUniformDrawValues& values)
{
    auto* base = range.buffer != nullptr ? static_cast<uint8_t*>(range.buffer->GetContents()) : nullptr;
    // The sum is taken in 64 bits, so a large offset plus length cannot wrap round and pass the
    // check. The range must lie wholly within the buffer before any pointer into it is formed.
    if (base == nullptr || bufferIndex < 0 || uint64_t(range.offset) + range.length > range.buffer->GetLength())
        return false;
    // The uniform's offset counts from the start of the range, not of the buffer, so several
    // ranges can share one buffer.
    uint8_t* contents = base + range.offset;
    // The bone block is as long as the skin has bones; past its uniform's room it would run over
    // the uniforms that follow.
    if (uniform->m_byteSize >= 0 && values.boneTransformBytes > uint32_t(uniform->m_byteSize) &&
        XSIsKindOf(uniform->GetClass(), XUniformMatrixArray::GetStaticClass()))
    {
        // The limit goes into a copy because the values are shared by the shape's other uniforms.
        // With 3600 bytes of bones and a uniform of 2880 bytes, 2880 are written and the remaining
        // bones are dropped.
        XUniformDrawValues cut = values;
        cut.boneTransformBytes = uint32_t(uniform->m_byteSize);
        return XUniformWriteValueAt(uniform, cut, offset, contents, range.length) == S_OK;
    }
    // Only S_OK counts as written; another success code also gives false.
    return XUniformWriteValueAt(uniform, values, offset, contents, range.length) == S_OK;
}

void XMetalBindUniformBuffer(HMetalRenderEncoder* encoder, const XMetalUniformRange& range, const char* library)
{
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = encoder->GetMTLEncoder();
    const HMetalNameTables* tables = HMetalDevice::GetInstance()->GetNameTables();
    HMetalBuffer* buffer = range.buffer;
    if (!metal || buffer == nullptr || tables == nullptr)
        return;
    const int32_t first = tables->FindGroup(library);
    if (first < 0)
        return;
    // The offsets of a layout run over all its blocks; a block is bound where its first uniform
    // lies, since each function reads its block from its own start.
    const std::vector<ShaderUniformRow>& rows = tables->GetUniformRows();
    // Holds the lowest offset seen for each buffer index; -1 means the layout does not use that
    // index.
    int32_t start[host::kMetalSlotsPerStage];
    std::fill(std::begin(start), std::end(start), -1);
    for (int32_t row = first; row < rows[first].nextGroup; ++row)
    {
        const ShaderUniformRow& r = rows[row];
        if (r.uniformName == nullptr || r.bufferIndex < 0 ||
            r.bufferIndex >= int32_t(host::kMetalSlotsPerStage))
            continue;
        int32_t& at = start[r.bufferIndex];
        // The minimum is needed because rows need not come in offset order: offsets 80, 64 and 96
        // in one block give a start of 64.
        at = at < 0 ? r.offset : std::min(at, r.offset);
    }
    for (uint32_t index = 0; index < host::kMetalSlotsPerStage; ++index)
        if (start[index] >= 0)
        {
            // The range's own offset is added: a block starting at 64 in a range at 256 is bound
            // at 320. Both stages get it, as the start table is not split by stage.
            const uint64_t at = uint64_t(range.offset) + uint64_t(start[index]);
            metal->setVertexBuffer(buffer->GetMTLBuffer(), at, index);
            metal->setFragmentBuffer(buffer->GetMTLBuffer(), at, index);
        }
}

void XMetalBindFragmentTexture(HMetalRenderEncoder* encoder, HMetalTexture* texture, uint32_t index)
{
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = encoder->GetMTLEncoder();
    if (!metal || texture == nullptr)
        return;
    metal->setFragmentTexture(texture->GetMTLTexture(), index);
    // Texture and sampler share one index. A texture without a sampler state leaves the sampler
    // already bound there in place.
    if (HMetalSamplerState* sampler = texture->GetSamplerState())
        metal->setFragmentSamplerState(sampler->GetMTLSamplerState(), index);
}

// Brings the pipeline key up to date for one shape and flags it only when a field really changed,
// so that shapes with equal keys do not ask for a new pipeline.
void XMetalPreparePipeline(HMetalRenderEncoder* encoder, HMetalFunction* vertex, HMetalFunction* fragment,
                           const XPsGeoSet& geometry, const char* label)
{
    HMetalRenderEncoderImpl& state = encoder->GetState();
    PipelineKey& key = state.pipelineKey;
    bool changed = Take(key.vertexFunction, vertex);
    // The |= form evaluates its right side every time. Joining these calls with || would skip the
    // later ones after the first change and leave old values in the key.
    changed |= Take(key.fragmentFunction, fragment);
    changed |= XMetalCopyVertexDescriptor(geometry.m_renderCache, &key);
    changed |= Take(key.formatsFromPass, uint8_t(1));
    changed |= Take(key.renderPass, state.renderPass);
    const uint32_t attachments =
        std::min(state.renderPass != nullptr ? state.renderPass->GetColourAttachmentCount() : 0u,
                 PipelineKey::kMaxColourAttachments);
    // The count is raised to the pass's but not lowered, in step with XMetalApplyBlendMode.
    if (key.colourAttachmentCount < attachments)
        changed |= Take(key.colourAttachmentCount, attachments);
    // A label must leave room for its terminating zero; a longer one is ignored and the key keeps
    // the label it had. A new label alone does not flag the pipeline as changed.
    if (label != nullptr && std::strlen(label) < PipelineKey::kLabelBytes &&
        std::strcmp(key.label, label) != 0)
        key.SetLabel(label);
    if (changed)
        state.pipelineChanged = 1;
}

// Gives the number of indices or vertices to draw: 12 triangles take 36 as a list but 14 as a
// strip, where each triangle after the first adds one. The count is 64 bits wide so that the
// multiplication cannot overflow. Other geometry types and an empty set give false, and the caller
// must not draw.
bool XMetalPrimitivesOf(const XPsGeoSet& geometry, uint32_t* primitiveType, uint64_t* count)
{
    switch (geometry.m_type)
    {
    case kPsGeoType_IndexedTriangles:
        *primitiveType = host::MTLPrimitiveTypeTriangle;
        *count = uint64_t(geometry.m_primitiveCount) * 3;
        break;
    case kPsGeoType_IndexedTriangleStrip:
        *primitiveType = host::MTLPrimitiveTypeTriangleStrip;
        *count = uint64_t(geometry.m_primitiveCount) + 2;
        break;
    default:
        return false;
    }
    return geometry.m_primitiveCount != 0;
}

bool XMetalGeoSetHolds(const XPsGeoSet& geometry, uint64_t count)
{
    // Whole vertices only: with streams of unequal length the last vertex may lack the later
    // attributes, which would lie past the buffer's end.
    const uint64_t stride = geometry.m_vertexStride;
    // Division rounds down: 1000 bytes at a stride of 32 hold 31 whole vertices. A stride of 0
    // counts as no vertices, so the draw is refused.
    const uint64_t vertexCount = stride != 0 ? uint64_t(geometry.m_vertexBufferSize) / stride : 0;
    auto* indices = XSCast<XIndexArray>(geometry.m_indexSet.Get());
    // Without indices the vertices are read in order, so the count itself must fit: 10 triangles
    // need 30 of those 31 vertices and pass, 11 need 33 and fail.
    if (indices == nullptr)
        return count <= vertexCount;
    // The indices drawn lie within the index buffer, and the vertices they name within the
    // vertex buffer.
    if (indices->m_bufferCache.deviceBuffer == nullptr || count > indices->m_bufferCache.indexCount)
        return false;
    // The index count was checked just above, so this call looks only at indices that exist. It is
    // told about strips, since the two layouts are checked under different rules.
    return XMetalIndicesWithin(indices, uint32_t(count), geometry.m_type == kPsGeoType_IndexedTriangleStrip,
                               vertexCount);
}

// Returns false without encoding anything when there is no Metal encoder, no uploaded vertex
// buffer, or geometry that fails the checks.
bool XMetalDrawGeoSet(HMetalRenderEncoder* encoder, const XPsGeoSet& geometry)
{
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = encoder->GetMTLEncoder();
    const auto* vertices = static_cast<const HMetalBuffer*>(geometry.m_renderCache.vertexBuffer);
    if (!metal || vertices == nullptr || !vertices->GetMTLBuffer())
        return false;
    uint32_t type = 0;
    uint64_t count = 0;
    // The draw must stay within what was uploaded.
    if (!XMetalPrimitivesOf(geometry, &type, &count) || !XMetalGeoSetHolds(geometry, count))
        return false;
    const auto* indices = XSCast<XIndexArray>(geometry.m_indexSet.Get());
    const auto* indexBuffer =
        indices != nullptr ? static_cast<const HMetalBuffer*>(indices->m_bufferCache.deviceBuffer) : nullptr;

    // The depth-stencil and pipeline changes gathered in the keys have to be bound before the draw
    // is encoded; Metal applies the state in force at the draw call.
    encoder->ApplyStates();
    // Vertex-stage index 0 belongs to the geometry. It is set last, so it replaces whatever was
    // bound there before.
    metal->setVertexBuffer(vertices->GetMTLBuffer(), 0, 0);
    const auto primitive = static_cast<host::MTLPrimitiveType>(type);
    // A null index buffer here means the set has no index array, because XMetalGeoSetHolds has
    // already refused an array without a device buffer. Indices are read as 16-bit values.
    if (indexBuffer != nullptr)
        metal->drawIndexedPrimitives(primitive, count, host::MTLIndexTypeUInt16, indexBuffer->GetMTLBuffer(),
                                     0);
    else
        metal->drawPrimitives(primitive, 0, count);
    return true;
}
