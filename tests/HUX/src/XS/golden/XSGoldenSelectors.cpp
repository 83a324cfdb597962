// Golden rows of the switches, selectors and structural nodes.
#include <iterator>

#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace XSTest
{
namespace
{
// States the expected records of switches, selectors, display lists and references. No field here
// names a Schema or Obsolete version and each class is at version 0, so the version test passes
// over these rows. A row's places start where its bases end: XDetail holds 0 and 1, so
// XDetailSwitch begins at 2. If a class gains a field in a later version, both its version number
// and the field's Schema text have to be set, since the test picks rows by the text and counts
// versions by the number.
const GoldenClass kSelectors[] = {
    {"XSwitch",
     "XCore",
     "6D0B4510-61B3-44F0-A283-C117E3B45ABF",
     0,
     {{"ChildMask", "Bitfield64", 0, kSingle}}},
    {"XChildSelector",
     "XCore",
     "8E446EEA-06D9-4573-ABD0-99632618C817",
     0,
     {{"SelectedChild", "Uint32", 0, kSingle}}},
    {"XTraversalMask", "XCore", "205CEF8F-1718-4CCF-9394-132C0353AF8E", 0, {{"Mask", "Uint32", 0, kSingle}}},
    {"XDetail",
     "XCore",
     "1FCCBA77-C894-4FAC-A5A3-A3F99D2E91C9",
     0,
     {{"Detail", "Float32", 0, kSingle}, {"DetailMode", "Enum DetailMode", 1, kSingle}}},
    {"XDetailSwitch",
     "XDetail",
     "F5E7812F-0355-4BED-ABBE-84644A893305",
     0,
     {{"Center", "Coord3f", 2, kSingle}, {"Range", "array of Float32", 3, kArray}}},
    {"XDisplayList",
     "XContainer",
     "79CFC642-E57F-469B-8C47-8A7EA890A8EE",
     0,
     {{"Children", "array of Pointer", 0, kArray}}},
    {"XUnfilteredDisplayList",
     "XContainer",
     "1AAE6D7E-3C5D-48CA-90A6-843CBE376957",
     0,
     {{"DisplayListStream", "array of Uint32", 0, kArray}}},
    {"XBinSelector",
     "XGroup",
     "D6A2E9C4-C341-496C-80B7-BE5DD0F3739B",
     0,
     {{"OpaqueBin", "Uint8", 7, kSingle}, {"TransparentBin", "Uint8", 8, kSingle}}},
    {"XBinModifier",
     "XGroup",
     "E23BC99B-DF77-4542-9F75-BE560952B306",
     0,
     {{"OpaqueModifier", "Int8", 7, kSingle}, {"TransparentModifier", "Int8", 8, kSingle}}},
    {"XPlatformSelector",
     "XInteriorNode",
     "CB936D86-7C8B-4C6B-9183-BE29146C0A37",
     0,
     {{"Platform", "Enum PlatformEnum", 5, kSingle}}},
    {"XContainerSelector",
     "XContainer",
     "D57E1573-5A42-4FA8-ADA1-2766A590834C",
     0,
     {{"CurrentChoice", "Uint32", 0, kSingle}, {"Choices", "array of Container", 1, kArray}}},
    {"XProxy", "XNode", "3F53286E-6847-46D1-A9D3-5BE9E91D3A15", 0, {}},
    {"XExternalReference",
     "XContainer",
     "C3F194F2-F890-4ED9-AC21-3FCB02FA051D",
     0,
     {{"ResourceName", "String", 0, kSingle}, {"ResolvedTarget", "Container XContainer", 1, kSingle}}},
};

// These rows add nothing to the number of versions checked, so the floor of 128 in the version
// test would not reveal their loss.
const XSGoldenRows s_rows(kSelectors, std::size(kSelectors));
} // namespace
} // namespace XSTest
