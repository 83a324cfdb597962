/*
 * Copies a graph by recursion: CloneObject copies one object, dispatches the objects that copy
 * refers to, and writes what comes back into the copy, not the source. m_copies pairs originals
 * with copies for one pass, which is what ends a cycle, and m_result carries each nested call's
 * answer to its caller. PreApply has to run before the first object is handled, because mode 0
 * depends on the root flag it sets.
 */
#include "XS/actions/clone/XCloneAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSModule.h"
#include "XS/nodes/XCore.h"
#include "XS/nodes/XInteriorNode.h"

const IID IID_IXCloneAction = {0xD27E4A90, 0x1B6C, 0x4F38, {0x95, 0x0E, 0x63, 0xA7, 0x2C, 0xF4, 0x81, 0x5B}};
const CLSID CLSID_XCloneAction = {
    0x48F3B1C6, 0x7D25, 0x4A09, {0xB1, 0x8E, 0xD5, 0x3C, 0x60, 0x9A, 0x27, 0xE4}};

namespace
{
const XActionMethodEntry kCloneMethods[] = {
    {&CLSID_XContainer, &XCloneHandler, kXActionMethod_Plain, 0},
    {nullptr, nullptr, 0, 0},
};

constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XCloneAction, "XCloneAction_Methods", kCloneMethods);
constexpr HuxClassDescriptor kDescriptor = {
    "XCloneAction", 0, sizeof(XCloneAction), &CLSID_XCloneAction, &g_XSModule, 0, 0, 0, nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XCloneAction>, &g_methods);
HuxClassRegistrar s_registrar(&g_class);
} // namespace

XActionClass* XCloneAction::GetStaticClass()
{
    return &g_class;
}

HRESULT XCloneAction::PreApply(XContainer*)
{
    m_rootPending = true;
    return S_OK;
}

HRESULT XCloneAction::PostApply(XContainer*)
{
    m_copies.clear();
    return S_OK;
}

HRESULT XCloneAction::SetCloneMode(uint32_t mode)
{
    m_mode = mode;
    return S_OK;
}

HRESULT XCloneAction::AddSharedClass(HuxClass* record)
{
    m_sharedClasses.push_back(record);
    return S_OK;
}

HRESULT XCloneAction::SetCloneCallback(XCloneCallback callback, void* userData)
{
    m_callback = callback;
    m_userData = userData;
    return S_OK;
}

HRESULT XCloneAction::ClearSharedClasses()
{
    m_sharedClasses.clear();
    return S_OK;
}

// The first call in a pass takes the root flag and clears it, whatever the mode. Mode 0 answers
// from that flag alone, without consulting the shared classes or the callback.
bool XCloneAction::DecidesCopy(XContainer* object)
{
    const bool root = m_rootPending;
    m_rootPending = false;
    if (m_mode == kCloneRoot)
        return root;
    const HuxClass* record = object->GetClass();
    bool copy = true;
    if (m_mode == kCloneStructure)
        copy = XSIsKindOf(record, XInteriorNode::GetStaticClass()) ||
               XSIsKindOf(record, XCore::GetStaticClass());
    for (const HuxClass* shared : m_sharedClasses)
    {
        if (shared != nullptr && XSIsKindOf(record, shared))
        {
            copy = false;
            break;
        }
    }
    if (m_callback == nullptr)
        return copy;
    // Bit 0 alone counts: an answer of 3 copies, while 2 shares even if the default was 1.
    return (m_callback(object, copy ? 1u : 0u, m_userData) & 1) != 0;
}

HRESULT XCloneAction::CloneObject(XContainer* object)
{
    if (!DecidesCopy(object))
    {
        XContainer* known = XSFindCopy(m_copies, object);
        m_result = known != nullptr ? known : object;
        return S_OK;
    }
    if (XContainer* known = XSFindCopy(m_copies, object))
    {
        m_result = known;
        return S_FALSE;
    }
    // Held here: the recursion below overwrites the result.
    const HuxPtr<XContainer> copy(XSCopyObject(m_copies, object));
    if (copy == nullptr)
    {
        m_result = object; // a class that makes no instance is shared
        return S_OK;
    }
    XSForEachReference(copy,
                       [&](XContainer* referenced, const XSReferenceSlot& slot)
                       {
                           // The map is asked in mode 0 too, so a root that refers to itself ends
                           // up referring to its copy, while its other references stay shared.
                           XContainer* replacement = XSFindCopy(m_copies, referenced);
                           if (replacement == nullptr && m_mode != kCloneRoot)
                           {
                               // Cleared so that a dispatch that sets no result reads as null and
                               // leaves the slot alone, instead of picking up the previous
                               // sibling's answer.
                               m_result.Reset();
                               Dispatch(referenced);
                               replacement = m_result.Get();
                           }
                           if (replacement != nullptr && replacement != referenced)
                               XSWriteReference(copy, slot, replacement);
                       });
    // Set after the recursion, so the outermost call writes last and the root's copy is what
    // remains.
    m_result = copy;
    return S_OK;
}

HRESULT XCloneHandler(XActionBase* action, XContainer* node)
{
    return XCloneAction::Of(action)->CloneObject(node);
}
