// cIP2_FrontEndMusic: the front end's five music slots, each playing at most one sound event a
// flow scene chose, and the loading of the front-end sound banks once the audio manager exists.
// The flow system owns it and updates it every frame; a stop asked for is carried out there.
#pragma once

#include <cstdint>
#include <string>

#include "XBase/HuxPtr.h"
#include "XSound/IXSoundInstance.h"

class cIP2_RFlowBase;

class cIP2_FrontEndMusic
{
public:
    static constexpr int32_t kSlotCount = 5;
    static constexpr const char* kIdle = "None";

    struct Slot
    {
        int32_t slot = 0;
        std::string name = kIdle;
        HuxPtr<IXSoundInstance> instance;
        uint8_t stopPending = 0;
        // 1 stops at once, 0 lets the event fade out.
        uint8_t stopMode = 0;
        float volume = 1.0f;
    };

    cIP2_FrontEndMusic() = default;
    ~cIP2_FrontEndMusic();
    cIP2_FrontEndMusic(const cIP2_FrontEndMusic&) = delete;
    cIP2_FrontEndMusic& operator=(const cIP2_FrontEndMusic&) = delete;

    // Plays the event in slot n for the scene item: the same name keeps playing, another one
    // replaces it, and one the audio manager cannot make leaves the slot idle. Null for a slot
    // outside 0 to 4, no scene item, or no name.
    Slot* PlayMusic(int32_t n, const char* name, const cIP2_RFlowBase* scene, float volume);
    // Asks the next update to stop the slot (null: nothing).
    void StopMusic(Slot* slot, uint8_t stopMode);
    // Loads the front-end banks once the audio manager has its event file (the 2D system then
    // holds that manager), then carries out the stops asked for. A folder whose banks do not
    // load is not asked for again until the next reset.
    void UpdateFrontEndSound();
    // Every slot stopped at once and idle; the banks count as not loaded and the 2D system lets
    // the manager go.
    void Reset();

    Slot& GetSlot(int32_t n) { return m_slots[n]; }
    bool AreBanksLoaded() const { return m_banksLoaded; }

private:
    static void MakeIdle(Slot& slot);

    // Each folder's banks loaded once, or refused once.
    struct Folder
    {
        const char* name;
        bool loaded;
        bool refused;
    };
    bool LoadFolder(Folder& folder);

    Slot m_slots[kSlotCount];
    Folder m_folders[2] = {{"Skurls/Frontend", false, false}, {"Skurls/Frontend_Music", false, false}};
    bool m_banksLoaded = false;
};
