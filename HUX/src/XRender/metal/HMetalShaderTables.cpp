/*
 * Holds the constant shader name rows and answers lookups on them by hash.
 * HMetalNameTables::Install copies the function and uniform rows, fills in their hashes and chains
 * the uniform rows into groups; until it has run, that object's tables are empty and its searches
 * find nothing. The uniform searches go through FindGroup first and then scan only that group's
 * rows. Vertex attributes need no Install, as their hashed copy is made by the first lookup.
 * Function rows spell shader names with dots and the other two tables spell the Root ones with
 * bars, so a name has to be passed in the spelling of the table searched.
 */
#include "XRender/metal/HMetalShaderTables.h"
#include "XBase/HuxNameHash.h"

#include <string_view>

namespace
{
// clang-format off
#define HMETAL_PAIR(engine, library) \
    {engine ".Vert_vs", library "_vs", 0, 0}, {engine ".Frag_fs", library "_fs", 0, 0}
// System and effect shaders name their two programs with a trailing V and F.
#define HMETAL_VF_PAIR(engine, library) \
    {engine "V.Vert_vs", library "_vs", 0, 0}, {engine "F.Frag_fs", library "_fs", 0, 0}
// clang-format on

const std::vector<FunctionNameRow> kFunctionNames = {
    HMETAL_PAIR("Root.UI.UI_Trans_Emis", "UI_Trans_Emis"),
    HMETAL_PAIR("Root.UI.UI_Solid_Emis", "UI_Solid_Emis"),
    HMETAL_PAIR("Root.UI.UI_Trans_Mask_Emis", "UI_Trans_Mask_Emis"),
    HMETAL_PAIR("Root.UI.UI_Trans_Emiss_Tinted", "UI_Trans_Emiss_Tinted"),
    HMETAL_PAIR("Root.UI.UI_Trans_Emis_Qyv", "UI_Trans_Emis_Qyv"),
    HMETAL_PAIR("Root.SecondaryShaders.Trans_QyvSkurl", "Trans_QyvSkurl"),
    HMETAL_PAIR("Root.SecondaryShaders.Trans_PFX", "Trans_PFX"),
    HMETAL_PAIR("Root.FX.PS_Trans_Emis", "PS_Trans_Emis"),
    HMETAL_PAIR("Root.FX.PS_Trans_Emis_UVt", "PS_Trans_Emis_UVt"),
    HMETAL_PAIR("Root.FX.PS_Trans_Emis_Vtx_UVt", "PS_Trans_Emis_Vtx_UVt"),
    HMETAL_PAIR("Root.FX.OMG", "OMG"),
    HMETAL_PAIR("Root.BG.BG_Trans_Emis_UVt", "BG_Trans_Emis_UVt"),
    HMETAL_PAIR("Root.CoreShaders.Trans_Emis", "Core_Trans_Emis"),
    HMETAL_VF_PAIR("Root.System.WSCollision", "WSCollision"),
    HMETAL_VF_PAIR("Root.System.WSDamage", "WSDamage"),
    HMETAL_VF_PAIR("Root.System.WSGirder", "WSGirder"),
    HMETAL_VF_PAIR("Root.System.WSLandscapeBG", "WSLandscapeBG"),
    HMETAL_VF_PAIR("Root.System.WSLandscape", "WSLandscape"),
    HMETAL_VF_PAIR("Root.System.WSLandscapeFG", "WSLandscapeFG"),
    HMETAL_VF_PAIR("Root.System.WSWater", "WSWater"),
    HMETAL_VF_PAIR("Root.System.WSWaterLow", "WSWaterLow"),
    HMETAL_VF_PAIR("Root.System.FinalPass", "FinalPass"),
    HMETAL_VF_PAIR("Root.Effects.PP_Sepia", "PP_Sepia"),
    // The same functions under their names without the suffix.
    {"Root.UI.UI_Trans_Emis.Vert", "UI_Trans_Emis_vs", 0, 0},
    {"Root.UI.UI_Trans_Emis.Frag", "UI_Trans_Emis_fs", 0, 0},
    {"Root.Effects.PP_SepiaV.Vert", "PP_Sepia_vs", 0, 0},
    {"Root.Effects.PP_SepiaF.Frag", "PP_Sepia_fs", 0, 0},
    {"Root.System.FinalPassV.Vert", "FinalPass_vs", 0, 0},
    {"Root.System.FinalPassF.Frag", "FinalPass_fs", 0, 0},
};
#undef HMETAL_PAIR
#undef HMETAL_VF_PAIR

// A row: shader (first row of a group only), uniform, texture, buffer index, size, texture index.
// clang-format off
#define U(shader, uniform, texture, buffer, size, textureIndex) \
    {shader, uniform, texture, 0, 0, 0, buffer, size, 0, textureIndex, 0, 0}
// clang-format on

const std::vector<ShaderUniformRow> kUniforms = {
    U("Root|UI|UI_Trans_Emis", "xWorldViewProjection", "Emissive1", 1, 64, 0),
    U("Root|UI|UI_Solid_Emis", "xWorldViewProjection", "Emissive1", 1, 64, 0),
    U("Root|UI|UI_Trans_Mask_Emis", "xWorldViewProjection", "Emissive1", 1, 64, 0),

    U("Root|UI|UI_Trans_Emiss_Tinted", "xWorldViewProjection", "Emissive1", 1, 64, 0),
    U(nullptr, "BuildingfadeColor", nullptr, 1, 16, -1),
    U(nullptr, "TintColor", nullptr, 1, 16, -1),

    U("Root|UI|UI_Trans_Emis_Qyv", "xWorldViewProjection", "Emissive1", 1, 64, 0),
    U(nullptr, "xWorldView", "Texture0", 1, 64, 1),
    U(nullptr, "xViewI", nullptr, 1, 64, -1),
    U(nullptr, "WorldSpaceDims", nullptr, 1, 16, -1),
    U(nullptr, "FogparamsColor", nullptr, 1, 16, -1),
    U(nullptr, "FogcolorColor", nullptr, 1, 16, -1),
    U(nullptr, "BuildingfadeColor", nullptr, 1, 16, -1),

    U("Root|SecondaryShaders|Trans_QyvSkurl", "xWorldViewProjection", "Emissive1", 1, 64, 0),
    U(nullptr, "SkurltintopacityColor", "Texture0", 1, 16, 1),
    U(nullptr, "SkurltintColor", nullptr, 1, 16, -1),

    U("Root|SecondaryShaders|Trans_PFX", "xWorldViewProjection", "Diffuse1", 1, 64, 0),

    U("Root|FX|PS_Trans_Emis", "xWorldViewProjection", "Emissive1", 1, 64, 0),
    U(nullptr, "TintcolourColor", nullptr, 1, 16, -1),
    U(nullptr, "OpacitycolourColor", nullptr, 1, 16, -1),

    U("Root|CoreShaders|Trans_Emis", "xWorldViewProjection", "Emissive1", 1, 64, 0),
    U(nullptr, "TintcolourColor", nullptr, 1, 16, -1),
    U(nullptr, "OpacitycolourColor", nullptr, 1, 16, -1),

    U("Root|FX|PS_Trans_Emis_UVt", "xWorldViewProjection", "Emissive1", 1, 64, 0),
    U(nullptr, "TintcolourColor", nullptr, 1, 16, -1),
    U(nullptr, "OpacitycolourColor", nullptr, 1, 16, -1),
    U(nullptr, "UvoffsetColor", nullptr, 1, 16, -1),
    U(nullptr, "Speed1Color", nullptr, 1, 16, -1),
    U(nullptr, "TimeTime", nullptr, 1, 4, -1),

    U("Root|FX|PS_Trans_Emis_Vtx_UVt", "xWorldViewProjection", "Emissive1", 1, 64, 0),
    U(nullptr, "Speed1Color", nullptr, 1, 16, -1),
    U(nullptr, "UvoffsetColor", nullptr, 1, 16, -1),
    U(nullptr, "TimeTime", nullptr, 1, 4, -1),

    U("Root|BG|BG_Trans_Emis_UVt", "xWorldViewProjection", "Emissive1", 1, 64, 0),
    U(nullptr, "Speed1Color", nullptr, 1, 16, -1),
    U(nullptr, "OpacitycolourColor", nullptr, 1, 16, -1),
    U(nullptr, "UvoffsetColor", nullptr, 1, 16, -1),
    U(nullptr, "TimeTime", nullptr, 1, 4, -1),

    U("WSCollision", nullptr, "sLandStateTexture", -1, 0, 0),
    U(nullptr, nullptr, "sDRT", -1, 0, 1),

    U("WSDamage", "ModelViewProj", "sOccluderSurface", 1, 64, 0),
    U(nullptr, "centerPosition", "sRim", 2, 12, 1),
    U(nullptr, "radius", nullptr, 2, 4, -1),
    U(nullptr, "dimensions", nullptr, 2, 8, -1),
    U(nullptr, "screenSpaceCentroid", nullptr, 2, 8, -1),
    U(nullptr, "DamageOMG_UVMult", nullptr, 2, 8, -1),
    U(nullptr, "cutOut", nullptr, 2, 4, -1),
    U(nullptr, "blastFade", nullptr, 2, 4, -1),
    U(nullptr, "angle", nullptr, 2, 4, -1),
    U(nullptr, "mode", nullptr, 2, 4, -1),

    U("WSGirder", "ModelViewProj", "sTexture", 1, 64, 0),
    U(nullptr, "centerPosition", "sDamage", 2, 12, 1),
    U(nullptr, "angle", "sDamagedLand", 2, 4, 2),
    U(nullptr, "AdditiveColor", nullptr, 2, 16, -1),
    U(nullptr, "dimensions", nullptr, 2, 8, -1),
    U(nullptr, "uvMultiplier", nullptr, 2, 8, -1),
    U(nullptr, "waterHeight", nullptr, 2, 4, -1),

    U("WSLandscapeBG", "ModelViewProj", "tileColour", 1, 64, 0),
    U(nullptr, "ScreenDims", nullptr, 1, 8, -1),
    U(nullptr, "buildingFades", nullptr, 1, 60, -1),
    U(nullptr, "waterHeight", nullptr, 1, 4, -1),
    U(nullptr, "StandardSoilEnabled", nullptr, 1, 4, -1),

    U("WSLandscape", "ModelViewProj", "tileColour", 1, 64, 0),
    U(nullptr, "ScreenDims", "sDamage", 1, 8, 1),
    U(nullptr, "buildingFades", "sDamagedLand", 1, 60, 2),
    U(nullptr, "waterHeight", "backTileColour", 1, 4, 3),
    U(nullptr, "StandardSoilEnabled", nullptr, 1, 4, -1),

    U("WSLandscapeFG", "ModelViewProj", "tileColour", 1, 64, 0),
    U(nullptr, "ScreenDims", "sDamage", 1, 8, 1),
    U(nullptr, "buildingFades", nullptr, 1, 60, -1),
    U(nullptr, "waterHeight", nullptr, 1, 4, -1),
    U(nullptr, "StandardSoilEnabled", nullptr, 1, 4, -1),

    U("WSWater", "ModelMatrix", "_BumpMap", 1, 64, 0),
    U(nullptr, "ViewProjM", "_Fresnel", 1, 64, 1),
    U(nullptr, "ViewMatrix", "_NormalMap", 1, 64, 2),
    U(nullptr, "_WaveScale4", "_ReflectionTex", 1, 16, 3),
    U(nullptr, "_WaveOffset", nullptr, 1, 16, -1),
    U(nullptr, "_WaterColor", nullptr, 1, 12, -1),
    U(nullptr, "fogColor", nullptr, 1, 12, -1),
    U(nullptr, "fogStart", nullptr, 1, 4, -1),
    U(nullptr, "fogEnd", nullptr, 1, 4, -1),
    U(nullptr, "waterLevel", nullptr, 1, 4, -1),
    U(nullptr, "frontLevel", nullptr, 1, 4, -1),

    U("WSWaterLow", "ModelMatrix", "_BumpMap", 1, 64, 0),
    U(nullptr, "ViewProjM", "_Fresnel", 1, 64, 1),
    U(nullptr, "ViewMatrix", nullptr, 1, 64, -1),
    U(nullptr, "_WaveScale4", nullptr, 1, 16, -1),
    U(nullptr, "_WaveOffset", nullptr, 1, 16, -1),
    U(nullptr, "_WaterColor", nullptr, 1, 12, -1),
    U(nullptr, "fogColor", nullptr, 1, 12, -1),
    U(nullptr, "fogStart", nullptr, 1, 4, -1),
    U(nullptr, "fogEnd", nullptr, 1, 4, -1),
    U(nullptr, "waterLevel", nullptr, 1, 4, -1),
    U(nullptr, "frontLevel", nullptr, 1, 4, -1),

    U("PP_Sepia", "fSepiaColour", "sScreen", 1, 16, 0),
    U(nullptr, "fTintColour", "sVignette", 1, 16, 1),
    U(nullptr, "fEffectMode", nullptr, 1, 16, -1),
    U(nullptr, "fVignetteAlpha", nullptr, 1, 4, -1),

    U("Root|FX|OMG", "xWorldViewProjection", "Texture0", 1, 64, 0),
    U(nullptr, "xWorldView", "Texture1", 1, 64, 1),
    U(nullptr, "xViewI", nullptr, 1, 64, -1),
    U(nullptr, "WorldSpaceDims", nullptr, 1, 16, -1),

    U("RenderFinalPass", nullptr, "sLand", 0, 0, 0),

    // Closes the last real group.
    U("This is a dummy", "keep at bottom", "don't remove", -1, -1, -1),
};
#undef U

// clang-format off
#define A(shader, attribute, index) {shader, attribute, 0, 0, index}
// clang-format on
const std::vector<VertexAttributeRow> kAttributes = {
    A("Root|BG|BG_Trans_Emis_UVt", "INvert.Colour", 1),
    A("Root|BG|BG_Trans_Emis_UVt", "INvert.TexCoord1", 2),
    A("Root|FX|PS_Trans_Emis", "INvert.Normal", 1),
    A("Root|FX|PS_Trans_Emis", "INvert.Binormal", 2),
    A("Root|FX|PS_Trans_Emis", "INvert.Tangent", 3),
    A("Root|FX|PS_Trans_Emis", "INvert.TexCoord1", 4),
    A("Root|FX|PS_Trans_Emis_UVt", "INvert.Normal", 1),
    A("Root|FX|PS_Trans_Emis_UVt", "INvert.Binormal", 2),
    A("Root|FX|PS_Trans_Emis_UVt", "INvert.Tangent", 3),
    A("Root|FX|PS_Trans_Emis_UVt", "INvert.TexCoord1", 4),
    A("Root|FX|PS_Trans_Emis_Vtx_UVt", "INvert.Normal", 1),
    A("Root|FX|PS_Trans_Emis_Vtx_UVt", "INvert.Binormal", 2),
    A("Root|FX|PS_Trans_Emis_Vtx_UVt", "INvert.Tangent", 3),
    A("Root|FX|PS_Trans_Emis_Vtx_UVt", "INvert.Colour", 4),
    A("Root|FX|PS_Trans_Emis_Vtx_UVt", "INvert.TexCoord1", 5),
    A("Root|CoreShaders|Trans_Emis", "INvert.Normal", 1),
    A("Root|CoreShaders|Trans_Emis", "INvert.Binormal", 2),
    A("Root|CoreShaders|Trans_Emis", "INvert.Tangent", 3),
    A("Root|CoreShaders|Trans_Emis", "INvert.TexCoord1", 4),
    A("", "INvert.Position", 0),
    A("", "INvertPosition", 0),
    A("", "INvert.TexCoord1", 1),
    A("", "INverttexCoord", 1),
    A("", "INvert.UV", 1),
};
#undef A

// Compares the text, not the pointers, and takes null and the empty string as equal.
bool SameName(const char* a, const char* b)
{
    return (a == nullptr ? "" : a) == std::string_view(b == nullptr ? "" : b);
}

// The attribute rows with their hashes filled in. The first call must come after this file's own
// statics are set up, because the copy it takes of kAttributes is kept for the rest of the run.
const std::vector<VertexAttributeRow>& InstalledAttributes()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together; later calls only read it.
    static const std::vector<VertexAttributeRow> rows = []
    {
        std::vector<VertexAttributeRow> hashed = kAttributes;
        for (VertexAttributeRow& row : hashed)
        {
            // The rows with an empty shader name get 0 here, which HMetalFindVertexAttribute reads
            // as any shader.
            row.shaderHash = HMetalHashName(row.shaderName);
            row.attributeHash = HMetalHashName(row.attributeName);
        }
        return hashed;
    }();
    return rows;
}
} // namespace

// The one hash used for both the stored rows and the names looked up, so the two sides can be
// compared. The value 0 stands for no name, and the tables lean on it: in a uniform row it means
// the row continues the group above, in an attribute row that the row fits any shader.
uint64_t HMetalHashName(const char* name)
{
    // Tested before hashing because HuxNameHash64 is not asked about null, and so that null and
    // the empty string give the same 0.
    if (name == nullptr || name[0] == '\0')
        return 0;
    return HuxNameHash64(name);
}

// Gives the constant rows with hashes still 0. FindFunctionRow works on the hashed copy that
// Install makes, not on these.
const std::vector<FunctionNameRow>& GetFunctionNameRows()
{
    return kFunctionNames;
}

const std::vector<ShaderUniformRow>& GetShaderUniformRows()
{
    return kUniforms;
}

// Starts from fresh copies of the constant rows, so calling it again gives the same tables. Row
// pointers handed out by FindFunctionRow point into m_functions and should not be kept across
// another call. The name pointers inside the rows are string literals and stay good for the whole
// run.
void HMetalNameTables::Install()
{
    m_functions = kFunctionNames;
    for (FunctionNameRow& row : m_functions)
    {
        // The macros above have already joined the names. The WSWater pair, for example, gives
        // Root.System.WSWaterV.Vert_vs with the library name WSWater_vs, and
        // Root.System.WSWaterF.Frag_fs with WSWater_fs.
        row.engineHash = HMetalHashName(row.engineName);
        row.libraryHash = HMetalHashName(row.libraryName);
    }
    m_uniforms = kUniforms;
    for (ShaderUniformRow& row : m_uniforms)
    {
        // All the hashes must be in place before the grouping below, which tells a group's first
        // row from its followers by shaderHash alone. Follower rows have a null shader name and
        // get 0.
        row.shaderHash = HMetalHashName(row.shaderName);
        row.uniformHash = HMetalHashName(row.uniformName);
        row.textureHash = HMetalHashName(row.textureName);
    }
    // A group starts at a row naming a shader other than the row before; its rows get their
    // offsets, and the group its size and the start of the next group once it is closed. The
    // last group is closed by the end of the table, so no walk can come back to row 0.
    const int32_t count = static_cast<int32_t>(m_uniforms.size());
    // The first row of the group still open; the rows from start up to, but not including, i
    // belong to it.
    int32_t start = 0;
    // Runs one step past the last row, so that the final group is closed by the same code as the
    // others.
    for (int32_t i = 0; i <= count; ++i)
    {
        const bool end = i == count;
        // The order of the tests matters: end is checked first because row count does not exist,
        // and i == 0 before the look at row i - 1. The rows passed over here stay in the open
        // group.
        if (!end && (i == 0 || m_uniforms[i].shaderHash == 0 ||
                     m_uniforms[i].shaderHash == m_uniforms[i - 1].shaderHash))
            continue;
        int32_t size = 0;
        // Each row's offset is the plain sum of the sizes before it, with no padding added, so the
        // order and sizes of the rows decide the layout. Root|UI|UI_Trans_Emiss_Tinted has sizes
        // 64, 16 and 16, which gives offsets 0, 64 and 80. The sum runs on when the buffer index
        // changes within a group: in WSDamage, ModelViewProj takes 64 bytes in buffer 1, and
        // centerPosition, the first row of buffer 2, gets offset 64.
        for (int32_t row = start; row < i; ++row)
        {
            m_uniforms[row].offset = size;
            size += m_uniforms[row].size;
        }
        // A second pass, because the total is known only after the first. In the Tinted group,
        // rows 3 to 5, each row gets groupSize 96 and nextGroup 6. As i is greater than every row
        // of the group, nextGroup always leads forward.
        for (int32_t row = start; row < i; ++row)
        {
            m_uniforms[row].nextGroup = i;
            m_uniforms[row].groupSize = size;
        }
        start = i;
    }
}

// The caller supplies the hash, which must be HMetalHashName of the same name, or nothing is
// found. The scan runs in table order and the first match wins. The pointer stays owned by the
// table.
const FunctionNameRow* HMetalNameTables::FindFunctionRow(const char* name, uint64_t hash) const
{
    for (const FunctionNameRow& row : m_functions)
    {
        // The hash first; the text rules out a collision.
        if (row.engineHash == hash && SameName(row.engineName, name))
            return &row;
    }
    return nullptr;
}

// Starts at row 0 and hops from one group's first row to the next by nextGroup, so follower rows
// are not looked at. That is why a null or empty shader name, whose hash is 0, matches no group.
// Tables that have not been installed have no rows and give -1.
int32_t HMetalNameTables::FindGroup(const char* shaderName) const
{
    const uint64_t hash = HMetalHashName(shaderName);
    const int32_t count = static_cast<int32_t>(m_uniforms.size());
    for (int32_t row = 0; row >= 0 && row < count; row = m_uniforms[row].nextGroup)
    {
        // Matched on the hash alone, without the text check that FindFunctionRow makes.
        if (m_uniforms[row].shaderHash == hash)
            return row;
        // A group that does not lead on would walk in a circle.
        if (m_uniforms[row].nextGroup <= row)
            return -1;
    }
    return -1;
}

// Looks up where a uniform lives within its shader's group. An output pointer may be null when its
// value is not wanted. For Root|UI|UI_Trans_Emiss_Tinted and TintColor the answer is buffer 1,
// offset 80, size 16.
bool HMetalNameTables::FindUniform(const char* shaderName, const char* uniformName, int32_t* bufferIndex,
                                   int32_t* offset, int32_t* size) const
{
    const int32_t first = FindGroup(shaderName);
    if (first < 0)
        return false;
    const uint64_t hash = HMetalHashName(uniformName);
    bool found = false;
    // There is no early return, so a later row with the same uniform overwrites an earlier one. A
    // null or empty uniform name hashes to 0 and matches rows that name only a texture, such as
    // those of WSCollision, so callers should pass a real name.
    for (int32_t row = first; row < m_uniforms[first].nextGroup; ++row)
    {
        if (m_uniforms[row].uniformHash != hash)
            continue;
        if (bufferIndex != nullptr)
            *bufferIndex = m_uniforms[row].bufferIndex;
        if (offset != nullptr)
            *offset = m_uniforms[row].offset;
        if (size != nullptr)
            *size = m_uniforms[row].size;
        found = true;
    }
    return found;
}

// Unlike FindUniform, this stops at the first match. For WSLandscape, sDamagedLand gives 2. A null
// texture name can only meet rows without a texture, and those carry index -1, the same answer as
// not found.
int32_t HMetalNameTables::FindTextureIndex(const char* shaderName, const char* textureName) const
{
    const int32_t first = FindGroup(shaderName);
    if (first < 0)
        return -1;
    const uint64_t hash = HMetalHashName(textureName);
    // Bounded by nextGroup, because texture names such as Emissive1 and sDamage recur in several
    // groups and must not be taken from a neighbour.
    for (int32_t row = first; row < m_uniforms[first].nextGroup; ++row)
    {
        if (m_uniforms[row].textureHash == hash)
            return m_uniforms[row].textureIndex;
    }
    return -1;
}

// The total is stored on every row of the group, so reading the first is enough. WSDamage gives
// 120: 64 bytes for ModelViewProj and 56 for the nine uniforms after it.
int32_t HMetalNameTables::GetGroupSize(const char* shaderName) const
{
    const int32_t first = FindGroup(shaderName);
    return first >= 0 ? m_uniforms[first].groupSize : 0;
}

// Row order decides the answer, since the first fitting row wins: rows for a named shader must
// stay above the rows for any shader. INvert.TexCoord1 gives 4 for Root|FX|PS_Trans_Emis from its
// own row, but 1 for Root|UI|UI_Trans_Emis, which falls through to the general row. With the
// general rows on top, both would give 1.
int32_t HMetalFindVertexAttribute(const char* shaderName, const char* attributeName)
{
    const uint64_t shader = HMetalHashName(shaderName);
    const uint64_t attribute = HMetalHashName(attributeName);
    for (const VertexAttributeRow& row : InstalledAttributes())
    {
        // A null shader name hashes to 0 and so fits only the general rows. A null attribute name
        // fits none, as every row names an attribute.
        if (row.attributeHash == attribute && (row.shaderHash == 0 || row.shaderHash == shader))
            return row.attributeIndex;
    }
    return -1;
}
