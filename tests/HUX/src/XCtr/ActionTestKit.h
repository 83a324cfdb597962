// Test helper for actions: a small container class tree made fresh by each test (Base, Mid
// under Base, Leaf under Mid, Other under Base), nodes with children, and tagged handlers that
// log "tag:node" and visit the children in order, stopping at the first failure.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "XCtr/XActionBase.h"
#include "XCtr/XContainer.h"

namespace HuxTest
{
extern const CLSID CLSID_ActBase;
extern const CLSID CLSID_ActMid;
extern const CLSID CLSID_ActLeaf;
extern const CLSID CLSID_ActOther;
extern const CLSID CLSID_ActLate;

std::vector<std::string>& ActionLog();

// Logs "<tag>:<node name>" then visits the children; a node named "fail" answers E_FAIL after
// logging, one named "found" the search-match status.
template <int Tag> HRESULT Tagged(XActionBase* action, XContainer* node);
extern template HRESULT Tagged<0>(XActionBase*, XContainer*);
extern template HRESULT Tagged<1>(XActionBase*, XContainer*);
extern template HRESULT Tagged<2>(XActionBase*, XContainer*);
extern template HRESULT Tagged<3>(XActionBase*, XContainer*);
extern template HRESULT Tagged<4>(XActionBase*, XContainer*);
extern template HRESULT Tagged<5>(XActionBase*, XContainer*);
// The tag a handler logs with, or -1 for any other handler.
int TagOf(XActionHandler handler);
// "A" to "F" for tags 0 to 5, "-" for the default handler, "?" otherwise.
std::string NameOf(XActionHandler handler);

class WalkNode : public XContainer
{
public:
    // A node of the class, with one reference for the caller.
    static WalkNode* Make(HuxClass* record, const std::string& name);
    // Takes a reference on the child.
    void Add(XContainer* child);
    const XString& GetName() override { return m_name; }
    const std::vector<XContainer*>& GetChildren() const { return m_children; }

private:
    ~WalkNode() override;
    XString m_name;
    std::vector<XContainer*> m_children;
};

// A container class record made at run time with a fixed id.
struct RuntimeContainerClass
{
    HuxClassDescriptor descriptor;
    std::unique_ptr<XContainerClass> record;
    RuntimeContainerClass(const char* name, const CLSID* id, HuxClass* parent);
};

class ActionTreeTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    XContainerClass* Base() const { return m_base->record.get(); }
    XContainerClass* Mid() const { return m_mid->record.get(); }
    XContainerClass* Leaf() const { return m_leaf->record.get(); }
    XContainerClass* Other() const { return m_other->record.get(); }
    // Base "root" with children Mid "m" (holding Leaf "l") and Other "o".
    WalkNode* MakeGraph();

    std::unique_ptr<RuntimeContainerClass> m_base, m_mid, m_leaf, m_other;
};
} // namespace HuxTest
