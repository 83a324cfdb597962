// Golden rows of the index sets.
#include <iterator>

#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace XSTest
{
namespace
{
// States the expected records of the index classes, each row giving only what its class adds to
// its base. Places run on through the bases: XIndexArray takes 0, so the classes derived from it
// start at 1.
const GoldenClass kIndexSets[] = {
    {"XIndexArray",
     "XContainer",
     "4F350A17-ED9F-4048-A5A2-7D1B9DBC594A",
     0,
     {{"IndexAPIHandle", "Uint32", 0, kRuntime}}},
    {"XIndexSet",
     "XIndexArray",
     "3980830B-1963-43FA-B753-116C5DA74C16",
     0,
     {{"Index", "array of Uint16", 1, kBulk}}},
    {"XIndexSet8",
     "XIndexArray",
     "2AFBF81A-E13E-4920-8FA6-B813E68835A3",
     0,
     {{"Index", "array of Uint8", 1, kBulk}}},
    {"XMultiIndexSet",
     "XIndexArray",
     "5834DADC-96BB-427B-96A4-60B1E8B3F253",
     0,
     {{"PositionIndices", "Container XIndexArray", 1, kSingle},
      {"NormalIndices", "Container XIndexArray", 2, kSingle},
      {"ColorIndices", "Container XIndexArray", 3, kSingle},
      {"TexCoordIndices", "Container XIndexArray", 4, kSingle}}},
};

// The length comes from the array itself, so a new row needs no count changed here.
const XSGoldenRows s_rows(kIndexSets, std::size(kIndexSets));
} // namespace
} // namespace XSTest
