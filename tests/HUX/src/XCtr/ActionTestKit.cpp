/*
 * Provides the container classes, node graphs and logging handlers over which action dispatch is
 * tested. SetUp makes four class records under XContainer, and MakeGraph hangs named nodes on
 * them. A Tagged handler logs its tag with the node's name and passes the children back to the
 * action, which picks the handler for each. The log is one list for the whole process, emptied by
 * SetUp. Records are made parent first and dropped child first.
 */
#include "HUX/src/XCtr/ActionTestKit.h"

#include "XCtr/XActionClass.h"
#include "XCtr/XActionDispatchTable.h"

namespace HuxTest
{
const CLSID CLSID_ActBase = {0x7E57AC70, 0x0001, 0x0001, {7, 0, 0, 0, 0, 0, 0, 1}};
const CLSID CLSID_ActMid = {0x7E57AC70, 0x0001, 0x0001, {7, 0, 0, 0, 0, 0, 0, 2}};
const CLSID CLSID_ActLeaf = {0x7E57AC70, 0x0001, 0x0001, {7, 0, 0, 0, 0, 0, 0, 3}};
const CLSID CLSID_ActOther = {0x7E57AC70, 0x0001, 0x0001, {7, 0, 0, 0, 0, 0, 0, 4}};
// SetUp makes no class with this id, so a test can register one itself without a clash.
const CLSID CLSID_ActLate = {0x7E57AC70, 0x0001, 0x0001, {7, 0, 0, 0, 0, 0, 0, 5}};

std::vector<std::string>& ActionLog()
{
    static std::vector<std::string> log;
    return log;
}

namespace
{
// Indexed by the template argument of Tagged, so tags run from 0 to 5.
const char* const kTags[] = {"A", "B", "C", "D", "E", "F"};

HRESULT OnlyComplete(HuxClass* record)
{
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

template <int Tag> HRESULT Tagged(XActionBase* action, XContainer* node)
{
    // The cast is unchecked, so an action using these handlers may only be run over WalkNode
    // objects.
    auto* walk = static_cast<WalkNode*>(node);
    const std::string name = static_cast<const char*>(walk->GetName());
    ActionLog().push_back(std::string(kTags[Tag]) + ":" + name);
    // Both special names return before the loop, so the children of such a node are not visited.
    if (name == "fail")
        return E_FAIL;
    if (name == "found")
        return HuxSearchMatchStatus();
    for (XContainer* child : walk->GetChildren())
    {
        const HRESULT hr = action->Dispatch(child);
        // Only a failure ends the walk early. A child's other answers are dropped, and the node
        // itself answers S_OK.
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}
// The template's body is visible only here, so the tags other sources can use are the ones
// instantiated below. A new tag needs a line here and in the header, a letter in kTags and an
// entry in TagOf.
template HRESULT Tagged<0>(XActionBase*, XContainer*);
template HRESULT Tagged<1>(XActionBase*, XContainer*);
template HRESULT Tagged<2>(XActionBase*, XContainer*);
template HRESULT Tagged<3>(XActionBase*, XContainer*);
template HRESULT Tagged<4>(XActionBase*, XContainer*);
template HRESULT Tagged<5>(XActionBase*, XContainer*);

int TagOf(XActionHandler handler)
{
    const XActionHandler tagged[] = {&Tagged<0>, &Tagged<1>, &Tagged<2>, &Tagged<3>, &Tagged<4>, &Tagged<5>};
    for (int i = 0; i < 6; ++i)
        if (tagged[i] == handler)
            return i;
    return -1;
}

std::string NameOf(XActionHandler handler)
{
    if (handler == &XDefaultActionHandler)
        return "-";
    const int tag = TagOf(handler);
    return tag >= 0 ? kTags[tag] : "?";
}

WalkNode* WalkNode::Make(HuxClass* record, const std::string& name)
{
    auto* node = new WalkNode();
    node->m_name = name.c_str();
    node->AttachToClass(record);
    // This reference belongs to the caller, who gives it back with Release.
    node->AddRef();
    return node;
}

void WalkNode::Add(XContainer* child)
{
    child->AddRef();
    m_children.push_back(child);
}

WalkNode::~WalkNode()
{
    // Gives back the references taken by Add, so releasing a root frees the whole graph unless
    // someone else holds a node.
    for (XContainer* child : m_children)
        child->Release();
}

RuntimeContainerClass::RuntimeContainerClass(const char* name, const CLSID* id, HuxClass* parent)
{
    // The record is given the descriptor's address, so this object must stay where it is while the
    // record lives. Being declared first, the descriptor is also destroyed after the record.
    descriptor = {name, 0, sizeof(WalkNode), id, nullptr, 0, 0, 0, nullptr};
    record =
        std::make_unique<XContainerClass>(&descriptor, parent, &XContainerFactory<XContainer>, &OnlyComplete);
}

void ActionTreeTest::SetUp()
{
    // Another test of this program may have taken the rebuild hook away.
    XActionClass::ConnectToContainerClasses();
    ActionLog().clear();
    m_base = std::make_unique<RuntimeContainerClass>("ActBase", &CLSID_ActBase, XContainer::GetStaticClass());
    m_mid = std::make_unique<RuntimeContainerClass>("ActMid", &CLSID_ActMid, Base());
    m_leaf = std::make_unique<RuntimeContainerClass>("ActLeaf", &CLSID_ActLeaf, Mid());
    m_other = std::make_unique<RuntimeContainerClass>("ActOther", &CLSID_ActOther, Base());
    // Initialise is called for the two end classes only; Mid and Base are their ancestors. The
    // casts give the list one element type.
    for (HuxClass* record : {static_cast<HuxClass*>(Leaf()), static_cast<HuxClass*>(Other())})
        ASSERT_EQ(HuxClass::Initialise(record), S_OK);
}

void ActionTreeTest::TearDown()
{
    // Each record was built with a pointer to its parent, so children go first: Leaf before Mid,
    // and Other and Mid before Base.
    m_leaf.reset();
    m_other.reset();
    m_mid.reset();
    m_base.reset();
}

WalkNode* ActionTreeTest::MakeGraph()
{
    WalkNode* root = WalkNode::Make(Base(), "root");
    WalkNode* mid = WalkNode::Make(Mid(), "m");
    WalkNode* leaf = WalkNode::Make(Leaf(), "l");
    WalkNode* other = WalkNode::Make(Other(), "o");
    mid->Add(leaf);
    root->Add(mid);
    root->Add(other);
    // Add took references of its own, so the local ones are given back and the root alone keeps
    // the graph alive. A walk from the root meets root, m, l, o in that order.
    leaf->Release();
    mid->Release();
    other->Release();
    return root;
}
} // namespace HuxTest
