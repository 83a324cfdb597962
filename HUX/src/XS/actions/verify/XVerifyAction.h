// XVerifyAction: reports structural faults of a graph to its output stream: interior nodes
// that hold one child twice, fixed-function shaders holding one attribute twice or two of one
// kind, shapes without geometry, shader or bones, and a graph that leads back into itself. It
// never repairs. Made by class id; the bitmap and sprite-set descriptors keep one.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/IXStream.h"
#include "XCtr/HuxActionImpl.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/verify/IXVerifyAction.h"

extern const CLSID CLSID_XVerifyAction;

class XVerifyAction final : public HuxActionImpl<IXVerifyAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XVerifyAction)
    HUX_INTERFACE_ENTRY(IXVerifyAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXVerifyAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXVerifyAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XVerifyAction* Of(XActionBase* action) { return static_cast<XVerifyAction*>(action); }

    HRESULT SetOutputStream(IXSequentialStream* stream) override;
    IXSequentialStream* GetOutputStream() override { return m_stream.Get(); }
    uint32_t GetFirstValue() override { return 0; }
    uint32_t GetSecondValue() override { return 0; }

    // A walk that went round a cycle (or past the deepest path) ends the report with one line
    // naming the first node it refused.
    HRESULT PostApply(XContainer* node) override;

    // One message, cut to the report's 1,031 characters; dropped without a stream.
    void Report(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    XVerifyAction() = default;
    ~XVerifyAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    HuxPtr<IXSequentialStream> m_stream;
};

HRESULT XVerifyContainer(XActionBase* action, XContainer* node);
HRESULT XVerifyInteriorNode(XActionBase* action, XContainer* node);
HRESULT XVerifyGroup(XActionBase* action, XContainer* node);
HRESULT XVerifyCore(XActionBase* action, XContainer* node);
HRESULT XVerifySimpleShader(XActionBase* action, XContainer* node);
HRESULT XVerifyShape(XActionBase* action, XContainer* node);
HRESULT XVerifySkinShape(XActionBase* action, XContainer* node);
