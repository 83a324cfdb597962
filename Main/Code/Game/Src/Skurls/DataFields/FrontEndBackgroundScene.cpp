#include "Skurls/DataFields/FrontEndBackgroundScene.h"

#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "ui/Flow/cIP2_RFlowSystem.h"

namespace
{
constexpr uint32_t kMsg_Update = 2;
} // namespace

uint32_t FrontEndBackgroundScene(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr || message != kMsg_Update)
        return 1;
    // Asked by a match that could not start, or by the master menu each update.
    FrontEndMarks& marks = FrontEndMarks::Get();
    FrontEndBytes& bytes = GetFrontEndBytes();
    if (marks.DialogsAgain == 0 && bytes.flowFlagRequest == 0)
        return 1;
    marks.DialogsAgain = 0;
    bytes.flowFlagRequest = 0;
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->SetSystemDialogAllowed(true);
    return 1;
}
