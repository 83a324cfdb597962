// XCallbackPublisher: a heap object that hands what is published to one callback its owner
// sets. It is counted like every engine object and tracked by its plain class record.
#pragma once

#include "XBase/HuxClass.h"
#include "XBase/HuxObject.h"
#include "XBase/IXPublisher.h"

extern const CLSID CLSID_XCallbackPublisher;

class XCallbackPublisher : public HuxObject<IXCallbackPublisher, HUX::OnHeap>
{
public:
    // Made with count 0 and no callback, linked into the class's live list (null when out of
    // memory). The class record's factory makes them the same way.
    static XCallbackPublisher* Create();
    static HuxClass* GetStaticClass();
    ~XCallbackPublisher() override = default;

    HUX_BEGIN_INTERFACE_TABLE(XCallbackPublisher)
    HUX_INTERFACE_ENTRY(IXCallbackPublisher)
    HUX_INTERFACE_ENTRY(IXPublisher)
    HUX_END_INTERFACE_TABLE()

    // Answers the callback's status, or E_FAIL without a callback.
    HRESULT Publish(void* a, void* b) override;
    // The same token for every XCallbackPublisher.
    const void* GetPublisherType() override;
    HRESULT SetCallback(XPublisherCallback callback) override;
    virtual HuxClass* GetClass();

private:
    XCallbackPublisher();

    XPublisherCallback m_pCallback = nullptr;
};
