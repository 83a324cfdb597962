#include "WorldSystem/Landscape/WS_GeoSet.h"

#include <cstring>

#include "WorldSystem/Bake/LandTileGrid.h"
#include "WorldSystem/Files/WSRM_Printf.h"
#include "XBase/Huxmo.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"

namespace
{
XLandscapeGeomSet* MakeGeometrySet()
{
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XLandscapeGeomSet);
    return made != nullptr ? static_cast<XLandscapeGeomSet*>(static_cast<IXTypedObject*>(made)) : nullptr;
}
} // namespace

WS_GeoSet::WS_GeoSet() = default;

WS_GeoSet::~WS_GeoSet() = default;

void WS_GeoSet::SetGeometrySet(XLandscapeGeomSet* set)
{
    m_pGeometrySet = set;
}

bool WS_GeoSet::Create(LandLayerGeometry* holder, int32_t layer)
{
    if (m_pHolder != nullptr)
        return true;
    m_pHolder = holder;
    if (layer < 1 || layer > 3)
        WSRM_Printf("WS_GeoSet::Create --> Cannot Identify Baked Layer Layer");
    return true;
}

void WS_GeoSet::SetUpLayer(void* parentNode, const char*, const char*, const char*, const char*, bool, bool)
{
    m_pParentNode = parentNode;
    if (!m_pGeometrySet)
        m_pGeometrySet = MakeGeometrySet();
    m_created = 1;
}

void WS_GeoSet::FillGeometry(const LandTileGrid& grid, int32_t layer, float texelsPerPixel,
                             const LandTileGrid* background)
{
    if (!m_pGeometrySet)
        m_pGeometrySet = MakeGeometrySet();
    if (!m_pGeometrySet)
        return;
    XLandscapeGeomSet& set = *m_pGeometrySet;
    const uint32_t columns = grid.GetColumns(), rows = grid.GetRows();
    const uint32_t count = columns * rows;
    set.FreeRuntimeBuffers();
    if (!set.m_vertexData.Allocate(count * 4 * kVertexBytes) || !set.m_indexData.Allocate(count * kIndicesPerTile) ||
        !set.m_linearIndexData.Allocate(count) || !set.m_cellData.Allocate(count) ||
        !set.m_buildingFadeData.Allocate(kBuildingFades))
    {
        set.FreeRuntimeBuffers();
        return;
    }
    set.m_layerDepth = float(layer) * 0.1f;
    const float unit = texelsPerPixel > 0.0f ? 1.0f / texelsPerPixel : 1.0f;
    const float tile = float(grid.GetTileSize());
    const float halfWidth = float(grid.GetWidth()) / 2.0f;
    const float halfHeight = float(grid.GetHeight()) / 2.0f;
    float* vertex = reinterpret_cast<float*>(set.m_vertexData.GetData());
    uint16_t* index = set.m_indexData.GetData();
    uint32_t drawn = 0;
    for (uint32_t k = 0; k < rows; ++k)
    {
        // Each row above the first sits a little lower, overlapping the row below it.
        const float yb = k == 0 ? -halfHeight : tile * float(k) - halfHeight - (float(k) + 0.5f);
        const float yt = yb + tile;
        for (uint32_t w = 0; w < columns; ++w)
        {
            const uint32_t slot = k * columns + w;
            const LandTile& own = grid.GetTile(slot);
            XLandscapeCellTextures& textures = set.m_cellData.GetData()[slot];
            textures.colour = own.texture;
            if (layer == 2)
            {
                const LandTile* behind = background != nullptr ? background->GetTileAt(w, k) : nullptr;
                textures.backTile = behind != nullptr && behind->texture != nullptr ? behind->texture : own.texture;
            }
            if (own.opaqueCount != 0)
                set.m_linearIndexData.GetData()[drawn++] = own.index;
            const float xl = tile * float(w) - halfWidth;
            const float xr = xl + tile;
            const float corners[4][4] = {{xl, yt, 0, 1}, {xl, yb, 0, 0}, {xr, yb, 1, 0}, {xr, yt, 1, 1}};
            for (const auto& corner : corners)
            {
                const float values[5] = {corner[0] * unit, corner[1] * unit, 0.0f, corner[2], corner[3]};
                std::memcpy(vertex, values, sizeof(values));
                vertex += 5;
            }
            const uint16_t v = uint16_t(slot * 4);
            const uint16_t order[kIndicesPerTile] = {uint16_t(v + 2), uint16_t(v + 1), v, uint16_t(v + 3),
                                                     uint16_t(v + 2), v, v};
            std::memcpy(index, order, sizeof(order));
            index += kIndicesPerTile;
        }
    }
    set.m_numCells = count;
    set.m_numVertices = count * 4;
    set.m_numIndices = count * kIndicesPerTile;
    set.m_numLinearIndex = drawn;
    set.m_numBuildingFades = kBuildingFades;
    set.m_stride = kVertexBytes;
    set.m_uvOffset = 12;
}

void WS_GeoSet::SetWaterLevel(float level)
{
    if (m_pGeometrySet)
        m_pGeometrySet->m_waterHeight = level;
}

void WS_GeoSet::Reset()
{
    m_pGeometrySet = nullptr;
    m_created = 0;
    m_pHolder = nullptr;
    m_pParentNode = nullptr;
}
