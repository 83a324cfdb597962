/*
 * Follows the manager from creation to its last release: queued commands, kit system setup,
 * singleton lifetime and the fixed answers of its reserved calls. NoteCommand writes a letter to a
 * shared string when performed, so the string shows which commands ran and in what order. Commands
 * wait in the queue until Update or Shutdown runs them, and tests that read the string clear it
 * first.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "AudioManagerFixture.h"
#include "XSound/IXAudioCommand.h"
#include "audio/AudioCore.h"

namespace
{
std::string g_performed;

// A command that notes its letter, and may queue a follow-up.
class NoteCommand final : public HuxObject<IXAudioCommand, HUX::OnHeap>
{
public:
    // A non-null manager makes Perform queue one further command; the pointer is not owned and
    // must outlive the command.
    NoteCommand(char letter, XAudioManager* requeue = nullptr) : m_letter(letter), m_requeue(requeue) {}
    HUX_BEGIN_INTERFACE_TABLE(NoteCommand)
    HUX_INTERFACE_ENTRY(IXAudioCommand)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override { return nullptr; }
    HRESULT Perform() override
    {
        g_performed += m_letter;
        // The temporary pointer lets go at the end of this statement, so the queue must hold its
        // own reference to the new command.
        if (m_requeue != nullptr)
            m_requeue->QueueCommand(HuxPtr<IXAudioCommand>(new NoteCommand('z')));
        return S_OK;
    }

private:
    char m_letter;
    XAudioManager* m_requeue;
};
} // namespace

TEST_F(AudioManagerTest, CommandsRunInOrderAtTheNextUpdateAndAreReleased)
{
    g_performed.clear();
    HuxPtr<IXAudioCommand> a(new NoteCommand('a', m_manager));
    HuxPtr<IXAudioCommand> b(new NoteCommand('b'));
    EXPECT_EQ(m_manager->QueueCommand(a), S_OK);
    EXPECT_EQ(m_manager->QueueCommand(b), S_OK);
    EXPECT_EQ(m_manager->QueueCommand(nullptr), E_POINTER);
    // AddRef is used to read the count, here 2 for the test's pointer and the queue's; the Release
    // after it undoes the probe. After the update only the test's reference is left.
    EXPECT_EQ(a->AddRef(), 2u);
    a->Release();
    m_manager->Update(0.0f);
    // The first command queued 'z' before 'b' ran, yet 'z' is not performed in this pass.
    EXPECT_EQ(g_performed, "ab");
    EXPECT_EQ(a->AddRef(), 1u);
    a->Release();
    // What a command queued waits for the next update.
    m_manager->Update(0.0f);
    EXPECT_EQ(g_performed, "abz");
}

TEST_F(AudioManagerTest, ShutdownRunsWhatIsQueuedAndRefusesMore)
{
    g_performed.clear();
    m_manager->QueueCommand(HuxPtr<IXAudioCommand>(new NoteCommand('q')));
    EXPECT_EQ(m_manager->Shutdown(), S_OK);
    EXPECT_EQ(g_performed, "q");
    EXPECT_EQ(m_manager->QueueCommand(HuxPtr<IXAudioCommand>(new NoteCommand('r'))), E_FAIL);
}

TEST_F(AudioManagerTest, TheSystemIsMadeWithItsFormatChannelsAndOneListener)
{
    // With no kit system there is nothing to suspend, and the call answers false.
    EXPECT_FALSE(m_manager->Suspend());
    ASSERT_EQ(m_manager->CreateSystem(), S_OK);
    EXPECT_TRUE(AudioCallLog::Contains("Studio.Create(69632) = 0"));
    EXPECT_TRUE(AudioCallLog::Contains("Core.SetSoftwareFormat(0, 0, 0) = 0"));
    EXPECT_TRUE(AudioCallLog::Contains("Studio.Initialise(128, 0, 4, null) = 0"));
    EXPECT_TRUE(AudioCallLog::Contains("Studio.SetNumListeners(1) = 0"));
    // The format has to be set before the system is initialised, so the positions in the log are
    // compared, not just their presence.
    EXPECT_LT(AudioCallLog::Find("Core.SetSoftwareFormat"), AudioCallLog::Find("Studio.Initialise"));

    EXPECT_TRUE(m_manager->Suspend());
    AudioCore core;
    bool suspended = false;
    m_manager->GetStudioSystem().GetCoreSystem(&core);
    core.IsMixerSuspended(&suspended);
    EXPECT_TRUE(suspended);
    EXPECT_TRUE(m_manager->Resume());

    int32_t current = -1, maximum = -1;
    EXPECT_EQ(m_manager->GetMemoryStats(&current, &maximum, false), S_OK);
    EXPECT_GT(current, 0);
    EXPECT_GE(maximum, current);
}

TEST_F(AudioManagerTest, TheManagerIsOneSingletonUntilItsLastRelease)
{
    EXPECT_EQ(XAudioManager::GetAudioManager(), m_manager);
    // Creating by class id hands back the existing manager. The cast picks the interface through
    // which the two pointers can be compared.
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XAudioManager);
    EXPECT_EQ(made, static_cast<IXAudioManager*>(m_manager));
    StartKit();
    // This copy of the handle outlives the manager, so the kit can be asked about the system after
    // it is gone.
    const AudioStudio system = m_manager->GetStudioSystem();
    ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    ASSERT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XAudioManager), S_OK);
    EXPECT_EQ(XAudioManager::GetAudioManager(), nullptr);
    // Its destruction shut the kit system down.
    bool initialised = false;
    EXPECT_EQ(system.IsInitialised(&initialised), kAudio_ErrInvalidHandle);
    // The old pointer is dead after the release. GetInstance makes a new manager, whereas
    // GetAudioManager only reports whether one exists.
    m_manager = XAudioManager::GetInstance();
    EXPECT_EQ(m_manager->GetLoadedBankCount(), 0u);
}

TEST_F(AudioManagerTest, TheReservedOperationsAnswerTheirFixedValues)
{
    EXPECT_EQ(m_manager->Reserved0(), E_FAIL);
    EXPECT_EQ(m_manager->Reserved1(), E_FAIL);
    EXPECT_EQ(m_manager->Reserved2(), S_OK);
    EXPECT_EQ(m_manager->Reserved6(), S_OK);
    EXPECT_EQ(m_manager->Reserved7(), E_FAIL);
    EXPECT_EQ(m_manager->HookReserved0(), m_manager);
    EXPECT_EQ(m_manager->SetAudioAsserts(true), m_manager);
    int32_t selection = -1;
    EXPECT_EQ(m_manager->SoundStartHook(nullptr, 3, &selection), S_FALSE);
    // The hook leaves its output alone, so the caller's starting value survives.
    EXPECT_EQ(selection, -1);
    EXPECT_EQ(m_manager->SoundChangeHook(nullptr), S_OK);
    m_manager->SetLogging(1);
    EXPECT_EQ(m_manager->GetLogging(), 1);
    // Initialising again also resets the logging level to 0.
    m_manager->Initialise();
    EXPECT_EQ(m_manager->GetLogging(), 0);
}
