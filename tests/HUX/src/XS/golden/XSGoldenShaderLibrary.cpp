// Golden rows of the shader library.
#include <iterator>

#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace XSTest
{
namespace
{
// States the expected records of the shader library's nodes. XShaderLibraryNode adds no fields, so
// each class derived from it starts again at place 0. Only XShaderLibraryFolder has older
// versions: stored as 0 or 1, its Version field must keep the initial value, while Name and Nodes
// are expected as they were stored.
const GoldenClass kShaderLibrary[] = {
    {"XShaderLibraryNode", "XContainer", "CF540081-295D-4FF1-B341-20E994C36EA3", 0, {}},
    {"XShaderLibraryShader",
     "XShaderLibraryNode",
     "153777C5-A4D4-4CC0-89A0-5C4E9E4E5074",
     0,
     {{"ShaderInstance", "Container XSlShaderInstance", 0, kSingle}}},
    {"XShaderLibraryRedirect",
     "XShaderLibraryNode",
     "FD8932C6-8BA9-4D85-AA6C-F39AD6F5F0CA",
     0,
     {{"Name", "String", 0, kSingle}, {"RedirectToSlShader", "Container XSlShaderInstance", 1, kSingle}}},
    {"XPsShaderLibraryShader",
     "XShaderLibraryNode",
     "C826BE18-EB9F-45FD-9E5A-BF5FBBA70615",
     0,
     {{"ShaderInstance", "Container XPsShaderInstance", 0, kSingle}}},
    {"XPsShaderLibraryRedirect",
     "XShaderLibraryNode",
     "45E125F4-A3AD-46A2-A034-735159B24458",
     0,
     {{"Name", "String", 0, kSingle}, {"RedirectToPsShader", "Container XPsShaderInstance", 1, kSingle}}},
    {"XShaderLibraryFolder",
     "XShaderLibraryNode",
     "AFBEA398-407D-415F-B156-BB5C4EC870D5",
     2,
     {{"Name", "String", 0, kSingle},
      {"Nodes", "array of Container XShaderLibraryNode", 1, kArray},
      {"Version", "Float32", 2, kSingle, "Schema 2"}}},
};

// Through this object the folder's two older versions count towards the 128 that the version test
// demands.
const XSGoldenRows s_rows(kShaderLibrary, std::size(kShaderLibrary));
} // namespace
} // namespace XSTest
