// cIP2_SoundBankTable: which sound-bank files hold the events of an event folder, and the kit
// path of a sound name. The table is built once, when it is first asked, from fixed rows and
// two rows per voice pack of the game's data; a folder matches a row only exactly (case and all).
// The audio manager is given these through the callbacks the sound resource service installs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

class cIP2_SoundBankTable
{
public:
    struct Row
    {
        std::string folder;
        uint64_t hash = 0;
        std::vector<std::string> banks;
    };
    // The voice packs the speech rows are made for (the game's speech data names them).
    typedef std::vector<std::string> (*VoicePackSource)();

    // The folder's hash: from 5381, each byte h = (h * 33) xor byte, in 64 bits.
    static uint64_t Hash(const char* text);
    // Where the voice packs come from; a table built already is built again at the next ask.
    static void SetVoicePackSource(VoicePackSource source);
    // Builds the table when it is empty.
    static void Build();
    static const std::vector<Row>& GetRows();
    // Appends the bank files of the folder's row (none for a folder no row names) and answers
    // 0; an empty folder answers the generic failure and appends nothing.
    static HRESULT FindSoundBanks(const char* folder, std::vector<XString>& banks);
    // "event:/" and the name without a leading "Skurls/" folder. 0.
    static HRESULT FormatEventPath(const char* name, XString& path);
    // The audio manager's name-list callback: the folder's banks from the table, and for a
    // sound group the table does not name (a theme's, a voice pack's) its own "<group>.bank".
    static void SoundGroupBanks(const char* group, std::vector<XString>& banks);
    // The audio manager's event-path callback.
    static void SoundEventPath(const char* name, XString& path) { FormatEventPath(name, path); }
};
