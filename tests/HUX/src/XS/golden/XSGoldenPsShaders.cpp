// Golden rows of the programmable shader prototypes, instances and texture references.
#include <iterator>

#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace XSTest
{
namespace
{
// States the expected records of the programmable shader classes, with the version at which fields
// came or went. Obsolete fields keep their rows, because the version test pairs row entries with
// the class's own fields by index: without the two handles of XPsProxyTexture, SamplingSettings
// would be compared with the wrong field. Places do not follow versions: in XPsShaderInstance,
// Version ("Schema 2") stands after TextureSet ("Schema 5"). A kRuntime field such as
// ConstantBufferCount is skipped in that comparison whatever its Schema says.
const GoldenClass kPsShaders[] = {
    {"XPsTextureReference",
     "XContainer",
     "57A07B26-AC26-407E-90BB-67A110381281",
     2,
     {{"PsParameterName", "String", 0, kSingle},
      {"TextureMap", "Container XTextureMap", 1, kSingle},
      {"DataModified", "Boolean", 2, kSingle, "Schema 2"}}},
    {"XPsProxyTexture",
     "XPsTextureReference",
     "1153A6AE-C101-4EFE-AB68-B6C56FAE25DD",
     4,
     {{"RenderCanvasBufferName", "String", 3, kSingle},
      {"ApiHandle", "Uint32", 4, kObsolete, "Obsolete 2"},
      {"uApiHandle", "Uint32", 5, kObsoleteRuntime, "Obsolete 3"},
      {"SamplingSettings", "Container XTextureStage", 6, kSingle, "Schema 4"}}},
    {"XPsTextureReferenceSet",
     "XContainer",
     "2A2BC321-1931-43F5-66D6-3EDF8F0EB9F3",
     0,
     {{"Textures", "array of Container XPsTextureReference", 0, kArray}}},
    {"XPsShaderPrototype",
     "XContainer",
     "252BC321-1931-44F5-88D6-3EDF8F0EB9F3",
     5,
     {{"Programs", "array of Container XPsProg", 0, kArray},
      {"Type", "Enum PsShaderPrototypeTypeEnum", 1, kSingle, "Schema 2"},
      {"ConstantBufferCount", "Uint8", 2, kRuntime, "Schema 3"},
      {"AllowConstantBuffers", "Boolean", 3, kSingle, "Schema 4"},
      {"ApiHandle", "Uint32", 4, kRuntime, "Schema 5"}}},
    {"XPsShaderInstance",
     "XShader",
     "450DA371-4C36-4C3A-B82A-5C42FA953390",
     5,
     {{"ShaderAttributes", "array of Container XAttribute", 3, kArray},
      {"Prototype", "Container XPsShaderPrototype", 4, kSingle},
      {"Textures", "array of Container XPsTextureReference", 5, kArray},
      {"TextureSet", "Container XPsTextureReferenceSet", 6, kSingle, "Schema 5"},
      {"Uniforms", "array of Container XUniformInstance", 7, kArray},
      {"ConstantBuffers", "array of Container XConstantBuffer", 8, kArray, "Schema 3"},
      {"LibraryName", "String", 9, kSingle},
      {"Version", "Float32", 10, kSingle, "Schema 2"}}},
};

// C++ does not fix the order in which different files initialise their statics, so no reader may
// count on these rows coming before or after those of another file.
const XSGoldenRows s_rows(kPsShaders, std::size(kPsShaders));
} // namespace
} // namespace XSTest
