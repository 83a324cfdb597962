#include "Skurls/DataFields/MatchRivalFields.h"

#include <vector>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "ui/DataBinding/cNDS_Store.h"

namespace
{
uint16_t RivalType()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers.GAME_RIVAL;
}

uint32_t RemoteRivals(cNDS_FieldRequest* request)
{
    if (request == nullptr || request->m_pStore == nullptr)
        return 0;
    if (!request->m_pStore->Create(cNDS_Store::kType_ID))
        return 0;
    const HuxPlatform::Confab session = Platform::GetConfab();
    // Without a match the rows stay as they are.
    if (!session.IsValid())
        return 1;
    const std::vector<HuxPlatform::Rival> rivals = session.GetRivals();
    std::vector<uint32_t> rows;
    for (uint32_t n = 1; n <= rivals.size() && n <= 0xFFFFu; ++n)
        if (!rivals[n - 1].IsLocal())
            rows.push_back(uint32_t(RivalType()) << 16 | n);
    return FillRows(*request, rows.data(), static_cast<uint32_t>(rows.size()), -1);
}

// The participant a row's id names: the match's rival n; an empty handle without a match, for
// another id or past the participants (one that left the match).
HuxPlatform::Rival RivalOf(uint32_t xid)
{
    const uint32_t n = xid & 0xFFFFu;
    if ((xid >> 16) != RivalType() || n == 0)
        return HuxPlatform::Rival();
    const HuxPlatform::Confab session = Platform::GetConfab();
    if (!session.IsValid())
        return HuxPlatform::Rival();
    const std::vector<HuxPlatform::Rival> rivals = session.GetRivals();
    return n <= rivals.size() ? rivals[n - 1] : HuxPlatform::Rival();
}

// The start the name and the mute share: the row's id, a blank text; false when the id names
// nothing at all.
bool BeginRivalRow(cNDS_FieldRequest& request)
{
    CopyContext(request);
    BlankText(request);
    const uint32_t type = request.m_InID >> 16;
    const uint32_t index = request.m_InID & 0xFFFFu;
    return type != 0 && (index != 0 || type == RivalType());
}

uint32_t RivalName(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    if (!BeginRivalRow(*request))
        return 1;
    const HuxPlatform::Rival rival = RivalOf(request->m_InID);
    if (rival.IsValid())
        SetText(*request, rival.GetName(false));
    return 1;
}

uint32_t ToggleRivalMute(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    if (!BeginRivalRow(*request) || !request->m_bSet)
        return 1;
    const HuxPlatform::Rival rival = RivalOf(request->m_InID);
    NetSetup* lobby = NetSetup::GetInstance();
    // The state read is the same rival's that is set, so two presses put it back.
    if (rival.IsValid() && lobby != nullptr)
    {
        VoiceChat& voice = lobby->GetVoiceChat();
        voice.SetMuted(rival, !voice.IsMuted(rival));
    }
    return 1;
}

constexpr DataFieldRow kFields[] = {
    {548, &RemoteRivals},
    {549, &RivalName},
    {550, &ToggleRivalMute},
};
} // namespace

bool RegisterMatchRivalFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}

uint32_t MatchPlayerListScene(cIP2_2DP*, uint32_t)
{
    return 1;
}
