#include "XMovie/MovieService.h"

#include "XBase/HuxClassRegistrar.h"
#include "XBase/XServiceClass.h"
#include "XMovie/XMovieManager.h"
#include "XMovie/XMovieModule.h"

const CLSID CLSID_MovieService = {
    0x26ED7DAA, 0x8A31, 0x495D, {0x88, 0x1C, 0xF9, 0xFB, 0xF3, 0x81, 0x07, 0x0D}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "MovieService", 0, sizeof(MovieService), &CLSID_MovieService, &g_XMovieModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(MovieService::GetStaticClass());
MovieService* g_pMovieService = nullptr;
} // namespace

HuxClass* MovieService::GetStaticClass()
{
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &MovieService::Create);
    return &record;
}

IXUnknown* MovieService::Create()
{
    return static_cast<IXSerializable*>(new MovieService);
}

MovieService::MovieService() : Service(GetStaticClass())
{
    g_pMovieService = this;
}

MovieService::~MovieService()
{
    if (g_pMovieService == this)
        g_pMovieService = nullptr;
}

MovieService* MovieService::GetPublished()
{
    return g_pMovieService;
}

void MovieService::SetMovieManager(XMovieManager* manager)
{
    // A manager new to the service has not seen the frames before: its first frame is no step.
    if (manager != m_movieManager.Get())
        m_timeKnown = false;
    m_movieManager = manager;
}

float MovieService::UpdateScheduled(float)
{
    return kTaskLogicStep;
}

float MovieService::UpdateEveryFrame(float time)
{
    // The first frame only learns the time: a movie started at game time 10 s must not jump
    // 10 s at once.
    if (m_movieManager)
        m_movieManager->Update(m_timeKnown ? time - m_lastTime : 0.0f);
    m_lastTime = time;
    m_timeKnown = true;
    return 0.0f;
}

uint32_t MovieService::GetUpdateFlags()
{
    return kTaskUpdateFlag_Scheduled | kTaskUpdateFlag_EveryFrame;
}
