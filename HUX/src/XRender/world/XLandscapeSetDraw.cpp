/*
 * Draws the landscape in one pass over its listed cells, each a six-index triangle draw from
 * shared buffers with textures of its own. XMetalDrawLandscapeSet runs the steps in a fixed order:
 * buffers are prepared, shader handles resolved, pipelines built from those handles, then states,
 * textures and uniforms are bound before DrawCells issues the draws. Functions and pipelines live
 * in s_objects and serve all landscape sets, while handles and buffers are kept on the set. A
 * failed step ends the draw with S_OK, so E_FAIL is left for a context without a record or shape.
 */
#include "XRender/world/XLandscapeSetDraw.h"

#include <algorithm>

#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/world/XWorldDrawContext.h"
#include "XRender/world/XWorldDrawStates.h"
#include "XRender/world/XWorldResources.h"
#include "XRender/world/XWorldSetDrawSteps.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace
{
// Three position floats (12 bytes) and two texture coordinate floats (8 bytes), the layout
// BuildPipelines describes with offsets 0 and 12.
constexpr uint32_t kVertexBytes = 20;
// Cell n starts at index 7n, so with 16-bit indices at byte 14n; the seventh index of a cell is
// skipped by the draw.
constexpr uint32_t kIndicesPerCell = 7;
constexpr uint32_t kIndicesDrawn = 6;
// The fades end where the water height begins: 72 + 15 x 4 = 132. A sixteenth would land on the
// water height.
constexpr uint32_t kMaxBuildingFades = 15;
// The uniform block's offsets.
constexpr uint32_t kScreenDimsAt = 64;
constexpr uint32_t kBuildingFadesAt = 72;
constexpr uint32_t kWaterHeightAt = 132;
constexpr uint32_t kStandardSoilAt = 136;

// Row i gives function pair i, key i and pipeline i; the second index is the stage, vertex first.
constexpr const char* kFunctionNames[3][2] = {{"WSLandscapeBG_vs", "WSLandscapeBG_fs"},
                                              {"WSLandscape_vs", "WSLandscape_fs"},
                                              {"WSLandscapeFG_vs", "WSLandscapeFG_fs"}};

// What is made once per device: the six functions and the three pipelines.
struct LandscapeObjects
{
    // The two flags mean "tried", not "succeeded": a function or pipeline that came back null
    // stays null while its flag is set.
    uint32_t generation = 0;
    bool functionsFound = false;
    HMetalFunction* functions[3][2] = {};
    bool pipelinesBuilt = false;
    PipelineKey keys[3];
    HMetalRenderPipelineState* pipelines[3] = {};
};
LandscapeObjects s_objects;
// Kept outside s_objects, so renewing the objects for another device does not make the messages
// appear again.
bool s_reportedNoUniforms = false;
bool s_reportedCells = false;
bool s_reportedFades = false;

void FindFunctions()
{
    // The renewal has to come before the flag is read, or functions of a former device would be
    // taken as found.
    XWorldRenewForDevice(&s_objects);
    if (s_objects.functionsFound)
        return;
    HMetalDevice* device = HMetalDevice::GetInstance();
    for (uint32_t i = 0; i < 3; ++i)
        for (uint32_t stage = 0; stage < 2; ++stage)
            s_objects.functions[i][stage] = device->GetFunction(kFunctionNames[i][stage]);
    s_objects.functionsFound = true;
}

// Runs while the set's position handle is -1, so that handle doubles as the mark that the others
// are resolved. If the library gives no position index, the lookups are repeated at the next draw.
void ResolveHandles(XLandscapeGeomSet* set, const XWorldDrawContext& context)
{
    XWorldDrawRecord& record = *context.record;
    const char* library = XWorldLibraryOf(record);
    set->m_attribHandlePositions = XWorldAttributeIndex(library, "INvertPosition");
    set->m_attribHandleUV = XWorldAttributeIndex(library, "INverttexCoord");
    set->m_samplerHandleColour = XWorldTextureIndex(library, "tileColour");
    // A library without back tiles leaves the handle unset, so none is bound for it.
    set->m_samplerHandleBackTileColour = XWorldTextureIndex(library, "backTileColour");
    XWorldResolveDamageTextures(set, library, context.renderContext);
    XWorldShapeUniformBuffer(record.shape, library, context.renderContext);
    set->m_uniformHandleWaterHeight = XWorldUniformIndex(library, "waterHeight");
}

void BuildPipelines(XLandscapeGeomSet* set, XPsShaderInstance* instance)
{
    if (s_objects.pipelinesBuilt)
        return;
    // Set before the work, so a failed build is not tried again at each draw; SetPipeline then
    // refuses the null pipeline.
    s_objects.pipelinesBuilt = true;
    // The attribute indices come from the first set to get here, and the pipelines made from them
    // serve the later sets too. ResolveHandles must therefore have run on this set.
    const XWorldAttribute attributes[2] = {{set->m_attribHandlePositions, kWorldFloat3, 0},
                                           {set->m_attribHandleUV, kWorldFloat2, 12}};
    // Colour is mixed by source alpha, while the target's alpha keeps the larger of the two
    // values: 0.3 drawn over 0.8 leaves 0.8.
    const HMetalColourAttachmentKey blend =
        XWorldBlend(kWorldBlendAdd, kWorldFactorSourceAlpha, kWorldFactorOneMinusSourceAlpha, kWorldBlendMax,
                    kWorldFactorOne, kWorldFactorOne);
    HMetalDevice* device = HMetalDevice::GetInstance();
    for (uint32_t i = 0; i < 3; ++i)
    {
        s_objects.keys[i] = XWorldPipelineKey(attributes, 2, kVertexBytes, blend, kWorldRGBA8, kWorldDepth32,
                                              s_objects.functions[i][0], s_objects.functions[i][1]);
        s_objects.pipelines[i] = device->CreateRenderPipelineState(s_objects.keys[i]);
    }
    // The three keys differ only in their functions, so the first one describes the vertex layout
    // for all of them.
    XWorldAdoptVertexDescriptor(s_objects.keys[0], set, instance);
}

// The pipeline of the record's vertex function, set unless the shader is opaque (the draw then
// takes the encoder's pending description); false when that pipeline could not be built.
bool SetPipeline(const XWorldDrawContext& context)
{
    const XPsShaderInstance* instance = context.record->shaderInstance;
    if (instance == nullptr || instance->GetTransparencyKind() == 0)
        return true;
    // Functions that were not found are passed over, so a record with a null vertex function
    // cannot match one of them. A record matching none of the three returns true with the
    // encoder's pipeline untouched.
    for (uint32_t i = 0; i < 3; ++i)
        if (s_objects.functions[i][0] != nullptr &&
            s_objects.functions[i][0] == context.record->vertexFunction)
            return XWorldSetPipeline(context.encoder, s_objects.pipelines[i], s_objects.keys[i]);
    return true;
}

// The set's values in a range of its own, bound where the layout's block is read; false when
// the shape has no uniform buffer.
bool BindUniforms(const XWorldDrawContext& context, XLandscapeGeomSet* set)
{
    XWorldSetUniforms uniforms;
    if (!XWorldTakeSetUniforms(context, &set->m_drawUniforms, &uniforms))
        return false;
    uint8_t* const block = uniforms.block;
    const uint32_t capacity = uniforms.capacity;
    const double* viewport = context.encoder->GetState().viewport;
    // The height goes in negated: a 1024 x 768 viewport is written as 1024, -768.
    const float screen[2] = {float(viewport[2]), -float(viewport[3])};
    XWorldWrite(block, capacity, kScreenDimsAt, screen, sizeof(screen));
    // The block holds fifteen fades; the set may hold fewer than its count says.
    uint32_t fades = std::min(set->m_numBuildingFades, set->m_buildingFadeData.GetCount());
    if (fades > kMaxBuildingFades)
    {
        XWorldReportOnce(&s_reportedFades, "Landscape: more than 15 building fades; the first 15 are drawn");
        fades = kMaxBuildingFades;
    }
    // With no fades the block's fade range is not written at all.
    if (fades != 0)
        XWorldWrite(block, capacity, kBuildingFadesAt, set->m_buildingFadeData.GetData(), fades * 4);
    // XWorldWrite drops a value that does not fit the capacity, so a shorter block loses its last
    // values and the draw still goes on.
    XWorldWrite(block, capacity, kWaterHeightAt, &set->m_waterHeight, 4);
    XWorldWrite(block, capacity, kStandardSoilAt, &set->m_standardSoilEnabled, 4);
    XWorldBindUniforms(context.encoder, uniforms.buffer, uniforms.offset, set->m_uniformHandleWaterHeight);
    return true;
}

void DrawCells(const XWorldDrawContext& context, XLandscapeGeomSet* set, HMetalBuffer* indices,
               uint32_t indexCount)
{
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = context.encoder->GetMTLEncoder();
    const uint32_t listed = std::min(set->m_numLinearIndex, set->m_linearIndexData.GetCount());
    const uint32_t* cells = set->m_linearIndexData.GetData();
    const XLandscapeCellTextures* textures = set->m_cellData.GetData();
    const uint32_t cellCount = set->m_cellData.GetCount();
    for (uint32_t i = 0; i < listed; ++i)
    {
        // Held in 64 bits so that n x 7 + 6 cannot wrap for a large listed number and pass the
        // check below. With 14 indices, cell 1 needs 13 and is drawn, and cell 2 needs 20 and is
        // skipped.
        const uint64_t n = cells[i];
        // A cell the set has no textures or indices for is not drawn.
        if (n >= cellCount || n * kIndicesPerCell + kIndicesDrawn > indexCount)
        {
            XWorldReportOnce(&s_reportedCells,
                             "Landscape: a listed cell lies beyond the set's cells or indices");
            continue;
        }
        const XLandscapeCellTextures& cell = textures[n];
        if (cell.colour == nullptr)
            continue;
        XWorldBindTexture(context.encoder, static_cast<HMetalTexture*>(cell.colour), 0);
        // The handle only tells whether the library has back tiles; the texture itself goes to the
        // fixed slot 3.
        if (cell.backTile != nullptr && set->m_samplerHandleBackTileColour != -1)
            XWorldBindTexture(context.encoder, static_cast<HMetalTexture*>(cell.backTile), 3);
        // Applied for each cell, after its textures are bound and before its draw.
        context.encoder->ApplyStates();
        if (metal)
            metal->drawIndexedPrimitives(host::MTLPrimitiveTypeTriangle, kIndicesDrawn,
                                         host::MTLIndexTypeUInt16, indices->GetMTLBuffer(),
                                         n * kIndicesPerCell * sizeof(uint16_t));
    }
}
} // namespace

HRESULT XMetalDrawLandscapeSet(const XWorldDrawContext& context, XLandscapeGeomSet* set)
{
    // Checked before the record, so an empty set answers S_OK even in a context without one.
    if (set == nullptr || set->m_numVertices == 0 || set->m_numIndices == 0)
        return S_OK;
    if (context.record == nullptr || context.record->shape == nullptr)
        return E_FAIL;
    XWorldInstallReleaseHooks();
    FindFunctions();
    XWorldDrawRecord& record = *context.record;

    XWorldIndexedBuffers buffers;
    // Vertex data is counted in bytes, hence the division by 20, while index data is already
    // counted in 16-bit elements. The pair {7, 6} tells the preparation how many indices a cell
    // takes and how many of them are drawn.
    if (!XWorldPrepareIndexedSet(context, set, &set->m_renderCache.vertexBuffer,
                                 {set->m_vertexData.GetData(), set->m_numVertices, kVertexBytes,
                                  set->m_vertexData.GetCount() / kVertexBytes},
                                 &set->m_indexBuffer,
                                 {set->m_indexData.GetData(), set->m_numIndices, sizeof(uint16_t),
                                  set->m_indexData.GetCount()},
                                 {kIndicesPerCell, kIndicesDrawn}, &set->m_drawableIndices, &buffers))
        return S_OK;

    // Must precede BuildPipelines, which copies the handles into the pipeline keys.
    if (set->m_attribHandlePositions == -1)
        ResolveHandles(set, context);
    BuildPipelines(set, record.shaderInstance);
    if (!SetPipeline(context))
        return S_OK;
    XWorldSetFixedStates(context.encoder);
    XWorldBindDamageTextures(context.encoder, set);
    if (!BindUniforms(context, set))
    {
        XWorldReportOnce(&s_reportedNoUniforms,
                         "Landscape: the shape has no uniform buffer; nothing is drawn");
        return S_OK;
    }
    DrawCells(context, set, buffers.indices, buffers.indexCount);
    return S_OK;
}
