#include "Skurls/Screens/MatchStartScene.h"

#include "Skurls/Screens/RandomLandscapeLoadState.h"

bool m_bSpecFailed = false;

namespace
{
constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;
constexpr uint32_t kMsg_Exit = 3;
constexpr uint32_t kMsg_GraphicalIdle = 6;
constexpr uint32_t kMsg_Leave = 9;
} // namespace

uint32_t UICallback_Loading_Random_Landscape(cIP2_2DP* root, uint32_t message)
{
    RandomLandscapeLoadState& state = RandomLandscapeLoadState::Get();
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
    case kMsg_Leave:
        state.OnLeave();
        break;
    default:
        break;
    }
    return 1;
}
