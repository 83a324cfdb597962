/*
 * Maps a step's type number to a function that builds the matching class. The number is compared
 * with the kType of each class in one list, and the match yields a pointer to that class's own
 * instance of a small factory template. Nothing is built during the lookup; the step comes into
 * being when the caller runs the creator.
 */
#include "ui/Animation/IP2_AniSteps.h"

#include "ui/Animation/cIP2_2DAni_Control.h"
#include "ui/Animation/cIP2_2DAni_Exit.h"
#include "ui/Animation/cIP2_2DAni_ItemState.h"
#include "ui/Animation/cIP2_2DAni_Media.h"
#include "ui/Animation/cIP2_2DAni_Transforms.h"
#include "ui/Animation/cIP2_2DAni_Waits.h"

namespace
{
// Gives each class a plain function of one common signature. The caller owns the new step.
template <class Step> cIP2_2DAni* Make()
{
    return new Step();
}

template <class... Steps> cIP2_2DEvent::StepCreator Find(uint32_t type)
{
    // The fold runs through the classes in list order, and the null test keeps the first match, so
    // a later class with the same number would never be chosen.
    cIP2_2DEvent::StepCreator found = nullptr;
    ((found = found == nullptr && type == Steps::kType ? &Make<Steps> : found), ...);
    return found;
}
} // namespace

cIP2_2DEvent::StepCreator IP2_BuiltInStepCreator(uint32_t type)
{
    // A step class missing from this list cannot be created by number, even if it has a kType.
    return Find<cIP2_2DAni_Move, cIP2_2DAni_Rotate, cIP2_2DAni_Scale, cIP2_2DAni_SetPos, cIP2_2DAni_SetRot,
                cIP2_2DAni_SetScale, cIP2_2DAni_SetColour, cIP2_2DAni_SetColourSingle, cIP2_2DAni_Saturate, cIP2_2DAni_Activate, cIP2_2DAni_ActivatePos,
                cIP2_2DAni_Center, cIP2_2DAni_Click, cIP2_2DAni_GlobalClickable, cIP2_2DAni_DirtyData, cIP2_2DAni_Index,
                cIP2_2DAni_Colour, cIP2_2DAni_ColourSingle, cIP2_2DAni_NOP, cIP2_2DAni_Pause, cIP2_2DAni_Send,
                cIP2_2DAni_TimeStop, cIP2_2DAni_SetFlag, cIP2_2DAni_SetParent, cIP2_2DAni_SetChild,
                cIP2_2DAni_NavBack, cIP2_2DAni_CloseTab, cIP2_2DAni_CloseTabOrContinue, cIP2_2DAni_BlockPlatform,
                cIP2_2DAni_GotoTime, cIP2_2DAni_ExtSetTime, cIP2_2DAni_HasVideoFinished, cIP2_2DAni_HasHuxFinished,
                cIP2_2DAni_Inactivity, cIP2_2DAni_PlaySound, cIP2_2DAni_PlayVideo, cIP2_2DAni_StopVideo,
                cIP2_2DAni_PlayHuxAni, cIP2_2DAni_StopHuxAni, cIP2_2DAni_SetBMP, cIP2_2DAni_SetText,
                cIP2_2DAni_Exit>(type);
}
