#include "Skurls/DataFields/FrontEndBackgroundScene.h"

#include "Skurls/Screens/FrontEndMarks.h"

namespace
{
constexpr uint32_t kMsg_Update = 2;
} // namespace

uint32_t FrontEndBackgroundScene(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr || message != kMsg_Update)
        return 1;
    FrontEndMarks& marks = FrontEndMarks::Get();
    if (marks.DialogsAgain != 0)
    {
        marks.DialogsAgain = 0;
        marks.PlatformDialogs = 1;
    }
    return 1;
}
