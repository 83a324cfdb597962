// Test helper for the scene actions: probe nodes that log their name when a walk reaches them
// (XSceneFunc nodes, which the default traversal calls), an action whose probes answer a status
// chosen by name, one-line builders for groups and their children, and objects made by class id.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XCtr/IXAction.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XSceneFunc.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace XSTest
{
// The names the probes logged, in visiting order.
std::vector<std::string>& ProbeLog();

// A probe named name (kept for the test program's life). Under the base action it logs and
// answers 0; under a StatusAction a name starting with "fail" answers E_FAIL and one starting
// with "one" answers 1 (S_FALSE).
HuxPtr<XSceneFunc> Probe(const char* name);

// A new object of the class by its id, asked for the interface, with one reference.
template <class I> HuxPtr<I> ByClassId(const CLSID& id, const IID& iid)
{
    HuxPtr<I> made;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&id, &iid, made.ReceiveVoid()), S_OK);
    return made;
}

// A new base action (the default traversal only), with one reference.
HuxPtr<IXAction> BaseAction();
// A base action whose own table sends probes to the status handler.
HuxPtr<IXAction> StatusAction();

// Clears the log, applies the action to root and answers the log; the status goes to *status.
std::vector<std::string> Walk(IXAction* action, XContainer* root, HRESULT* status = nullptr);

// Appends each child (null allowed) to the node's "Children".
void AddChildren(XInteriorNode* parent, std::initializer_list<XContainer*> children);
// A group with the core (or none) and the children.
HuxPtr<XGroup> Group(XContainer* core, std::initializer_list<XContainer*> children);

// The container as the serialisable part reference fields hold.
inline IXSerializable* Ref(XContainer* node)
{
    return static_cast<IXSerializable*>(node);
}
template <class T> IXSerializable* Ref(const HuxPtr<T>& node)
{
    return static_cast<IXSerializable*>(static_cast<XContainer*>(node.Get()));
}
} // namespace XSTest
