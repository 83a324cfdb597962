#include "Skurls/Screens/FrontEndMarks.h"

#include "ui/Items/cIP2_2DP.h"

FrontEndMarks& FrontEndMarks::Get()
{
    // Never destroyed: the item watches it may hold must not outlive the list that tracks them.
    static FrontEndMarks* s_marks = new FrontEndMarks;
    return *s_marks;
}

void FrontEndMarks::MenuScreen::Keep(cIP2_2DP* root, uint32_t context, cIP2_2DP* master)
{
    Root = std::make_unique<cIP2_FocusSystem::Watch>(root);
    Master = std::make_unique<cIP2_FocusSystem::Watch>(master);
    Context = context;
}

cIP2_2DScene* FrontEndMarks::MenuScreen::GetScene() const
{
    const cIP2_2DP* root = GetRoot();
    return root != nullptr ? root->GetScene() : nullptr;
}
