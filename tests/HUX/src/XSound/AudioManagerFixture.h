// The audio manager tests' fixture: a fresh manager over a kit system on a manual clock, a
// scratch bank directory, and the bank and stream files the tests write into it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XSound/XAudioManager.h"
#include "XSound/XAudioPaths.h"
#include "audio/AudioBankFile.h"
#include "audio/AudioCallLog.h"

inline AudioBankEvent MakeEvent(const std::string& path, int32_t lengthMs, bool looping = false)
{
    AudioBankEvent event;
    event.path = path;
    event.lengthMs = lengthMs;
    event.looping = looping;
    return event;
}

class AudioManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HuxRegisterClasses();
        AudioCallLog::Clear();
        char pattern[] = "/tmp/xsound-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        m_dir = made;
        m_manager = XAudioManager::GetInstance();
        ASSERT_NE(m_manager, nullptr);
        ASSERT_EQ(m_manager->Initialise(), S_OK);
    }

    void TearDown() override
    {
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XAudioManager);
        EXPECT_EQ(XAudioManager::GetAudioManager(), nullptr);
        std::filesystem::remove_all(m_dir);
    }

    // The kit system, the bank directory and the standard bank "Main.bank" on disk.
    void StartKit()
    {
        ASSERT_EQ(m_manager->CreateSystem(), S_OK);
        ASSERT_EQ(m_manager->SetBankDirectory((m_dir + "/").c_str()), S_OK);
        m_manager->GetStudioSystem().SetManualClock(true);
        m_manager->SetStreamWaitLimit(20);
        WriteBank("Main.bank", MainBank());
    }

    static AudioBankContents MainBank()
    {
        AudioBankContents contents;
        AudioBankEvent click = MakeEvent("event:/UI/Click", 250);
        click.is3D = true;
        click.bus = "bus:/SFX";
        click.parameters.push_back({"MultiSelect", 0, 0.0f, 4.0f, 0.0f});
        click.parameters.push_back({"Power", 1, 0.0f, 10.0f, 0.0f});
        AudioBankEvent wind = MakeEvent("event:/Amb/Wind", 4000, true);
        wind.bus = "bus:/Ambience";
        AudioBankEvent broken = MakeEvent("event:/UI/Broken", 100);
        broken.failsToStart = true;
        contents.events = {click, wind, broken, MakeEvent("event:/Speech/Hello", 1200)};
        for (int i = 0; i < 9; ++i)
            contents.events.push_back(MakeEvent("snapshot:/Mix" + std::to_string(i), 0, true));
        return contents;
    }

    // The master pair, declaring the ten buses.
    void WriteMasterBanks()
    {
        AudioBankContents master;
        for (uint32_t i = 0; i < 10; ++i)
            master.buses.push_back(XAudioBusPath(i));
        master.masterBus = "bus:/Master";
        WriteBank("Skurls.bank", master);
        WriteBank("Skurls.strings.bank", AudioBankContents());
    }

    std::string WriteBank(const std::string& name, const AudioBankContents& contents)
    {
        const std::string path = m_dir + "/" + name;
        EXPECT_TRUE(WriteAudioTextFile(path, FormatAudioBank(contents)));
        return path;
    }
    std::string WriteStream(const std::string& name, const AudioStreamContents& contents)
    {
        const std::string path = m_dir + "/" + name;
        EXPECT_TRUE(WriteAudioTextFile(path, FormatAudioStream(contents)));
        return path;
    }

    // One logic step: the kit clock moves by ms, then the manager updates.
    void Step(uint32_t ms = 0)
    {
        if (ms != 0)
            m_manager->GetStudioSystem().AdvanceClock(ms);
        m_manager->Update(1.0f / 60.0f);
    }

    // The number of live kit instances of an event.
    int32_t InstanceCount(const char* path)
    {
        AudioEventDesc desc;
        int32_t count = -1;
        if (m_manager->GetStudioSystem().GetEvent(path, &desc) == kAudio_Ok)
            desc.GetInstanceCount(&count);
        return count;
    }

    std::string m_dir;
    XAudioManager* m_manager = nullptr;
};
