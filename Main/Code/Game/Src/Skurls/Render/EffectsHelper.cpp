#include "Skurls/Render/EffectsHelper.h"

#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Render/DeferredRenderer.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Render/XGameDisplay.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XServiceClass.h"
#include "XRender/display/XDisplayManager.h"
#include "XTask/Message.h"
#include "ui/Items/cIP2_2DSystem.h"

const CLSID CLSID_EffectsHelper = {
    0xD1795796, 0xB461, 0x4876, {0xA1, 0xE3, 0x88, 0x7B, 0xC4, 0xE0, 0x41, 0x9A}};

HUX_GAME_CLASS_RECORD(EffectsHelper, XServiceClass, Service)

EffectsHelper::EffectsHelper() : PublishedService(GetStaticClass()) {}

float EffectsHelper::UpdateEveryFrame(float time)
{
    if (GameFlow* flow = GameFlow::GetInstance(); flow != nullptr && flow->HasBegunExit())
        return kTaskNever;
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance(); ui != nullptr && ui->IsSuspended())
    {
        // A halt is no time for the world: it resumes where it stopped.
        m_previousTime = time;
        return 0.0f;
    }

    DeferredRenderer* deferred = DeferredRenderer::GetInstance();
    if (!deferred->IsInitialised())
    {
        deferred->Initialise();
        deferred->SetDeferredMode(true);
    }
    PostProcessor* post = PostProcessor::GetInstance();
    if (!post->IsInitialised())
        post->Initialise();
    if (post->IsInitialised())
        post->Update(time);
    if (deferred->IsInitialised())
        deferred->Update();

    // The world steps by the frame's own length: the clock itself would run it ever faster.
    const float delta = m_previousTime >= 0.0f && time > m_previousTime ? time - m_previousTime : 0.0f;
    m_previousTime = time;
    WS_System* world = WS_System::GetInstance();
    if (world->IsInitialised())
    {
        world->Update(delta);
        bool rendered = true;
        world->Render(&rendered);
        // The land's damage and collision passes draw for the game's own display alone: its
        // frame draws the holes queued so far into the land and the collision target, and its
        // update then steps the destruction and reads the collision map back. Without it no
        // blast of the match ever reaches the land that is drawn or walked on.
        if (XDisplayManager* displays = XDisplayManager::GetInstance())
            if (auto* destruction = dynamic_cast<XGameDisplay*>(displays->FindByName(XGameDisplay::kName)))
                destruction->Render(delta);
    }
    // Per-frame script work runs only on this trigger: the gate opens just before it.
    if (ES_System* events = ES_System::GetInstance(); events != nullptr && events->IsInitialised())
    {
        events->SetFrameGate(true);
        const TaskMan* tasks = TaskMan::GetInstance();
        events->Trigger(kTrigger_EveryFrame, tasks != nullptr ? tasks->GetGameTime() : 0.0f);
    }
    return 0.0f;
}

int32_t EffectsHelper::HandleMessage(Message* message)
{
    if (message != nullptr && message->Type == kTaskMsg_Death)
    {
        PostProcessor::GetInstance();
        PostProcessor::DestroyInstance();
        DeferredRenderer::GetInstance();
        DeferredRenderer::DestroyInstance();
    }
    return PublishedService::HandleMessage(message);
}
