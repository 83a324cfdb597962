// Golden rows of the render-target and effect nodes.
#include <iterator>

#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace XSTest
{
namespace
{
// Own fields are numbered on from the inherited ones: from 9 under XShape and from 4 under XNode.
// An empty list is a check as well, as the class must then have no field of its own.
const GoldenClass kEffectNodes[] = {
    {"XRenderCopy",
     "XShape",
     "DB38E73B-29E7-4F11-8C38-8FAFEA88297A",
     0,
     {{"Image", "Container XImage", 9, kSingle}}},
    {"XRenderSetTarget", "XShape", "E80445E4-3879-4EEC-9134-87A0103E538A", 0, {}},
    {"XBlurEffect",
     "XShape",
     "9347EB99-17A2-45DD-86E4-F665E0F12720",
     0,
     {{"BlendColour", "Color4ub", 9, kSingle},
      {"BlurSeparation", "Uint32", 10, kSingle},
      {"FeedbackColour", "Color4ub", 11, kSingle}}},
    {"XFocusBlurShape", "XShape", "9E6D41B2-A8EF-4EBE-A463-28565669502B", 0, {}},
    {"XBloomShape", "XShape", "A69D7DDB-8499-4109-A552-AFD7C84A65BD", 0, {}},
    {"XSceneCamera",
     "XNode",
     "1EB62FEE-6ADD-4105-81FC-65F0E70542BB",
     0,
     {{"FocalLength", "Float32", 4, kSingle},
      {"NearClip", "Float32", 5, kSingle},
      {"FarClip", "Float32", 6, kSingle},
      {"Aperture", "Vector2f", 7, kSingle}}},
};

// The table keeps pointers to the rows, not copies, so the array needs static storage.
const XSGoldenRows s_rows(kEffectNodes, std::size(kEffectNodes));
} // namespace
} // namespace XSTest
