// The task application's movie entry points: the front end starts and stops full-motion video
// here, while the movie service (a root task) advances whatever the manager plays.
#include "XApp/HuxTaskAppBase.h"

#include "XBase/Huxmo.h"
#include "XMovie/IXMovieManager.h"
#include "XMovie/MovieService.h"
#include "XMovie/XMovieManager.h"
#include "XTask/TaskManager.h"

namespace HuxHelp
{
HRESULT HuxTaskAppBase::StartMovie(IXMovieTarget* target)
{
    // The application's own service: another one published elsewhere may not be in its table.
    if (!m_pMovieService)
    {
        if (!m_pTaskManager)
            return E_FAIL;
        IXUnknown* object = Huxmo::GetInstance()->CreateInstance(&CLSID_MovieService);
        if (object == nullptr)
            return E_FAIL;
        IXSerializable* serializable = nullptr;
        if (FAILED(object->QueryInterface(&IID_IXSerializable, reinterpret_cast<void**>(&serializable))) ||
            serializable == nullptr)
        {
            // Nobody took the new object: one reference and its release destroy it.
            object->AddRef();
            object->Release();
            return E_FAIL;
        }
        BaseTask* task = static_cast<BaseTask*>(serializable);
        // The class id could name another record; only a movie service is kept as one.
        MovieService* service = BaseTask::ClassDerivesFrom(task->GetClass(), MovieService::GetStaticClass())
                                    ? static_cast<MovieService*>(task)
                                    : nullptr;
        if (service != nullptr && AddRootTask(service) != nullptr)
            m_pMovieService = service;
        serializable->Release();
        if (!m_pMovieService)
            return E_FAIL;
    }

    XMovieManager* manager = XMovieManager::GetInstance();
    if (manager == nullptr)
        return E_FAIL;
    m_pMovieService->SetMovieManager(manager);
    return manager->SetTarget(target);
}

HRESULT HuxTaskAppBase::StopMovie()
{
    if (!m_pMovieService)
        return S_OK;
    m_pMovieService->SetMovieManager(nullptr);
    return Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XMovieManager);
}
} // namespace HuxHelp
