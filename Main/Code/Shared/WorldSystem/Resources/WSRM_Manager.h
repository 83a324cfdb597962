// WSRM_Manager: the world resource manager, which knows every resource file of the world's
// data by kind and path and loads the kinds through the callbacks registered for them (the UI
// registers its texture loader for the texture kind). The UI start-up starts it on "uidata:/".
// The newest live one is current; the process has one from its first use on. Until the
// resource lists are read it holds no resource: starting succeeds and loading finds nothing.
#pragma once

#include <cstdint>

#include "XBase/HuxPublished.h"
#include "XBase/XString.h"

class WSRM_Resource;

class WSRM_Manager : public HuxPublished<WSRM_Manager>
{
public:
    // The kinds the game registers for or loads at start.
    static constexpr uint32_t kType_Texture = 0;
    static constexpr uint32_t kType_Prefab = 1;
    static constexpr uint32_t kTypeCount = 14;

    // Loads the resource and answers it, or null when it could not be loaded.
    typedef WSRM_Resource* (*LoadCallback)(WSRM_Resource* resource);
    typedef void (*ReleaseCallback)(WSRM_Resource* resource);
    typedef void (*ReloadCallback)(WSRM_Resource* resource);

    WSRM_Manager() = default;
    virtual ~WSRM_Manager() = default;

    static WSRM_Manager* GetInstance();

    // Whether a root's resources were read.
    virtual bool IsStarted() { return !m_root.IsEmpty(); }
    // Reads the resource lists found under the root; false when there are none.
    virtual bool Start(const char* root);
    virtual void SetTextureCallbacks(uint32_t type, LoadCallback load, ReleaseCallback release);
    virtual void SetReloadCallback(uint32_t type, ReloadCallback reload);
    // A kind always loaded stays loaded while the game runs.
    virtual void SetAlwaysLoaded(uint32_t type);
    // Loads every resource of the kind; false when one failed.
    virtual bool LoadType(uint32_t type);

    const XString& GetRoot() const { return m_root; }
    LoadCallback GetLoadCallback(uint32_t type) const
    {
        return type < kTypeCount ? m_kinds[type].load : nullptr;
    }
    ReleaseCallback GetReleaseCallback(uint32_t type) const
    {
        return type < kTypeCount ? m_kinds[type].release : nullptr;
    }
    ReloadCallback GetReloadCallback(uint32_t type) const
    {
        return type < kTypeCount ? m_kinds[type].reload : nullptr;
    }
    bool IsAlwaysLoaded(uint32_t type) const { return type < kTypeCount && m_kinds[type].alwaysLoaded; }

private:
    struct Kind
    {
        LoadCallback load = nullptr;
        ReleaseCallback release = nullptr;
        ReloadCallback reload = nullptr;
        bool alwaysLoaded = false;
    };

    XString m_root;
    Kind m_kinds[kTypeCount];
};
