// The sound tests' rig: the engine audio manager over the host kit on a manual clock, a scratch
// "Mobile/" bank folder with the master pair and a few group banks (the gameplay ones loaded), the sound resource service
// made by class id over it, and a game task tree whose root the sound entities hang under. A
// frame is one logic step of the tree and of the service, the audio manager's update and 16 ms of the kit's clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../GameTestKit.h"
#include "../TaskTree/RecordingTask.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/Huxmo.h"
#include "XSound/XAudioManager.h"
#include "XSound/XAudioPaths.h"
#include "audio/AudioBankFile.h"
#include "audio/AudioCallLog.h"

namespace SoundKit
{
inline AudioBankEvent Event(const std::string& path, int32_t lengthMs, bool looping = false)
{
    AudioBankEvent event;
    event.path = path;
    event.lengthMs = lengthMs;
    event.looping = looping;
    event.is3D = true;
    event.bus = "bus:/SFX";
    return event;
}

// The default speech bank (its spoken and radio groups are one): a line of 800 ms, a line that
// loops, and the two radio cues.
inline AudioBankContents Speech()
{
    AudioBankContents speech;
    speech.events = {Event("event:/ClassicMale/Hello", 800), Event("event:/ClassicMale/Chant", 0, true),
                     Event("event:/ClassicMale/RadioStart", 200), Event("event:/ClassicMale/RadioEnd", 200)};
    for (AudioBankEvent& event : speech.events)
        event.bus = "bus:/Speech";
    return speech;
}

// The test banks: a one-shot of 500 ms with a "Strength" parameter, a loop, an event that
// cannot start, the theme's tracks and a second music group.
inline std::vector<std::pair<std::string, AudioBankContents>> Banks()
{
    AudioBankContents master;
    for (uint32_t i = 0; i < kXAudioBusCount; ++i)
        master.buses.push_back(XAudioBusPath(i));
    master.masterBus = "bus:/Master";
    master.events = {Event("snapshot:/Building", 0, true), Event("snapshot:/Valley", 0, true)};

    AudioBankContents weapons;
    AudioBankEvent shot = Event("event:/Weapons/Shot", 500);
    shot.parameters.push_back({"Strength", 0, 0.0f, 10.0f, 0.0f});
    AudioBankEvent broken = Event("event:/Weapons/Broken", 100);
    broken.failsToStart = true;
    weapons.events = {shot, Event("event:/Weapons/Loop", 0, true), broken};

    AudioBankContents music;
    music.events = {Event("event:/Music/China_InGame", 0, true), Event("event:/Music/China_Boss", 0, true),
                    Event("event:/Music/Alert", 0, true)};
    AudioBankContents ambience;
    ambience.events = {Event("event:/Ambience/China_Valley", 0, true), Event("event:/Ambience/China_River", 0, true)};
    return {{"Skurls.bank", master},
            {"Skurls.strings.bank", AudioBankContents()},
            {"Skurls/Weapons.bank", weapons},
            {"Skurls/Music.bank", music},
            {"Skurls/Ambience.bank", ambience},
            {"Skurls/HUD.bank", AudioBankContents()},
            {"Skurls/Vehicles.bank", AudioBankContents()},
            {"Skurls/RoundResults.bank", AudioBankContents()},
            {"ClassicMale.bank", Speech()}};
}

class Rig
{
public:
    // Over the test banks in a scratch folder, or over the banks of a folder given (whose
    // "Mobile/" holds them, as the shipped "Audio/" does), which is left as it was.
    explicit Rig(const char* bankFolder = nullptr) : m_scratch(bankFolder == nullptr)
    {
        EXPECT_TRUE(GameTestKit::StartClassPasses());
        AudioCallLog::Clear();
        if (m_scratch)
        {
            char pattern[] = "/tmp/hux_sound_XXXXXX";
            const char* made = mkdtemp(pattern);
            EXPECT_NE(made, nullptr);
            dir = made != nullptr ? made : "/tmp";
            for (const auto& [name, contents] : Banks())
            {
                const std::filesystem::path path = std::filesystem::path(dir) / "Mobile" / name;
                std::filesystem::create_directories(path.parent_path());
                EXPECT_TRUE(WriteAudioTextFile(path.string(), FormatAudioBank(contents)));
            }
        }
        else
            dir = bankFolder;
        audio = XAudioManager::GetInstance();
        audio->Initialise();
        audio->CreateSystem();
        audio->GetStudioSystem().SetManualClock(true);

        tasks = HuxCreateObjectOf<TaskMan>();
        root = HuxPtr<RecordingTask>(new RecordingTask("root", &log));
        tasks->SetRootTask(root);

        IXUnknown* service = Huxmo::GetInstance()->CreateInstance(&CLSID_SoundResourceMan);
        sounds = service != nullptr ? static_cast<SoundResourceMan*>(static_cast<IXSerializable*>(service)) : nullptr;
        EXPECT_NE(sounds.Get(), nullptr);
        if (sounds)
        {
            sounds->LoadMasterEventFile(dir.c_str(), "Skurls.fev");
            EXPECT_TRUE(sounds->IsEventFileLoaded());
            sounds->LoadGameplayBanks();
            EXPECT_EQ(audio->GetBankCount("Skurls/Weapons.bank"), 1u);
        }
        AudioCallLog::Clear();
    }

    ~Rig()
    {
        if (root)
            TaskMan::RemoveAllChildren(root);
        tasks->SetRootTask(nullptr);
        sounds = nullptr;
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XAudioManager);
        if (m_scratch)
            std::filesystem::remove_all(dir);
    }

    // One logic frame: the tree, the service, then the audio manager, then the kit's clock.
    void Frame()
    {
        tasks->Update(tasks->GetGameTime() + kLogicStep);
        if (sounds)
            sounds->Update(0.0f);
        audio->Update(kLogicStep);
        audio->GetStudioSystem().AdvanceClock(16);
    }

    // Kit calls logged since the last Take that begin with prefix.
    std::vector<std::string> Take(const std::string& prefix = "EventInst.Start")
    {
        std::vector<std::string> found;
        for (const std::string& line : AudioCallLog::GetLines())
            if (line.compare(0, prefix.size(), prefix) == 0)
                found.push_back(line);
        AudioCallLog::Clear();
        return found;
    }

    std::string dir;
    XAudioManager* audio = nullptr;
    std::vector<std::string> log;
    HuxPtr<TaskMan> tasks;
    HuxPtr<RecordingTask> root;
    HuxPtr<SoundResourceMan> sounds;

private:
    bool m_scratch;
};

// The events the kit started since the last call, in order, by kit path.
inline std::vector<std::string> Heard(Rig& rig)
{
    std::vector<std::string> heard;
    std::string looked;
    for (const std::string& line : rig.Take(""))
    {
        if (line.rfind("Studio.GetEvent", 0) == 0)
        {
            const size_t open = line.find('(');
            const size_t close = line.find(')', open + 1);
            looked = open != std::string::npos && close != std::string::npos ? line.substr(open + 1, close - open - 1)
                                                                             : std::string();
        }
        else if (line.rfind("EventInst.Start", 0) == 0 && !looked.empty())
        {
            heard.push_back(looked);
            looked.clear();
        }
    }
    return heard;
}
} // namespace SoundKit
