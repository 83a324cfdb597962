// Golden rows of the shader programs, program references and the program library.
#include <iterator>

#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace XSTest
{
namespace
{
// States the expected records of the program classes, most of which build on XPsProg. XPsProg
// fills places 0 to 5, so a field added by a direct subclass starts at 6, and a row with empty
// braces adds none. XPsProg is at version 6, where ShaderProgs came in and ShaderProg went out: an
// archive of version 5 still carries the old field, which reading must pass over, while
// ShaderProgs keeps its initial value. Prog is kRuntime in XPsProgReference but kSingle in
// XShaderProgLibraryReference, so the two rows are not interchangeable.
const GoldenClass kPrograms[] = {
    {"XPSShaderSource",
     "XContainer",
     "75790ECB-EA8C-CF30-9689-674E6D236A26",
     0,
     {{"Program", "String", 0, kSingle}, {"Language", "Enum PsProgLanguage", 1, kSingle}}},
    {"XPsProg",
     "XContainer",
     "85745ECB-EA8C-4F30-9689-874E9D239A22",
     6,
     {{"ShaderProg", "String", 0, kObsolete, "Obsolete 6"},
      {"ShaderProgs", "array of Container XPSShaderSource", 1, kArray, "Schema 6"},
      {"ApiHandle", "Uint32", 2, kRuntime, "Schema 4"},
      {"Compiled", "Boolean", 3, kRuntime},
      {"SrcFileName", "String", 4, kSingle, "Schema 2"},
      {"InfoFlags", "Uint32", 5, kSingle, "Schema 5"}}},
    {"XPsVertProg", "XPsProg", "BEE7F452-0358-4086-9074-D3946024DDD9", 0, {}},
    {"XPsSkinnedVertProg",
     "XPsProg",
     "97038477-EEC7-41D9-97B4-BD92E9A0B2C5",
     0,
     {{"BoneCount", "Uint16", 6, kSingle}}},
    {"XPsFragProg", "XPsProg", "2A1490B4-5690-4D60-BF8C-50615B55B8BE", 0, {}},
    {"XPsExportProg", "XPsProg", "2A1490B4-5690-4D60-CF8C-30615B75B8BE", 0, {}},
    {"XPsGeoProg", "XPsProg", "5A1890B4-5690-DD60-CF8C-30615B75B8BE", 0, {}},
    {"XPsPreCompiledProg",
     "XPsProg",
     "30E8FE80-17AD-479F-A237-31857EC8A644",
     0,
     {{"Data", "array of Uint8", 6, kArray}}},
    {"XPsPreCompiledVertProg", "XPsPreCompiledProg", "FE57CDAE-1B37-4B46-959C-62DB9CDC457E", 0, {}},
    {"XPsPreCompiledSkinnedVertProg", "XPsPreCompiledProg", "466A5107-477F-423E-8779-DAE865C601F2", 0, {}},
    {"XPsPreCompiledFragProg", "XPsPreCompiledProg", "EB7DEE59-8AA6-49B0-BD5A-C21DB2D64381", 0, {}},
    {"XPsPreCompiledExportProg", "XPsPreCompiledProg", "EB7DEE59-8AA6-69B0-FD5A-C21DB2D64381", 0, {}},
    {"XPsPreCompiledGeoProg", "XPsPreCompiledProg", "AB5DCE59-8AA6-79B0-BD5A-C21DB2D64381", 0, {}},
    {"XPsProgReference",
     "XPsProg",
     "AD6C5F10-C42B-4DAF-8892-B30A848F8D23",
     2,
     {{"Name", "String", 6, kSingle},
      {"Prog", "Container XPsProg", 7, kRuntime},
      {"Type", "Enum PsProgTypeEnum", 8, kSingle, "Schema 2"}}},
    {"XShaderProgLibraryReference",
     "XPsProg",
     "CD366D77-C4FA-4FFA-9767-AE925F638BB8",
     0,
     {{"Name", "String", 6, kSingle}, {"Prog", "Container XPsProg", 7, kSingle}}},
    {"XShaderProgLibraryFolder",
     "XContainer",
     "B1736CD9-B215-4FA9-94ED-D3CE9CE05063",
     0,
     {{"ProgLibrary", "array of Container XShaderProgLibraryReference", 0, kArray}}},
};

// Nothing uses this object by name; constructing it is what hands the rows over. The unnamed
// namespace keeps the name private to the file, which lets the other row files define an s_rows of
// their own.
const XSGoldenRows s_rows(kPrograms, std::size(kPrograms));
} // namespace
} // namespace XSTest
