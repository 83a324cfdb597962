#include "ui/Animation/IP2_AniSteps.h"

#include "ui/Animation/cIP2_2DAni_Transforms.h"

namespace
{
template <class Step> cIP2_2DAni* Make()
{
    return new Step();
}

template <class... Steps> cIP2_2DEvent::StepCreator Find(uint32_t type)
{
    cIP2_2DEvent::StepCreator found = nullptr;
    ((found = found == nullptr && type == Steps::kType ? &Make<Steps> : found), ...);
    return found;
}
} // namespace

cIP2_2DEvent::StepCreator IP2_BuiltInStepCreator(uint32_t type)
{
    return Find<cIP2_2DAni_Move, cIP2_2DAni_Rotate, cIP2_2DAni_Scale, cIP2_2DAni_SetPos, cIP2_2DAni_SetRot,
                cIP2_2DAni_SetScale, cIP2_2DAni_SetColour, cIP2_2DAni_SetColourSingle, cIP2_2DAni_Saturate>(type);
}
