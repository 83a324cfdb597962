/*
 * Builds small graphs of probe nodes and records the order in which a walk reaches them. A probe
 * carries its name and a logging function; the base action calls that function, while the status
 * action handles the same class itself and turns the name into a result. Both paths write to one
 * shared log, which Walk clears first and returns as a copy, so a later walk does not disturb an
 * earlier result.
 */
#include "HUX/src/XS/actions/XSActionTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "XCtr/XAction.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"

namespace XSTest
{
namespace
{
// The cast is unchecked: the node must be an XSceneFunc whose parameter is a null-terminated
// string.
const char* NameOf(XContainer* node)
{
    return static_cast<const char*>(static_cast<XSceneFunc*>(node)->m_params);
}

void LogProbe(XActionBase*, XSceneFunc* node)
{
    ProbeLog().push_back(NameOf(node));
}

HRESULT StatusProbe(XActionBase*, XContainer* node)
{
    const char* name = NameOf(node);
    ProbeLog().push_back(name);
    // Only the start of the name counts, so "fail2" fails and "one-b" answers S_FALSE, and a graph
    // can hold several distinct probes of each kind.
    if (std::strncmp(name, "fail", 4) == 0)
        return E_FAIL;
    if (std::strncmp(name, "one", 3) == 0)
        return S_FALSE;
    return S_OK;
}
} // namespace

std::vector<std::string>& ProbeLog()
{
    static std::vector<std::string> log;
    return log;
}

HuxPtr<XSceneFunc> Probe(const char* name)
{
    HuxPtr<XSceneFunc> probe = Make<XSceneFunc>();
    probe->m_function = reinterpret_cast<void*>(&LogProbe);
    // Only the pointer is stored, so the text must outlive the probe, as a string literal does.
    probe->m_params = const_cast<char*>(name);
    return probe;
}

HuxPtr<IXAction> BaseAction()
{
    HuxPtr<IXAction> action;
    IXUnknown* made = XAction::GetStaticClass()->CreateInstance();
    if (made != nullptr)
        action = static_cast<IXAction*>(made);
    return action;
}

HuxPtr<IXAction> StatusAction()
{
    HuxPtr<IXAction> action = BaseAction();
    if (action != nullptr)
    {
        EXPECT_EQ(action->GetDispatchTable()->AddHandler(XSceneFunc::GetStaticClass(), &StatusProbe, 0),
                  S_OK);
    }
    return action;
}

std::vector<std::string> Walk(IXAction* action, XContainer* root, HRESULT* status)
{
    ProbeLog().clear();
    const HRESULT hr = action->Apply(root);
    if (status != nullptr)
        *status = hr;
    return ProbeLog();
}

void AddChildren(XInteriorNode* parent, std::initializer_list<XContainer*> children)
{
    // A null child is appended as a null element and not skipped, so tests can build arrays with
    // gaps.
    for (XContainer* child : children)
        EXPECT_EQ(XContainer::AppendToArrayField(parent, XFieldOffsetOf(&XInteriorNode::m_children),
                                                 child != nullptr ? Ref(child) : nullptr),
                  S_OK);
}

HuxPtr<XGroup> Group(XContainer* core, std::initializer_list<XContainer*> children)
{
    HuxPtr<XGroup> group = Make<XGroup>();
    group->m_core = core != nullptr ? Ref(core) : nullptr;
    AddChildren(group, children);
    return group;
}
} // namespace XSTest
