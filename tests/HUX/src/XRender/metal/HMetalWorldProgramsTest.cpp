// The world's programs as the world code asks for them: each program name it gives a shader
// prototype leads through the function-name table to a function the device finds, and every
// uniform and texture it binds by name resolves in that shader's group of the uniform table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetalDeviceTestKit.h"
#include "XRender/metal/HMetalFunction.h"
#include "XRender/metal/HMetalShaderTables.h"

using namespace MetalDeviceTest;

namespace
{
struct WorldProgram
{
    const char* engine; // the prototype's program names without "V.Vert" / "F.Frag"
    const char* library;
    const char* group;
    std::vector<const char*> uniforms;
    std::vector<const char*> textures;
};

const std::vector<WorldProgram> kWorldPrograms = {
    {"Root.System.WSCollision", "WSCollision", "WSCollision", {}, {"sLandStateTexture", "sDRT"}},
    {"Root.System.WSDamage",
     "WSDamage",
     "WSDamage",
     {"ModelViewProj", "centerPosition", "radius", "dimensions", "cutOut", "angle", "mode"},
     {"sRim", "sOccluderSurface"}},
    {"Root.System.WSGirder",
     "WSGirder",
     "WSGirder",
     {"ModelViewProj", "centerPosition", "angle", "AdditiveColor", "dimensions", "waterHeight"},
     {"sTexture", "sDamage", "sDamagedLand"}},
    {"Root.System.WSLandscapeBG",
     "WSLandscapeBG",
     "WSLandscapeBG",
     {"ModelViewProj", "buildingFades", "waterHeight"},
     {"tileColour"}},
    {"Root.System.WSLandscape",
     "WSLandscape",
     "WSLandscape",
     {"ModelViewProj", "buildingFades", "waterHeight"},
     {"tileColour", "backTileColour", "sDamage", "sDamagedLand"}},
    {"Root.System.WSLandscapeFG",
     "WSLandscapeFG",
     "WSLandscapeFG",
     {"ModelViewProj", "buildingFades", "waterHeight"},
     {"tileColour", "sDamage"}},
    {"Root.System.WSWater",
     "WSWater",
     "WSWater",
     {"ModelMatrix", "ViewProjM", "_WaveScale4", "_WaterColor", "waterLevel", "frontLevel"},
     {"_BumpMap", "_ReflectionTex"}},
    {"Root.System.WSWaterLow",
     "WSWaterLow",
     "WSWaterLow",
     {"ModelMatrix", "ViewProjM", "_WaveScale4", "_WaterColor", "waterLevel", "frontLevel"},
     {"_BumpMap"}},
};

class WorldPrograms : public RecordingDeviceTest
{
};
} // namespace

TEST_F(WorldPrograms, EachProgramIsFoundUnderItsFunctionsWithEveryBoundInput)
{
    const HMetalNameTables& tables = *device->GetNameTables();
    for (const WorldProgram& program : kWorldPrograms)
    {
        SCOPED_TRACE(program.engine);
        const struct
        {
            const char* stage;
            const char* suffix;
        } stages[] = {{"V.Vert", "_vs"}, {"F.Frag", "_fs"}};
        for (const auto& stage : stages)
        {
            // The shape's draw asks the device for the program name with the stage's suffix.
            const std::string asked = std::string(program.engine) + stage.stage + stage.suffix;
            const FunctionNameRow* row = tables.FindFunctionRow(asked.c_str(), HMetalHashName(asked.c_str()));
            ASSERT_NE(row, nullptr) << asked;
            EXPECT_EQ(std::string(row->libraryName), std::string(program.library) + stage.suffix);
            HMetalFunction* function = device->GetFunction(asked.c_str());
            ASSERT_NE(function, nullptr) << asked;
            EXPECT_EQ(function, device->GetFunction(row->libraryName));
        }
        ASSERT_GE(tables.FindGroup(program.group), 0);
        for (const char* uniform : program.uniforms)
        {
            int32_t buffer = -1, offset = -1, size = 0;
            EXPECT_TRUE(tables.FindUniform(program.group, uniform, &buffer, &offset, &size)) << uniform;
            EXPECT_GT(size, 0) << uniform;
        }
        for (const char* texture : program.textures)
            EXPECT_GE(tables.FindTextureIndex(program.group, texture), 0) << texture;
    }
}
