// The small steps the title and lobby set-up scenes share: the flow's messages, the last input,
// the top scene and focus tests, starting an item's timeline, the lobby and landscape services'
// busy answers, and the primary user's scheme written into the lobby's options.
#pragma once

#include <cstdint>

class cIP2_2DP;
class cIP2_2DScene;
struct SceneItemRef;

namespace TitleSceneSupport
{
constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;
constexpr uint32_t kMsg_Exit = 3;
// The 2D UI's last input code for accept.
constexpr uint32_t kAcceptInput = 11;
// The bit of the primary user's gamer's involvement mask a hosted lobby marks.
constexpr uint32_t kLobbyInvolvedBit = 1;

bool IsAcceptPending();
void ClearLastInput();
bool IsTop(const cIP2_2DScene* scene);
// Whether the scene's focused item is the one held.
bool IsFocused(cIP2_2DScene* scene, const SceneItemRef& item);
// Starts timeline n of the item (mode 1, time 0); nothing for a missing item or one without
// timelines.
void StartEvent(cIP2_2DP* item, int32_t event);
bool HasEvents(const cIP2_2DP* item);
bool IsLobbyActive();
// A landscape is being made (or no service exists to make one).
bool IsLandscapeBusy();
void ClearPrimaryInvolved();
// The primary user's default scheme into the lobby's selected options and made current; when
// it is not one of the list, scheme 0.
void WriteUserScheme();
} // namespace TitleSceneSupport
