// The movie manager: the registry singleton through which the game starts, loops and stops
// movies. It holds the movie player singleton and forwards to it; the movie service calls its
// Update once per frame.
#pragma once

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxSingletonClass.h"
#include "XMovie/IXMovieManager.h"

class XMoviePlayer;

class XMovieManager final : public HuxObject<IXMovieManager, HUX::OnHeap>
{
public:
    using InterfaceType = IXMovieManager;

    static XMovieManager* GetInstance();
    static XMovieManager* PeekInstance();
    static HuxClass* GetStaticClass();

    HRESULT SetTarget(IXMovieTarget* target) override;
    HRESULT Update(float dt) override;
    HRESULT PlayVideo(const char* path, uint32_t width, uint32_t height, float volume) override;
    HRESULT PlaySequence(int32_t count, const char (*names)[64], uint32_t width, uint32_t height,
                         float volume) override;
    HRESULT SetOptions(uint8_t optionA, uint8_t looped) override;
    HRESULT Stop() override;
    uint8_t IsPlaying() override { return m_playing; }
    uint8_t GetOptionA() override { return m_optionA; }
    HRESULT SetBackend(IXMovieBackend* backend) override;
    void SetBackendName(const char* text) override;
    HuxClass* GetClass() override;

    XMoviePlayer* GetPlayer() const { return m_player; }

    HUX_BEGIN_INTERFACE_TABLE(XMovieManager)
    HUX_INTERFACE_ENTRY_AS(IID_IXUnknown, IXMovieManager)
    HUX_END_INTERFACE_TABLE()

private:
    XMovieManager();
    ~XMovieManager() override;
    friend class HuxSingletonFactory<XMovieManager>;

    XMoviePlayer* m_player = nullptr; // the singleton; the registry holds it
    uint8_t m_playing = 0;
    uint8_t m_optionA = 1; // kept for the caller only
    uint8_t m_looped = 0;
};
