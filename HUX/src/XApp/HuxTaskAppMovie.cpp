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
    MovieService* service = MovieService::GetPublished();
    if (service == nullptr)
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
        BaseTask* added = AddRootTask(static_cast<BaseTask*>(serializable));
        serializable->Release();
        if (added == nullptr)
            return E_FAIL;
        service = MovieService::GetPublished();
        if (service == nullptr)
            return E_FAIL;
    }

    XMovieManager* manager = XMovieManager::GetInstance();
    if (manager == nullptr)
        return E_FAIL;
    service->SetMovieManager(manager);
    return manager->SetTarget(target);
}

HRESULT HuxTaskAppBase::StopMovie()
{
    MovieService* service = MovieService::GetPublished();
    if (service == nullptr)
        return S_OK;
    service->SetMovieManager(nullptr);
    return Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XMovieManager);
}
} // namespace HuxHelp
