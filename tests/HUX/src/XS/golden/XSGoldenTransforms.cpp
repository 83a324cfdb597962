// Golden rows of the transforms and matrix entries.
#include <iterator>

#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace XSTest
{
namespace
{
// States the expected records of the transform and matrix entry classes. Places build up along the
// chain of bases: XMatrix takes 0 and 1, XTransform 2 to 5, XPivotTransform 6 and 7,
// XFullPivotTransform 8 and 9. XJointTransform also starts at 6, since it branches off at
// XTransform. A field added to a class therefore shifts the places in the rows derived from it.
const GoldenClass kTransforms[] = {
    {"XMatrix",
     "XCore",
     "51672D19-B40A-4E08-B836-72A4CC51A649",
     0,
     {{"Matrix", "Matrix43f", 0, kSingle}, {"Flags", "Uint32", 1, kSingle}}},
    {"XQuatTransform", "XMatrix", "9CCAF022-4453-4B46-BA87-B5D6312941D8", 0, {{"Quat", "Quat", 2, kSingle}}},
    {"XTransform",
     "XMatrix",
     "6FBF0008-51C8-4407-9BA0-00864B1A0A8E",
     0,
     {{"Translate", "Vector3f", 2, kSingle},
      {"Rotate", "Vector3f", 3, kSingle},
      {"Scale", "Vector3f", 4, kSingle},
      {"RotateOrder", "Enum RotateOrder", 5, kSingle}}},
    {"XPivotTransform",
     "XTransform",
     "2E8C61CC-E742-4CFF-A89D-DD043C76437C",
     0,
     {{"RotatePivot", "Coord3f", 6, kSingle}, {"ScalePivot", "Coord3f", 7, kSingle}}},
    {"XFullPivotTransform",
     "XPivotTransform",
     "3E8C60AC-F742-4CFF-A89D-DD143C76477C",
     0,
     {{"RotatePivotTrans", "Coord3f", 8, kSingle}, {"ScalePivotTrans", "Coord3f", 9, kSingle}}},
    {"XJointTransform",
     "XTransform",
     "2752EA87-BAD4-48EC-AF92-86470A92B186",
     0,
     {{"RotateAxis", "Vector3f", 6, kSingle}, {"JointOrientation", "Vector3f", 7, kSingle}}},
    {"XViewPlaneAlignTransform", "XTransform", "87D5E0B2-BB99-47FE-AE60-30CF894CCD79", 0, {}},
    {"XMatrixEntry",
     "XContainer",
     "CDE7DFF9-2195-4355-AD0D-01CD046938B9",
     1,
     {{"FrustumIntersectionMask", "Uint16", 0, kObsolete, "Obsolete 1"}, {"Matrix", "Matrix4f", 1, kSingle}}},
    {"XProjectionMatrixEntry", "XMatrixEntry", "6FB60C8C-6D1D-4E7F-92C2-B5ECA14E48E9", 0, {}},
    {"XViewMatrixEntry", "XMatrixEntry", "6734C849-75B9-4057-A32A-47E7DB1BBE23", 0, {}},
};

// XMatrixEntry brings one older version to the test: version 0, where Matrix has to come back
// although an obsolete field stands before it.
const XSGoldenRows s_rows(kTransforms, std::size(kTransforms));
} // namespace
} // namespace XSTest
