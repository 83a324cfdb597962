// The particle effects' tests: a library born on a folder of hand-made effects (one emitter;
// two at 0 and 0.5 s; an endless and a short-lived one; none), played through the particle
// service frame by frame in the render clock's seconds.
#pragma once

#include "ParticleLibraryKit.h"
#include "XApp/HuxAppCreate.h"
#include "XSPx/service/XEmitterEntity.h"

namespace ParticleLibraryTest
{
class ParticleEffects : public ParticleFolder
{
protected:
    void SetUp() override
    {
        ParticleFolder::SetUp();
        WriteEmitter("a.pfx", 60.0f);
        WriteEmitter("b.pfx", 60.0f);
        WriteEmitter("short.pfx", 60.0f, 0.2f);
        Write("one.txt", "File = a.pfx\n");
        Write("two.txt", "File = a.pfx\nFile = b.pfx\nDelay = 0.5\n");
        Write("mixed.txt", "File = a.pfx\nFile = short.pfx\n");
        Write("none.txt", "/ no emitters\n");
        Write("ParticleList.txt", "one.txt\ntwo.txt\nmixed.txt\nnone.txt\n");
        ASSERT_NE(Born(), nullptr);
    }
    // A task of class T made by its record and initialised, as a parent's AddChild does.
    template <class T> HuxPtr<T> Make()
    {
        HuxPtr<T> task = HuxCreateObjectOf<T>();
        if (task)
            task->Initialise();
        return task;
    }
    // One render frame at time t: the service, then the effect.
    template <class T> void Frame(T& effect, float t)
    {
        StepService(t);
        effect.RenderUpdate(t);
    }
    // The service at render time t, as a round's render step runs it.
    void StepService(float t)
    {
        m_service->UpdateScheduled(t);
        m_service->UpdateEveryFrame(t);
    }
    // A snapshot loaded into a round built afresh, the round's clock put where the unbroken run's
    // stood at saveFrame (its frames and the opening's two); the frame to run on from.
    template <class Round, class Snapshot> int LoadAt(Round& r, Snapshot& load, int saveFrame)
    {
        EXPECT_EQ(load.Restore(), S_OK);
        r.harness.SetFramesRun(uint32_t(saveFrame + 2));
        return saveFrame;
    }
    template <class T> void Frames(T& effect, float& t, int count)
    {
        for (int i = 0; i < count; ++i)
            Frame(effect, t += 1.0f / 60.0f);
    }

    static constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};
} // namespace ParticleLibraryTest
