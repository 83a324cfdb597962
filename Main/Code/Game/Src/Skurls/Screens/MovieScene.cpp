/*
 * Starts a mission's movie on the scene's video item and lets the player skip it. On entry the
 * scene's context leads to a mission record, its movie number to an event and that event to a
 * timeline; each update polls the UI system's last input for the skip. No state is kept here
 * between messages: whether the skip already runs is read from the item's timeline.
 */
#include "Skurls/Screens/MovieScene.h"

#include "Skurls/Catalogue/MissionCatalogue.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;
constexpr uint32_t kMsg_Exit = 3;
constexpr uint32_t kMusicChannel = 0;
constexpr int32_t kDefaultMovieEvent = 6;
constexpr int32_t kSkipEvent = 7;

cIP2_2DP* MovieItem(cIP2_2DP* root)
{
    cIP2_2DScene* scene = root->GetScene();
    return scene != nullptr ? scene->GetItemByName(kMovieItemName) : nullptr;
}

// The movie number of the mission the context names; -1 for any other context.
int32_t MissionMovie(uint32_t context)
{
    XID_TypeIDSystem::GetInstance();
    // The context packs two 16-bit halves: 0x00120034 gives XID(0x12, 0x34).
    const XID id(static_cast<uint16_t>(context >> 16), static_cast<uint16_t>(context & 0xFFFFu));
    if (id.GetType() != g_XIDTypeNumbers.GAME_MISSION)
        return -1;
    const auto* mission = static_cast<const CampaignStruct*>(id.GetObject(g_XIDTypeNumbers.GAME_MISSION));
    return mission != nullptr ? static_cast<int32_t>(mission->Movie) : -1;
}

void StartEvent(cIP2_2DP* item, int32_t event)
{
    if (cIP2_2DEventSys* events = item->GetEventSystem())
        events->SetEventState(MovieTimeline(event), 1, 0.0f);
}

bool IsEventRunning(const cIP2_2DP* item, int32_t event)
{
    const cIP2_2DEventSys* events = item->GetEventSystem();
    const cIP2_2DEvent* timeline = events != nullptr ? events->GetEvent(MovieTimeline(event)) : nullptr;
    return timeline != nullptr && timeline->m_active;
}

void Enter(cIP2_2DP* root)
{
    // Done before the item lookup, so the ramp on exit has its counterpart even when the movie
    // item is missing.
    if (SoundResourceMan* sound = SoundResourceMan::GetInstance())
        sound->SetLayerRamp(kMusicChannel, kMovieMusicRamp);
    cIP2_2DP* movie = MovieItem(root);
    if (movie == nullptr)
        return;
    // Not null here: MovieItem finds an item only through a scene.
    const cIP2_2DScene* scene = root->GetScene();
    const uint32_t context = scene->GetContextID();
    movie->SetNDSGlobalContext(context);
    cIP2_2DSystem::GetInstance()->m_VideoContext = context;
    // Movie 3 gives event 2, timeline 3; a context without a mission gives -1, so event 6,
    // timeline 7.
    StartEvent(movie, MovieEventForNumber(MissionMovie(context)));
}

void Update(cIP2_2DP* root)
{
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    if (ui->m_LastInputType != kMovieSkipInput)
        return;
    // The skip is taken whether or not the movie item is there: the input was meant for it.
    ui->m_LastInputType = 0;
    cIP2_2DP* movie = MovieItem(root);
    // A repeated skip input is used up but does not restart the running skip from 0.
    if (movie != nullptr && !IsEventRunning(movie, kSkipEvent))
        StartEvent(movie, kSkipEvent);
}
} // namespace

int32_t MovieEventForNumber(int32_t movie)
{
    return movie >= 1 && movie <= 6 ? movie - 1 : kDefaultMovieEvent;
}

uint32_t UICallback_Movie(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 0;
    if (message == kMsg_Enter)
        Enter(root);
    else if (message == kMsg_Update)
        Update(root);
    else if (message == kMsg_Exit)
    {
        if (SoundResourceMan* sound = SoundResourceMan::GetInstance())
            sound->RampLayer(kMusicChannel, kMovieMusicRamp);
    }
    return 1;
}
