/*
 * Walks the source graph depth first and makes copies on the way back up, where a reference below
 * has changed. If A refers to B and B to C, and the callback picks just C, then C is copied, B is
 * copied to hold the new C, and A to hold the new B. m_copies serves the whole pass, m_walking
 * holds the objects on the current path, m_inherited carries a 3 downwards, and m_result returns
 * each call's answer.
 */
#include "XS/actions/clone/XConservativeCloneAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XS/core/XSModule.h"

const IID IID_IXConservativeCloneAction = {
    0x8E51C7A3, 0x04D9, 0x4B6F, {0xA2, 0x7C, 0x1E, 0xB8, 0x93, 0x5D, 0x60, 0xC1}};
const CLSID CLSID_XConservativeCloneAction = {
    0x2C94D86F, 0xE13A, 0x4705, {0x8F, 0x42, 0x7B, 0x09, 0xA5, 0xD1, 0x3E, 0x96}};

namespace
{
const XActionMethodEntry kConservativeMethods[] = {
    {&CLSID_XContainer, &XConservativeCloneHandler, kXActionMethod_Plain, 0},
    {nullptr, nullptr, 0, 0},
};

constinit HuxComponentRecord g_methods = XActionMethodsRecord(
    &CLSID_XConservativeCloneAction, "XConservativeCloneAction_Methods", kConservativeMethods);
constexpr HuxClassDescriptor kDescriptor = {"XConservativeCloneAction",
                                            0,
                                            sizeof(XConservativeCloneAction),
                                            &CLSID_XConservativeCloneAction,
                                            &g_XSModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XConservativeCloneAction>,
                     &g_methods);
HuxClassRegistrar s_registrar(&g_class);
} // namespace

XActionClass* XConservativeCloneAction::GetStaticClass()
{
    return &g_class;
}

HRESULT XConservativeCloneAction::PreApply(XContainer*)
{
    m_inherited = kKeep;
    m_walking.clear();
    // Decide calls the callback without testing it, so a pass without one has to fail here.
    return m_callback != nullptr ? S_OK : E_FAIL;
}

HRESULT XConservativeCloneAction::PostApply(XContainer*)
{
    m_copies.clear();
    m_walking.clear();
    return S_OK;
}

HRESULT XConservativeCloneAction::SetCloneMode(uint32_t mode)
{
    m_mode = mode;
    return S_OK;
}

HRESULT XConservativeCloneAction::SetCloneCallback(XConservativeCloneCallback callback, void* userData)
{
    m_callback = callback;
    m_userData = userData;
    return S_OK;
}

// The inherited value is 0 or 3 and is merged in by bits: below a 3, answers of 0, 1 and 2 all
// become 3. Without it a 2 stays 2 and counts as keep. Higher bits survive the merge, so 4 below a
// 3 gives 7, which is also keep.
uint32_t XConservativeCloneAction::Decide(XContainer* object)
{
    const uint32_t decision = static_cast<uint32_t>(m_callback(object, m_userData)) | m_inherited;
    return decision == kCopy || decision == kCopyAllBelow ? decision : uint32_t(kKeep);
}

HRESULT XConservativeCloneAction::CloneObject(XContainer* object)
{
    if (XContainer* known = XSFindCopy(m_copies, object))
    {
        m_result = known;
        return S_OK;
    }
    const bool walking = m_walking.count(object) != 0;
    // Below a 3 an object already on the path is not passed over, since it may have been kept so
    // far and now has to be copied as well.
    if (walking && m_inherited != kCopyAllBelow)
    {
        m_result = object; // a cycle: the walk further up decides for it
        return S_OK;
    }

    const uint32_t inherited = m_inherited;
    const uint32_t decision = Decide(object);
    if (decision == kCopyAllBelow)
        m_inherited = kCopyAllBelow;
    // Held here: the recursion below overwrites the result.
    HuxPtr<XContainer> copy;
    if (decision != kKeep)
        copy = XSCopyObject(m_copies, object);
    if (walking && copy == nullptr)
    {
        // A cycle below a 3 through an object that is not copied: closes on the original.
        m_inherited = inherited;
        m_result = object;
        return S_OK;
    }
    if (!walking)
        m_walking.insert(object);

    // The source's slots are walked because a copy may not exist yet. One made partway needs no
    // second look at earlier slots: those were skipped because their references had not changed.
    XSForEachReference(object,
                       [&](XContainer* referenced, const XSReferenceSlot& slot)
                       {
                           XContainer* replacement = XSFindCopy(m_copies, referenced);
                           if (replacement == nullptr)
                           {
                               m_result.Reset();
                               Dispatch(referenced);
                               replacement = m_result != nullptr ? m_result.Get() : referenced;
                           }
                           if (replacement == referenced && copy == nullptr)
                               return;
                           // Something below changed: this object is copied now, on demand.
                           if (copy == nullptr)
                               copy = XSCopyObject(m_copies, object);
                           if (copy != nullptr && replacement != referenced)
                               XSWriteReference(copy, slot, replacement);
                       });

    // The entry belongs to the call that inserted it; a nested visit to the same object must leave
    // it in place.
    if (!walking)
        m_walking.erase(object);
    // Restored so that a 3 reaches what lies below this object but not its siblings.
    m_inherited = inherited;
    m_result = copy != nullptr ? copy.Get() : object;
    return S_OK;
}

HRESULT XConservativeCloneHandler(XActionBase* action, XContainer* node)
{
    return XConservativeCloneAction::Of(action)->CloneObject(node);
}
