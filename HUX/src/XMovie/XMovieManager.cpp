/*
 * Forwards movie calls to the one XMoviePlayer, fetched in the constructor, and keeps beside it
 * only the playing flag and two options. The loop option reaches the player as an argument when a
 * movie starts, so SetOptions has to come before the play call it is meant for. Playing state
 * flows back through Update. Every HRESULT method here returns S_OK, so a start failure shows in
 * the player's own state, not in the result.
 */
#include "XMovie/XMovieManager.h"

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XMovie/IXMovieBackend.h"
#include "XMovie/XMovieModule.h"
#include "XMovie/XMoviePlayer.h"

const CLSID CLSID_XMovieManager = {
    0x43969D97, 0x60AA, 0x4C5E, {0xB2, 0xF6, 0xA9, 0xF3, 0x0C, 0x82, 0xA9, 0x44}};

namespace
{
constexpr HuxClassDescriptor kManagerDescriptor = {
    "XMovieManager", 0, sizeof(XMovieManager), &CLSID_XMovieManager, &g_XMovieModule, 0, 0, 0, nullptr};
HuxSingletonClass g_managerRecord(&kManagerDescriptor, &g_managerRecord,
                                  &HuxSingletonFactory<XMovieManager>::Create);
const HuxClassRegistrar g_managerRegistrar(&g_managerRecord);
} // namespace

XMovieManager::XMovieManager() : m_player(XMoviePlayer::GetInstance()) {}

XMovieManager::~XMovieManager()
{
    Stop();
    // Stop needs the pointer, so it is cleared only afterwards, and before the registry may
    // release the player it points to.
    m_player = nullptr;
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XMoviePlayer);
    HuxSingletonFactory<XMovieManager>::Forget(this);
}

XMovieManager* XMovieManager::GetInstance()
{
    return HuxSingletonFactory<XMovieManager>::GetInstance();
}

XMovieManager* XMovieManager::PeekInstance()
{
    return HuxSingletonFactory<XMovieManager>::PeekInstance();
}

HuxClass* XMovieManager::GetStaticClass()
{
    return &g_managerRecord;
}

HuxClass* XMovieManager::GetClass()
{
    return &g_managerRecord;
}

HRESULT XMovieManager::SetTarget(IXMovieTarget* target)
{
    if (m_player != nullptr)
        m_player->SetTarget(target);
    return S_OK;
}

HRESULT XMovieManager::Update(float dt)
{
    // False from the player means the movie is over or no backend is attached; this is the one
    // place that clears m_playing.
    if (m_player == nullptr || !m_player->Update(dt))
        m_playing = 0;
    return S_OK;
}

HRESULT XMovieManager::PlayVideo(const char* path, uint32_t width, uint32_t height, float volume)
{
    if (m_player != nullptr)
        m_player->PlayVideo(path, width, height, m_looped, volume);
    m_playing = 1;
    return S_OK;
}

HRESULT XMovieManager::PlaySequence(int32_t count, const char (*names)[64], uint32_t width, uint32_t height,
                                    float volume)
{
    // The player keeps the names pointer without copying the texts, so the caller's array must
    // stay valid while the sequence plays.
    if (m_player != nullptr)
        m_player->PlaySequence(count, names, width, height, m_looped, volume);
    m_playing = 1;
    return S_OK;
}

HRESULT XMovieManager::SetOptions(uint8_t optionA, uint8_t looped)
{
    m_optionA = optionA;
    m_looped = looped;
    return S_OK;
}

HRESULT XMovieManager::Stop()
{
    if (m_player != nullptr)
        m_player->Stop();
    return S_OK;
}

HRESULT XMovieManager::SetBackend(IXMovieBackend* backend)
{
    if (m_player != nullptr)
        m_player->SetBackend(backend);
    return S_OK;
}

void XMovieManager::SetBackendName(const char* text)
{
    if (m_player != nullptr)
        m_player->SetBackendName(text);
}
