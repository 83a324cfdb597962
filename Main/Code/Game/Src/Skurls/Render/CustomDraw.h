// CustomDraw: the game entity that, while it is alive and attached, installs the draw handler of
// XCustomDraw nodes in the renderer's draw action. The handler draws the node as an empty shape,
// turns the Metal action's two state overrides (wire-frame fill, no culling) off and then asks
// the task the node carries to draw (DrawCustom, a no-op here, for derived entities). Several entities may live at once: the handler goes with the last of them.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"

extern const CLSID CLSID_CustomDraw;

class XActionBase;
class XContainer;
class XCustomDraw;

class CustomDraw : public BaseEntity
{
public:
    // What a derived entity draws for the node; nothing here.
    virtual void DrawCustom(XCustomDraw* node, XActionBase* action);

    int32_t GetRunState() override { return 2; }
    void OnDetached() override;

    // The installed handler, as the draw action calls it.
    static HRESULT DrawNode(XActionBase* action, XContainer* node);
    // How many entities hold the handler in now.
    static uint32_t GetInstallCount();
    // The process's end: the empty shape the handler draws goes.
    static void ReleaseShared();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit CustomDraw(HuxClass* record = GetStaticClass());
    ~CustomDraw() override;

private:
    void Uninstall();

    HuxPtr<IXUnknown> m_action;
};
