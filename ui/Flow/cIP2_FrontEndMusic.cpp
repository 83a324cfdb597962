#include "ui/Flow/cIP2_FrontEndMusic.h"

#include "XSound/XAudioManager.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_Sound.h"
#include "ui/Items/cIP2_2DSystem.h"

cIP2_FrontEndMusic::~cIP2_FrontEndMusic()
{
    // The last reference to an instance stops it; the audio manager may be gone by now.
    for (Slot& slot : m_slots)
        MakeIdle(slot);
}

void cIP2_FrontEndMusic::MakeIdle(Slot& slot)
{
    slot.slot = 0;
    slot.name = kIdle;
    slot.instance = nullptr;
    slot.stopPending = 0;
    slot.stopMode = 0;
    slot.volume = 1.0f;
}

cIP2_FrontEndMusic::Slot* cIP2_FrontEndMusic::PlayMusic(int32_t n, const char* name, const cIP2_RFlowBase* scene,
                                                        float volume)
{
    if (n < 0 || n >= kSlotCount || scene == nullptr || name == nullptr || name[0] == '\0')
        return nullptr;
    Slot& slot = m_slots[n];
    if (slot.name == name)
        return &slot;
    if (slot.instance)
        slot.instance->StopWithFadeout();
    MakeIdle(slot);
    slot.name = name;
    slot.volume = volume;
    slot.slot = n;
    if (slot.name == kIdle)
        return &slot;
    slot.instance = cIPB_StartSound(name, slot.volume);
    if (!slot.instance)
        MakeIdle(slot);
    return &slot;
}

void cIP2_FrontEndMusic::StopMusic(Slot* slot, uint8_t stopMode)
{
    if (slot == nullptr)
        return;
    slot->stopPending = 1;
    slot->stopMode = stopMode;
}

bool cIP2_FrontEndMusic::LoadFolder(Folder& folder)
{
    if (folder.loaded || folder.refused)
        return folder.loaded;
    // Each folder is resolved to its bank files by the table the sound service installed. A
    // bank is counted each time it loads, so a folder that loaded is not loaded again.
    const HRESULT hr = GetAudioManager()->LoadBanks(folder.name);
    folder.loaded = SUCCEEDED(hr);
    folder.refused = !folder.loaded;
    if (folder.refused)
        cIPB_LogWarning("cIP2_FrontEndMusic::UpdateFrontEndSound --> Cannot load the banks of [%s] (0x%08x)",
                        folder.name, static_cast<unsigned>(hr));
    return folder.loaded;
}

void cIP2_FrontEndMusic::UpdateFrontEndSound()
{
    XAudioManager* audio = GetAudioManager();
    // Not before the sound service has set the manager up (its event file loaded, the table's
    // callbacks installed): a folder asked for earlier would be taken for a file name.
    if (audio != nullptr && !m_banksLoaded && audio->IsMasterBankLoaded() && LoadFolder(m_folders[0]) &&
        LoadFolder(m_folders[1]))
    {
        m_banksLoaded = true;
        if (cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished())
            ui->SetFrontEndAudio(audio);
    }
    for (Slot& slot : m_slots)
    {
        if (slot.stopPending == 0)
            continue;
        if (slot.instance)
        {
            if (slot.stopMode == 1)
                slot.instance->StopImmediate();
            else
                slot.instance->StopWithFadeout();
        }
        MakeIdle(slot);
    }
}

void cIP2_FrontEndMusic::Reset()
{
    for (Slot& slot : m_slots)
    {
        if (slot.instance)
            slot.instance->StopImmediate();
        MakeIdle(slot);
    }
    for (Folder& folder : m_folders)
        folder.loaded = folder.refused = false;
    if (m_banksLoaded)
        if (cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished())
            ui->SetFrontEndAudio(nullptr);
    m_banksLoaded = false;
}
