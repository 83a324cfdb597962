// A sound manager made by class id under the sound rig's tree, beside a creature tracker (or
// none), with the default speech bank loaded and a few frames run so its random pool holds values.
#pragma once

#include "SoundKit.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/BaseEntity.h"

namespace SoundKit
{
inline uint32_t HeldSamples(const SoundMan& sounds)
{
    uint32_t held = 0;
    for (const RandomSample& sample : sounds.GetBlock().randomPool)
        held += sample.IsHeld() ? 1u : 0u;
    return held;
}

struct SoundManWorld
{
    explicit SoundManWorld(bool tracked = true)
    {
        if (rig.sounds)
        {
            EXPECT_TRUE(rig.sounds->LoadSpeechBank("ClassicMale"));
        }
        if (tracked)
        {
            tracker = CreateTaskOfKind(CLSID_SkurlTracker, BaseEntity::GetStaticClass(), "test", "tracker");
            rig.root->AddChild(tracker);
        }
        HuxPtr<TaskObject> task = CreateTaskOfKind(CLSID_SoundMan, BaseManager::GetStaticClass(), "test", "sounds");
        sounds = HuxPtr<SoundMan>(static_cast<SoundMan*>(task.Get()));
        rig.root->AddChild(task);
        for (int i = 0; i < 4; ++i)
            rig.Frame();
        rig.Take("");
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            rig.Frame();
    }
    float Volume(uint32_t category) { return rig.sounds->GetCategoryVolume(category); }

    SoundKit::Rig rig;
    HuxPtr<TaskObject> tracker;
    HuxPtr<SoundMan> sounds;
};
} // namespace SoundKit
