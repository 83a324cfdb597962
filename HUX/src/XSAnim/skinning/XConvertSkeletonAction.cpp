/*
 * Sets up the skeleton conversion action's class record and manages its per-run state. The
 * namespace-scope objects build on one another, from method table to class to registrar, while
 * PreApply returns the frame stack and byte list to a fixed starting state.
 */
#include "XSAnim/skinning/XConvertSkeletonAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XSAnim/skinning/XSAuxModule.h"

const IID IID_IXConvertSkeletonAction = {
    0x4D7A19C2, 0x85E3, 0x4F60, {0xB3, 0x1E, 0x6C, 0x02, 0xD9, 0x47, 0xA8, 0x5F}};
const CLSID CLSID_XConvertSkeletonAction = {
    0xE2396B07, 0x1FD4, 0x4A8C, {0x97, 0x6B, 0x3D, 0xC5, 0x80, 0x1A, 0x2E, 0x74}};

namespace
{
// No handlers of its own: everything comes from the base action.
const XActionMethodEntry kMethods[] = {
    {nullptr, nullptr, 0, 0},
};

// Being constinit, the record is complete before any dynamic initialisation, so g_class can take
// its address at once.
constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XConvertSkeletonAction, "XConvertSkeletonAction_Methods", kMethods);
constexpr HuxClassDescriptor kDescriptor = {"XConvertSkeletonAction",
                                            0,
                                            sizeof(XConvertSkeletonAction),
                                            &CLSID_XConvertSkeletonAction,
                                            &g_XSAuxModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XConvertSkeletonAction>,
                     &g_methods);
// Has to stay below g_class: objects in one source file are initialised in order of definition.
HuxClassRegistrar s_registrar(&g_class);
} // namespace

XActionClass* XConvertSkeletonAction::GetStaticClass()
{
    return &g_class;
}

XConvertSkeletonAction::~XConvertSkeletonAction()
{
    m_bytes.clear();
    EmptyFrames();
    m_target.Reset();
}

// Removes frames from the back, so the newest is destroyed first.
void XConvertSkeletonAction::EmptyFrames()
{
    while (!m_frames.empty())
        m_frames.pop_back();
}

HRESULT XConvertSkeletonAction::PreApply(XContainer*)
{
    m_counter = 0;
    // Both containers are emptied before one frame and one zero byte are added, so a repeated run
    // starts with exactly one of each. The target object is left as set.
    EmptyFrames();
    m_bytes.clear();
    m_frames.emplace_back();
    m_bytes.push_back(0);
    return S_OK;
}

HRESULT XConvertSkeletonAction::SetTargetObject(IXUnknown* object)
{
    // HuxPtr takes the new reference before it lets the old one go.
    m_target = object;
    return S_OK;
}
