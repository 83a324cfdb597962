// Golden rows of the environment shaders.
#include <iterator>

#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace XSTest
{
namespace
{
// The three shaders number their own fields from 3, after those inherited from XShader, while
// XCubeTextureMap starts at 13 under XTextureStage. XFog is the one row here that names its kind:
// it is a render-state attribute, and without the last value it would be expected to be a plain
// container. The order of the fields matters, since the check compares them by position: moving
// Attributes in XWaterShader from its place as sixth would fail even with index 8 unchanged.
const GoldenClass kEnvironment[] = {
    {"XWaterShader",
     "XShader",
     "F240411A-6486-4470-B678-4A288B1AE657",
     0,
     {{"SurfaceTexture", "Container XTextureMap", 3, kSingle},
      {"RefractionTexture", "Container XTextureMap", 4, kSingle},
      {"ReflectionTexture", "Container XTextureMap", 5, kSingle},
      {"OffsetTexture", "Container XTextureMap", 6, kSingle},
      {"SpecularTexture", "Container XTextureMap", 7, kSingle},
      {"Attributes", "array of Container XAttribute", 8, kArray},
      {"WaveOffset", "Float32", 9, kSingle},
      {"Rotation1", "Float32", 10, kSingle},
      {"Rotation2", "Float32", 11, kSingle},
      {"SurfaceOffsetU", "Float32", 12, kSingle},
      {"SurfaceOffsetV", "Float32", 13, kSingle}}},
    {"XCloudShader",
     "XShader",
     "A89E43AF-A379-4774-AA6E-8259757E3FB7",
     0,
     {{"CloudTexture", "Container XTextureMap", 3, kSingle},
      {"BaseTexture", "Container XTextureMap", 4, kSingle},
      {"Attributes", "array of Container XAttribute", 5, kArray},
      {"BaseOffsetU", "Float32", 6, kSingle},
      {"BaseOffsetV", "Float32", 7, kSingle},
      {"CloudOffsetU", "Float32", 8, kSingle},
      {"CloudOffsetV", "Float32", 9, kSingle},
      {"ScaleFactor", "Float32", 10, kSingle}}},
    {"XEnvironmentMapShader",
     "XShader",
     "A8D20124-65FB-4EC2-AFCC-2C96BED783BD",
     0,
     {{"BaseTexture", "Container XTextureMap", 3, kSingle},
      {"ReflectionTexture", "Container XTextureMap", 4, kSingle},
      {"Attributes", "array of Container XAttribute", 5, kArray},
      {"BlendType", "Enum OglBlend", 6, kSingle}}},
    {"XFog",
     "XAttribute",
     "279DB758-4C1A-4601-9FC7-C0F9A44B7B0F",
     0,
     {{"Enable", "Boolean", 0, kSingle},
      {"Mode", "Enum FogMode", 1, kSingle},
      {"Color", "Color4f", 2, kSingle},
      {"Start", "Float32", 3, kSingle},
      {"End", "Float32", 4, kSingle},
      {"Density", "Float32", 5, kSingle}},
     kKindAttribute},
    {"XCubeTextureMap",
     "XTextureStage",
     "DAB2F571-6D05-4186-BA9E-D74561D7CD7F",
     0,
     {{"Blend", "Enum OglBlend", 13, kSingle},
      {"Right", "Container XImage", 14, kSingle},
      {"Left", "Container XImage", 15, kSingle},
      {"Top", "Container XImage", 16, kSingle},
      {"Bottom", "Container XImage", 17, kSingle},
      {"Front", "Container XImage", 18, kSingle},
      {"Back", "Container XImage", 19, kSingle}}},
    {"XTextureSpherical", "XTextureGen", "AD4E1856-BE25-496A-B937-EAEEFBC5B60D", 0, {}},
};

// Runs before the tests start and adds six rows to the shared table. Nothing else refers to these
// rows, so the listing depends on this source file being linked into the test program.
const XSGoldenRows s_rows(kEnvironment, std::size(kEnvironment));
} // namespace
} // namespace XSTest
