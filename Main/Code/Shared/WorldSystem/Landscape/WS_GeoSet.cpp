/*
 * Builds the render objects and the vertex data for one baked land layer. Create takes the layer's
 * graphical resource, whose creation callback leads to the shader, state, shape and geometry set
 * being made in SetUpLayer; FillGeometry then writes one quad per tile into that set. The set is
 * the shared piece: the shape draws it, and later calls change its water height or free its
 * buffers. FreeGeometry keeps the objects for another fill, while Reset lets go of them all.
 */
#include "WorldSystem/Landscape/WS_GeoSet.h"

#include <cstring>

#include "WorldSystem/Bake/LandTileGrid.h"
#include "WorldSystem/Collision/WS_GpuObjects.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Landscape/LandLayerNames.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformWorldViewProjectionMatrix.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/instances/IXResourceInstance.h"

namespace
{
// Turns a member pointer into the field offset that the container's array append works with. B is
// separate from C so that the array may be declared in a base class of the container.
template <class C, class B, class M> void Append(C* container, M B::*member, XContainer* item)
{
    XContainer::AppendToArrayField(container, XFieldOffsetOf(member), static_cast<IXSerializable*>(item));
}

// The texture map of the "DamagedLand" bitmap while it is loaded; null otherwise.
XTextureMap* DamagedLandMap()
{
    XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
    IXBaseResourceDescriptor* found = resources != nullptr ? resources->FindResource("DamagedLand") : nullptr;
    // The type check makes the downcast below valid, since a resource of another kind could carry
    // the same name.
    if (found == nullptr || found->GetResourceType() != kResourceType_Bitmap)
        return nullptr;
    return static_cast<XBitmapDescriptor*>(found)->GetTextureMap();
}
} // namespace

WS_GeoSet::WS_GeoSet() = default;

WS_GeoSet::~WS_GeoSet()
{
    Reset();
}

void WS_GeoSet::SetGeometrySet(XLandscapeGeomSet* set)
{
    m_pGeometrySet = set;
}

bool WS_GeoSet::Create(LandLayerGeometry* holder, int32_t layer)
{
    m_pHolder = holder;
    const LandLayerNames* names = FindLandLayerNames(layer);
    if (names == nullptr)
    {
        // Nothing is taken for an unknown layer. A fill can still follow, because FillGeometry
        // makes a set of its own when none is held.
        WSRM_Printf("WS_GeoSet::Create --> Cannot Identify Baked Layer Layer");
        return true;
    }
    // Taking the resource the first time makes its instance, whose creation callback sets up
    // this layer's shape and set before the fill that follows.
    XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
    // A resource already held is kept, so building again after FreeGeometry reuses the same shape
    // and set. After a failed query the pointer stays empty and the next Create tries again.
    if (!m_pLayerResource && resources != nullptr)
    {
        // The result stays in a local until the query returns: SetUpLayer calls Reset, which
        // clears m_pLayerResource, so the member must be assigned afterwards.
        HuxPtr<IXResourceInstance> made;
        if (SUCCEEDED(resources->QueryResource(names->resource, made.Receive(), names->pass, 0)) && made)
            m_pLayerResource = made;
    }
    return true;
}

// Makes the shader with its programs, states, matrix and damage texture, joins it to a new
// geometry set through a shape, and hangs the shape under the parent node. Everything is built in
// locals first and stored in the members at the end.
void WS_GeoSet::SetUpLayer(IXSerializable* parentNode, const char* shapeName, const char* shaderName,
                           const char* vertexProgram, const char* fragmentProgram, bool depthTest, bool shaderFlag)
{
    HuxPtr<XPsShaderInstance> shader = XSMakeByRecord<XPsShaderInstance>();
    HuxPtr<XPsShaderPrototype> prototype = XSMakeByRecord<XPsShaderPrototype>();
    HuxPtr<XPsProgReference> vertex = WS_GpuObjects::Program(vertexProgram, kPsProgType_Vert);
    HuxPtr<XPsProgReference> fragment = WS_GpuObjects::Program(fragmentProgram, kPsProgType_Frag);
    HuxPtr<XCullFace> cull = XSMakeByRecord<XCullFace>();
    HuxPtr<XDepthTest> depth = XSMakeByRecord<XDepthTest>();
    HuxPtr<XBlendModeGL> blend = XSMakeByRecord<XBlendModeGL>();
    HuxPtr<XUniformWorldViewProjectionMatrix> matrix = XSMakeByRecord<XUniformWorldViewProjectionMatrix>();
    HuxPtr<XUniformInstance> uniform = XSMakeByRecord<XUniformInstance>();
    HuxPtr<XPsTextureReference> damage = XSMakeByRecord<XPsTextureReference>();
    HuxPtr<XLandscapeGeomSet> set = XSMakeByRecord<XLandscapeGeomSet>();
    HuxPtr<XPsShape> shape = XSMakeByRecord<XPsShape>();
    // All objects are made before anything is changed, so if one is missing the previous layer
    // setup stays whole.
    if (!shader || !prototype || !vertex || !fragment || !cull || !depth || !blend || !matrix || !uniform ||
        !damage || !set || !shape)
        return;
    // The old objects go before the new ones are stored; the locals keep the new ones alive
    // through this call.
    Reset();

    prototype->m_type = kPsShaderPrototypeType_Vert_Frag;
    Append(prototype.Get(), &XPsShaderPrototype::m_programs, vertex.Get());
    Append(prototype.Get(), &XPsShaderPrototype::m_programs, fragment.Get());
    shader->m_name = shaderName;
    // The renderer finds the programs' uniform and texture layout under the shader's name.
    shader->m_libraryName = shaderName;
    shader->SetPrototype(prototype.Get());
    shader->m_isDeferredShader = false;
    shader->SetTransparencyKind(shaderFlag ? 1u : 0u);

    cull->m_cullMode = kCullModeOff;
    // With this comparison a fragment passes whatever depth is stored; depthTest decides just
    // whether the test is enabled.
    depth->m_compareFunction = kCompareFunctionAlways;
    depth->m_enable = depthTest;
    // One and zero make the source replace the target: result = source * 1 + target * 0.
    blend->m_sourceFactor = kBlendFactorOne;
    blend->m_destFactor = kBlendFactorZero;
    for (XContainer* state : {static_cast<XContainer*>(cull.Get()), static_cast<XContainer*>(depth.Get()),
                              static_cast<XContainer*>(blend.Get())})
        Append(shader.Get(), &XPsShaderInstance::m_shaderAttributes, state);

    matrix->m_name = "ModelViewProj";
    uniform->SetContents(matrix.Get());
    Append(shader.Get(), &XPsShaderInstance::m_uniforms, uniform.Get());

    damage->m_psParameterName = "sDamagedLand";
    // Without the bitmap, the reference is still appended below under its parameter name, but has
    // no map. The modes are set on the bitmap's own map, so they apply wherever that map is used.
    if (XTextureMap* map = DamagedLandMap())
    {
        map->m_addressModeS = 1;
        map->m_addressModeT = 1;
        map->m_magFilter = 1;
        map->m_minFilter = 1;
        map->m_mipFilter = 0;
        damage->SetTextureMap(map);
    }
    Append(shader.Get(), &XPsShaderInstance::m_textures, damage.Get());
    // Marked after the last append, so the change covers the finished shader.
    XSMarkChanged(shader.Get());

    // Standard soil is switched off in fort mode and on in other worlds. The value is taken once,
    // when the layer is set up.
    set->m_standardSoilEnabled = WS_System::GetInstance()->GetWorldInfo().IsFortMode() ? 0u : 1u;
    shape->m_name = shapeName;
    shape->m_shader = static_cast<IXSerializable*>(shader.Get());
    shape->m_geometry = static_cast<IXSerializable*>(set.Get());
    // If the parent is not an interior node the cast gives null; the shape is then held by this
    // object but not attached to the scene.
    if (XInteriorNode* parent = XSCast<XInteriorNode>(parentNode))
        parent->AddChild(static_cast<IXSerializable*>(shape.Get()));

    m_pParentNode = parentNode;
    m_pShaderInstance = shader;
    m_pVertexProgram = vertex;
    m_pFragmentProgram = fragment;
    m_pCullState = cull;
    m_pDepthState = depth;
    m_pBlendState = blend;
    m_pMatrixUniform = matrix;
    m_pDamageTexture = damage;
    m_pGeometrySet = set;
    m_pShape = shape;
    m_created = 1;
}

void WS_GeoSet::FillGeometry(const LandTileGrid& grid, int32_t layer, float texelsPerPixel,
                             const LandTileGrid* background)
{
    // Normally SetUpLayer has provided the set that the shape draws. A set made here has no shape
    // from this class.
    if (!m_pGeometrySet)
        m_pGeometrySet = XSMakeByRecord<XLandscapeGeomSet>();
    if (!m_pGeometrySet)
        return;
    XLandscapeGeomSet& set = *m_pGeometrySet;
    const uint32_t columns = grid.GetColumns(), rows = grid.GetRows();
    const uint32_t count = columns * rows;
    // Earlier buffers are freed first, so a refill with another grid size starts from nothing.
    set.FreeRuntimeBuffers();
    // Each tile has four vertices of its own, shared with no neighbour, because the texture
    // coordinates restart in each quad. A grid of 4 columns and 3 rows gives 12 cells and 48
    // vertices. The linear list is sized for the case where no tile is empty.
    if (!set.m_vertexData.Allocate(count * 4 * kVertexBytes) || !set.m_indexData.Allocate(count * kIndicesPerTile) ||
        !set.m_linearIndexData.Allocate(count) || !set.m_cellData.Allocate(count) ||
        !set.m_buildingFadeData.Allocate(kBuildingFades))
    {
        // One failed allocation gives back the others, so no half-allocated set remains.
        set.FreeRuntimeBuffers();
        return;
    }
    set.m_layerDepth = float(layer) * 0.1f;
    // Converts texels to land units: 2 texels per unit scale positions by 0.5. Zero or a negative
    // value falls back to 1, which also avoids dividing by zero.
    const float unit = texelsPerPixel > 0.0f ? 1.0f / texelsPerPixel : 1.0f;
    const float tile = float(grid.GetTileSize());
    // Half the size is subtracted from the positions so that the layer is centred on the origin.
    const float halfWidth = float(grid.GetWidth()) / 2.0f;
    const float halfHeight = float(grid.GetHeight()) / 2.0f;
    float* vertex = reinterpret_cast<float*>(set.m_vertexData.GetData());
    uint16_t* index = set.m_indexData.GetData();
    uint32_t drawn = 0;
    for (uint32_t k = 0; k < rows; ++k)
    {
        // Each row above the first sits a little lower, overlapping the row below it.
        const float yb = k == 0 ? -halfHeight : tile * float(k) - halfHeight - (float(k) + 0.5f);
        // With tile 256 and half height 512, row 0 spans -512 to -256 and row 1 spans -257.5 to
        // -1.5, an overlap of 1.5. Row 2 starts at -2.5, so later rows overlap by 1.
        const float yt = yb + tile;
        for (uint32_t w = 0; w < columns; ++w)
        {
            // Row by row from the bottom: with 4 columns, column 1 of row 2 is slot 9. Cells,
            // vertices and indices all follow this order.
            const uint32_t slot = k * columns + w;
            const LandTile& own = grid.GetTile(slot);
            XLandscapeCellTextures& textures = set.m_cellData.GetData()[slot];
            textures.colour = own.texture;
            if (layer == 2)
            {
                const LandTile* behind = background != nullptr ? background->GetTileAt(w, k) : nullptr;
                // A missing background grid, tile or texture falls back to the tile's own texture,
                // so the second texture is null only if that one is.
                textures.backTile = behind != nullptr && behind->texture != nullptr ? behind->texture : own.texture;
            }
            // Tiles without opaque texels are left out of this list, yet keep their cell and quad
            // so that slots still line up. At most one entry per tile is added, which the
            // allocation covers.
            if (own.opaqueCount != 0)
                set.m_linearIndexData.GetData()[drawn++] = own.index;
            const float xl = tile * float(w) - halfWidth;
            const float xr = xl + tile;
            // Top left, bottom left, bottom right, top right, each as x, y, u, v; v is 1 at the
            // top edge.
            const float corners[4][4] = {{xl, yt, 0, 1}, {xl, yb, 0, 0}, {xr, yb, 1, 0}, {xr, yt, 1, 1}};
            for (const auto& corner : corners)
            {
                // Three position floats, then two texture coordinates. The scale applies to the
                // position alone.
                const float values[5] = {corner[0] * unit, corner[1] * unit, 0.0f, corner[2], corner[3]};
                std::memcpy(vertex, values, sizeof(values));
                vertex += 5;
            }
            const uint16_t v = uint16_t(slot * 4);
            // Read in threes, the first six indices are two triangles with the same winding that
            // share the diagonal from v to v + 2; the seventh repeats v. Slot 1 has v = 4 and
            // gives 6, 5, 4, 7, 6, 4, 4.
            const uint16_t order[kIndicesPerTile] = {uint16_t(v + 2), uint16_t(v + 1), v, uint16_t(v + 3),
                                                     uint16_t(v + 2), v, v};
            std::memcpy(index, order, sizeof(order));
            index += kIndicesPerTile;
        }
    }
    set.m_numCells = count;
    set.m_numVertices = count * 4;
    set.m_numIndices = count * kIndicesPerTile;
    // The number of entries actually written, which can be below the cell count.
    set.m_numLinearIndex = drawn;
    set.m_numBuildingFades = kBuildingFades;
    set.m_stride = kVertexBytes;
    // The texture coordinates follow three 4-byte position floats, hence byte 12. This must change
    // together with the vertex layout written above.
    set.m_uvOffset = 12;
}

void WS_GeoSet::SetWaterLevel(float level)
{
    if (m_pGeometrySet)
        m_pGeometrySet->m_waterHeight = level;
}

void WS_GeoSet::FreeGeometry()
{
    // The set object itself survives, so the shape's link to it stays valid for the next fill.
    if (m_pGeometrySet)
        m_pGeometrySet->FreeRuntimeBuffers();
}

// Drops this object's references and returns it to the state before Create. It runs from the
// destructor and at the start of a new setup, and calling it again on an empty object does nothing
// more.
void WS_GeoSet::Reset()
{
    m_pLayerResource = nullptr;
    m_pShape = nullptr;
    m_pShaderInstance = nullptr;
    m_pVertexProgram = nullptr;
    m_pFragmentProgram = nullptr;
    m_pCullState = nullptr;
    m_pDepthState = nullptr;
    m_pBlendState = nullptr;
    m_pMatrixUniform = nullptr;
    m_pDamageTexture = nullptr;
    m_pGeometrySet = nullptr;
    m_created = 0;
    m_pHolder = nullptr;
    m_pParentNode = nullptr;
}
