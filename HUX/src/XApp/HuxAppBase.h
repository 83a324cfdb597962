// HuxHelp::HuxAppBase: the first of the three application bases. It owns the program's
// storages (the virtual file system over the platform's default storage) and its name, mounts
// folders and archives, and starts and finishes the application. Not reference counted: the
// owner of the application object (the game's start-up record) deletes it.
#pragma once

#include <cstdint>

#include "XApp/HuxAppDesc.h"
#include "XApp/IXApplication.h"
#include "XApp/SplitCommandLine.h"
#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"
#include "XBase/XString.h"

namespace HuxHelp
{
class HuxAppBase : public HuxObject<IXApplication, HUX::OnStackNoRefCnt>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(HuxAppBase)
    HUX_INTERFACE_ENTRY(IXApplication)
    HUX_INTERFACE_ENTRY_AS(IID_IXUnknown, IXApplication)
    HUX_END_INTERFACE_TABLE()

    // The path's last four characters, lower-cased, decide: ".zip" mounts through the zip
    // manager, anything else opens a folder storage of the base storage. Either goes in front
    // of the virtual file system; a failure is answered unchanged and nothing is mounted.
    HRESULT Mount(const char* path) override;
    HRESULT AddStorage(IXStorage* storage, bool append) override;
    int32_t HandleMessage(const Message* message) override;
    HuxClass* GetClass() override;
    HRESULT Run() override;
    HRESULT Initialise(const HuxAppDesc* description) override;
    HRESULT Shutdown() override;
    HRESULT RequestRendererReset() override;

    // The registry and the application take the description's name; the virtual file system
    // is made over the platform's default storage and becomes the process default storage;
    // then the application's Initialise runs and its result is answered.
    static HRESULT Start(HuxAppBase* application, const HuxAppDesc* description);
    // Shutdown, then the registry's application name is emptied and the process default
    // storage, while it is still this application's file system, is its base storage again.
    static HRESULT Finish(HuxAppBase* application);
    // The command line the shell published; null outside the creation of the application.
    static XStringVector* GetCommandLine();

    const XString& GetName() const { return m_name; }
    IXMultiStorage* GetMultiStorage() const { return m_pMultiStorage; }
    IXStorage* GetBaseStorage() const { return m_pBaseStorage; }

    static HuxClass* GetStaticClass();

protected:
    HuxAppBase() = default;
    // Gives the default storage back as Finish does, then releases the base storage, the
    // virtual file system and the name.
    virtual ~HuxAppBase();

private:
    // A finished application's file system keeps its mounts and storages; left as the default,
    // every later open by path (the next application's start, a plain file read) would go
    // through them.
    void GiveBackDefaultStorage();

    XString m_name;
    HuxPtr<IXMultiStorage> m_pMultiStorage;
    HuxPtr<IXStorage> m_pBaseStorage;
};
} // namespace HuxHelp
