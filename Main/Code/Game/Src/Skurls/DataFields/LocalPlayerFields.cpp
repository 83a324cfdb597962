#include "Skurls/DataFields/LocalPlayerFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Online/NetSetup.h"

namespace
{
// The name of the local player a GAME_OFFLINE_LOBBY_USER names (empty when missing), " " for
// any other id. Nothing while an online match runs.
uint32_t PlayerName(cNDS_FieldRequest* request)
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr || lobby->IsOnline())
        return 1;
    XID_TypeIDSystem::GetInstance();
    const int32_t player = ContextRow(*request, g_XIDTypeNumbers.GAME_OFFLINE_LOBBY_USER);
    SetText(*request, player >= 0 ? static_cast<const char*>(lobby->GetPlayerName(player)) : " ");
    return 1;
}

uint32_t AnswerNothing(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {239, &PlayerName},
    {240, &AnswerNothing},
    {243, &AnswerNothing},
    {296, &AnswerNothing},
};
} // namespace

bool RegisterLocalPlayerFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
