// XGraphicalResourceManager: the singleton that owns the graphical resources (meshes, bitmaps,
// shader programs), owned by the object registry. The task manager gives it its per-frame
// update and has it release the items queued for release; the frame has it finalise, on the
// main thread, the resource groups whose loading has completed. It holds the one shader program
// library, which the game loads at start-up and the renderer resolves program names in.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "Xrm/XShaderProgLibraryHolder.h"

template <class T> class HuxSingletonFactory;

extern const CLSID CLSID_XGraphicalResourceManager;

class XGraphicalResourceManager final : public HuxObject<IXTypedObject, HUX::OnHeap>
{
public:
    static XGraphicalResourceManager* GetInstance();
    static XGraphicalResourceManager* PeekInstance();
    static HuxClass* GetStaticClass();
    HuxClass* GetClass() override { return GetStaticClass(); }

    HUX_BEGIN_INTERFACE_TABLE(XGraphicalResourceManager)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_END_INTERFACE_TABLE()

    // The per-frame update, given (now - last frame time) × 0.001.
    void Update(float value);
    // Queues an object for release by the next ReleasePending (a reference is taken).
    void QueueRelease(IXUnknown* object);
    // Under the lock: releases every queued item and empties the queue.
    void ReleasePending();
    // Under the lock: finalises every loaded group not yet finalised, on the calling thread.
    // Answers how many groups it finalised.
    uint32_t FinalisePending();

    // The program library (XShaderProgLibraryHolder tells each operation), under the lock: the
    // renderer's look-ups may append derived entries while the game installs sources.
    HRESULT LoadShaderProgramLibrary(const char* path);
    XPsProg* FindShaderProgram(const char* name, uint32_t kind);
    HRESULT SetShaderProgramSource(const char* name, const char* text);
    HRESULT AddShaderProgram(const char* name, XPsProg* program);
    // The library, or null until loaded or created.
    XShaderProgLibraryFolder* GetShaderProgramLibrary();

    uint32_t GetUpdateCount() const { return m_updates; }
    uint32_t GetPendingReleaseCount();

private:
    friend class HuxSingletonFactory<XGraphicalResourceManager>;
    XGraphicalResourceManager() = default;
    ~XGraphicalResourceManager() override;

    std::recursive_mutex m_lock;
    std::vector<HuxPtr<IXUnknown>> m_releaseQueue;
    XShaderProgLibraryHolder m_programs;
    uint32_t m_updates = 0;
};
