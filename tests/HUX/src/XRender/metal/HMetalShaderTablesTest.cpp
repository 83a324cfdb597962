/*
 * Checks the name tables that connect engine shader names with library functions, uniform offsets,
 * texture slots and vertex attributes. The first tests work on the hash and on tables installed
 * locally, without a device. The later ones use a recording device and cover function look-up,
 * caching, name length and the state after Shutdown. Expected values are written out by hand, so
 * an edit to a table row that moves later offsets shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetalDeviceTestKit.h"
#include "XRender/metal/HMetalFunction.h"
#include "XRender/metal/HMetalShaderTables.h"
#include "metal/MTLLibrary.h"

using MetalDeviceTest::RecordingDeviceTest;

namespace
{
// For "a" the steps are 5381 * 33 = 177573, or 0x2b5a5, and exclusive or with 0x61 gives 0x2b5c4.
// Null and empty names give 0 rather than the start value.
struct HashCase
{
    const char* name;
    uint64_t hash;
};

// Worked out by hand from h = h * 33 ^ byte, 64-bit, from 5381.
const HashCase kHashes[] = {
    {nullptr, 0},
    {"", 0},
    {"a", 0x2b5c4},
    {"A", 0x2b5e4},
    {"Root", 0x17c8986c3},
    {"WSWater", 0xd0aa9edcdc54},
    // Past 32 bits: the whole 64-bit value, not its low half.
    {"Root|UI|UI_Trans_Emis", 0xbc79db9fc25ae18bull},
    {"Root.System.WSWaterV.Vert_vs", 0xcb0cf46e26375c40ull},
    // Bytes above 127 count as unsigned.
    {"\xc3\xa9t\xc3\xa9", 0x3103c32e11ull},
};

struct OffsetCase
{
    const char* shader;
    const char* uniform;
    int32_t buffer;
    int32_t offset;
};

// Offsets are in bytes and packed: _WaterColor at 224 is followed by fogColor at 236, with no
// padding up to 16.
const OffsetCase kOffsets[] = {
    {"WSWater", "ModelMatrix", 1, 0},
    {"WSWater", "ViewProjM", 1, 64},
    {"WSWater", "ViewMatrix", 1, 128},
    {"WSWater", "_WaveScale4", 1, 192},
    {"WSWater", "_WaveOffset", 1, 208},
    {"WSWater", "_WaterColor", 1, 224},
    {"WSWater", "fogColor", 1, 236},
    {"WSWater", "fogStart", 1, 248},
    {"WSWater", "fogEnd", 1, 252},
    {"WSWater", "waterLevel", 1, 256},
    {"WSWater", "frontLevel", 1, 260},
    {"WSLandscape", "ModelViewProj", 1, 0},
    {"WSLandscape", "ScreenDims", 1, 64},
    {"WSLandscape", "buildingFades", 1, 72},
    {"WSLandscape", "waterHeight", 1, 132},
    {"WSLandscape", "StandardSoilEnabled", 1, 136},
    // Offsets run over every row of a group, whatever buffer it names.
    {"WSDamage", "centerPosition", 2, 64},
    {"WSDamage", "mode", 2, 116},
    {"Root|FX|PS_Trans_Emis_UVt", "TimeTime", 1, 128},
    {"Root|UI|UI_Trans_Emis_Qyv", "BuildingfadeColor", 1, 240},
};
} // namespace

TEST(HMetalNameHash, IsDjb2WithExclusiveOrIn64Bits)
{
    for (const HashCase& c : kHashes)
    {
        EXPECT_EQ(HMetalHashName(c.name), c.hash) << (c.name != nullptr ? c.name : "(null)");
        // The device's own entry point must agree with the free function, including for null.
        EXPECT_EQ(HMetalDevice::HashName(c.name), c.hash);
    }
}

TEST(HMetalShaderTables, HaveTheirRowCounts)
{
    EXPECT_EQ(GetFunctionNameRows().size(), 52u);
    EXPECT_EQ(GetShaderUniformRows().size(), 104u);
    HMetalNameTables tables;
    // Install has to run before the rows are read or searched.
    tables.Install();
    const ShaderUniformRow& last = tables.GetUniformRows().back();
    EXPECT_STREQ(last.shaderName, "This is a dummy");
    EXPECT_EQ(last.nextGroup, 104) << "the last group ends with the table";
}

TEST(HMetalShaderTables, OffsetsRunThroughEachGroup)
{
    HMetalNameTables tables;
    tables.Install();
    for (const OffsetCase& c : kOffsets)
    {
        // -7 is neither a real offset nor the usual -1, so a value that was not written stands
        // out.
        int32_t buffer = -7, offset = -7;
        EXPECT_TRUE(tables.FindUniform(c.shader, c.uniform, &buffer, &offset))
            << c.shader << " " << c.uniform;
        EXPECT_EQ(buffer, c.buffer) << c.shader << " " << c.uniform;
        EXPECT_EQ(offset, c.offset) << c.shader << " " << c.uniform;
    }
    // The size is the end of the last uniform: frontLevel starts at 260 and takes 4 bytes, which
    // makes 264.
    EXPECT_EQ(tables.GetGroupSize("WSWater"), 264);
    EXPECT_EQ(tables.GetGroupSize("WSLandscape"), 140);
    // A group whose rows hold no uniforms has size 0.
    EXPECT_EQ(tables.GetGroupSize("WSCollision"), 0);
    EXPECT_EQ(tables.GetGroupSize("Root|UI|UI_Trans_Emis"), 64);
}

TEST(HMetalShaderTables, AnAbsentShaderOrNameIsNotFound)
{
    HMetalNameTables tables;
    tables.Install();
    int32_t buffer = -7, offset = -7;
    // A shader no group names ends the walk at the table's end rather than going round.
    EXPECT_FALSE(tables.FindUniform("NoSuchShader", "ModelMatrix", &buffer, &offset));
    // A failed search must leave both outputs as the caller set them.
    EXPECT_EQ(buffer, -7);
    EXPECT_EQ(offset, -7);
    EXPECT_FALSE(tables.FindUniform("WSWater", "NoSuchUniform", &buffer, &offset));
    EXPECT_EQ(tables.FindTextureIndex("NoSuchShader", "_BumpMap"), -1);
    // A texture of another group.
    EXPECT_EQ(tables.FindTextureIndex("WSWaterLow", "_ReflectionTex"), -1);
    EXPECT_EQ(tables.FindTextureIndex("WSWater", "_ReflectionTex"), 3);
    EXPECT_EQ(tables.FindTextureIndex("WSLandscape", "backTileColour"), 3);
    // The texture name exists in the table, but only the rows of the requested group may answer.
    EXPECT_EQ(tables.FindTextureIndex("WSLandscapeFG", "backTileColour"), -1);
    EXPECT_EQ(tables.FindTextureIndex("RenderFinalPass", "sLand"), 0);
}

// The index depends on the shader: INvert.TexCoord1 is 1, 2, 4 or 5 here. An attribute the shader
// lacks gives -1, and so does INvert.normal, because the comparison respects case.
TEST(HMetalShaderTables, VertexAttributesTakeTheFirstRowForTheShaderOrAny)
{
    struct Case
    {
        const char* shader;
        const char* attribute;
        int32_t index;
    } const cases[] = {
        {"Root|FX|PS_Trans_Emis", "INvert.TexCoord1", 4},
        {"Root|BG|BG_Trans_Emis_UVt", "INvert.TexCoord1", 2},
        {"Root|UI|UI_Trans_Emis", "INvert.TexCoord1", 1},
        {"Root|FX|PS_Trans_Emis_Vtx_UVt", "INvert.Colour", 4},
        {"Root|FX|PS_Trans_Emis_Vtx_UVt", "INvert.TexCoord1", 5},
        {"WSLandscape", "INvertPosition", 0},
        {"WSLandscape", "INverttexCoord", 1},
        {"Root|UI|UI_Trans_Emis", "INvert.Normal", -1},
        {"Root|FX|PS_Trans_Emis", "INvert.normal", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HMetalFindVertexAttribute(c.shader, c.attribute), c.index)
            << c.shader << " " << c.attribute;
    // With false as the first argument the look-up answers -1 even for a pair that exists.
    EXPECT_EQ(HMetalDevice::GetInstance()->GetVertexAttributeIndex(false, "WSLandscape", "INvertPosition"),
              -1);
    EXPECT_EQ(HMetalDevice::GetInstance()->GetVertexAttributeIndex(true, "WSLandscape", "INvertPosition"), 0);
}

using HMetalDeviceFunctions = RecordingDeviceTest;

// Several engine names may lead to the same library function, so the wrapper is compared by
// address: both names must return the same object.
TEST_F(HMetalDeviceFunctions, EveryTableRowNamesALibraryFunction)
{
    for (const FunctionNameRow& row : GetFunctionNameRows())
    {
        HMetalFunction* function = device->GetFunction(row.engineName);
        ASSERT_NE(function, nullptr) << row.engineName;
        EXPECT_EQ(function->GetMTLFunction()->name(), row.libraryName);
        EXPECT_EQ(device->GetFunction(row.engineName), function) << "the cached wrapper again";
        EXPECT_EQ(device->GetFunction(row.libraryName), function) << "the library name finds it too";
    }
}

TEST_F(HMetalDeviceFunctions, EveryFunctionIsLoadedAtStartAndAMissingOneIsNotKept)
{
    // 46 functions for the 52 rows.
    uint32_t functions = 0;
    // The device list also holds other kinds of resources, so only the functions are counted.
    for (uint32_t i = 0; i < device->GetListCount(false); ++i)
        functions += device->GetListEntry(false, i)->GetKind() == kHMetalRes_Function ? 1 : 0;
    EXPECT_EQ(functions, 46u);
    const uint32_t listed = device->GetListCount(false);
    EXPECT_EQ(device->GetFunction("NoSuchFunction_vs"), nullptr);
    // A failed look-up must not leave an entry behind in the list.
    EXPECT_EQ(device->GetListCount(false), listed);
    EXPECT_NE(device->GetFunction("XPrim_PolyShaderV"), nullptr) << "a library name outside the table";
}

TEST_F(HMetalDeviceFunctions, ALongerNameIsRefusedNotCut)
{
    // 64 characters are one too many for a label; dropping the first leaves 63, the longest that
    // is accepted.
    const std::string name(64, 'F');
    EXPECT_EQ(device->GetFunction(name.c_str()), nullptr);
    PipelineKey key;
    EXPECT_FALSE(key.SetLabel(name.c_str()));
    // A refused label leaves the key's label empty instead of storing a shortened name.
    EXPECT_STREQ(key.label, "");
    EXPECT_TRUE(key.SetLabel(name.substr(1).c_str()));
    EXPECT_EQ(std::string(key.label), name.substr(1));
}

// Asks the same question before and after Shutdown, so the second result can only differ because
// the device has been shut down.
TEST_F(HMetalDeviceFunctions, TheTablesAnswerOnlyOnceInitialised)
{
    int32_t buffer = -7, offset = -7;
    device->FindUniform("WSWater", "fogColor", &buffer, &offset);
    EXPECT_EQ(offset, 236);
    EXPECT_EQ(device->GetUniformLayoutSize("WSWater"), 264);
    device->Shutdown();
    // Needed because offset still holds 236 from the first look-up, which would hide whether the
    // second one wrote anything.
    buffer = offset = -7;
    device->FindUniform("WSWater", "fogColor", &buffer, &offset);
    EXPECT_EQ(offset, -7);
    EXPECT_EQ(device->FindTextureIndex("WSWater", "_BumpMap"), -1);
    EXPECT_EQ(device->GetFunction("Root.System.WSWaterV.Vert_vs"), nullptr);
}
