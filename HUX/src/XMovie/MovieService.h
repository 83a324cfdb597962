// The movie service: the engine service task that advances the playing movie once per frame.
// The task application base makes it on the first movie and points it at the movie manager;
// its constructor publishes it as the process's movie service.
#pragma once

#include "XBase/HuxPtr.h"
#include "XTask/Service.h"

extern const CLSID CLSID_MovieService;

class XMovieManager;

class MovieService : public Service
{
public:
    MovieService();

    float UpdateScheduled(float time) override; // again after one logic step
    // The manager advances by the time since the last frame; the first frame it is given,
    // after the service starts or takes a new manager, advances it by 0.
    float UpdateEveryFrame(float time) override;
    uint32_t GetUpdateFlags() override; // scheduled and every frame

    void SetMovieManager(XMovieManager* manager);
    XMovieManager* GetMovieManager() const { return m_movieManager.Get(); }

    // The published service, or null.
    static MovieService* GetPublished();
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    ~MovieService() override;

private:
    HuxPtr<XMovieManager> m_movieManager;
    float m_lastTime = 0.0f;
    // Whether m_lastTime is a frame the current manager was given.
    bool m_timeKnown = false;
};
