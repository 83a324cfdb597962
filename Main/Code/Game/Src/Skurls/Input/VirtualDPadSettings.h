// The virtual d-pad settings: where the virtual pad's eight buttons sit (in the 1920 x 1080
// centred layout frame) and how large each is drawn. Two process-wide copies exist: the
// defaults from the game variables and the live settings, which the player's save data keeps
// and the control-layout editor changes. Main thread only.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"

namespace HuxScript
{
class Datum;
}

// The entries, in their fixed (and saved) order.
enum VirtualDPadEntry : uint32_t
{
    kVDPad_Left,
    kVDPad_Right,
    kVDPad_Up,
    kVDPad_Down,
    kVDPad_X,
    kVDPad_Y,
    kVDPad_RB,
    kVDPad_A,
    kVDPadEntryCount
};

struct VirtualDPadSetting
{
    float x = 0.0f;
    float y = 0.0f;
    float scale = 0.0f;
};

struct VirtualDPadSettings
{
    VirtualDPadSetting entries[kVDPadEntryCount];
};

// The save data's datum of the settings and the name of each of its children.
extern const char* const kVirtualDPadSettingsKey;
extern const char* const kVirtualDPadSettingKey;

// The defaults from the game variables: the eight positions, every scale "DefaultButtonScale"
// (0 when missing). A missing position keeps the one held.
void LoadVirtualDPadDefaults();
// The live settings from a save data datum (its MainData). Without the settings datum, or with
// an empty one, they become the defaults; otherwise each of the first eight children gives its
// entry's "x", "y" and "scale", each only when it reads as a finite number (and a scale only
// above 0), so a damaged save cannot put a button out of reach.
void LoadVirtualDPadSettings(const HuxScript::Datum* saveData);
// The live settings as the save datum (numbers "%f").
HuxPtr<HuxScript::Datum> BuildVirtualDPadSettingsDatum();
// Builds the datum and, when the primary user has save data, puts it there in place of the old
// one (appended last), marks the save changed and asks for a save.
void SaveVirtualDPadSettings();
// The front end's step: the defaults, then the live settings from the primary user's save data
// (the defaults when that user has none).
void LoadVirtualDPadSettingsAtFrontEnd();
// The live settings; the control-layout editor changes them in place.
VirtualDPadSettings& GetVirtualDPadSettings();
const VirtualDPadSettings& GetVirtualDPadDefaults();
// Both copies back to zero, as at start.
void ResetVirtualDPadSettings();
