#include "Skurls/Screens/MissionLoadingScene.h"

#include "Skurls/Screens/MissionLoadState.h"

namespace
{
constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;
constexpr uint32_t kMsg_Exit = 3;
constexpr uint32_t kMsg_GraphicalIdle = 6;
} // namespace

uint32_t UICallback_Loading_Mission(cIP2_2DP* root, uint32_t message)
{
    MissionLoadState& state = MissionLoadState::Get();
    switch (message)
    {
    case kMsg_Enter:
        if (root != nullptr)
            state.OnEnter(root);
        break;
    case kMsg_Update:
        state.OnUpdate();
        break;
    case kMsg_Exit:
        state.OnExit();
        break;
    case kMsg_GraphicalIdle:
        state.OnGraphicalIdle();
        break;
    default:
        break;
    }
    return 1;
}
