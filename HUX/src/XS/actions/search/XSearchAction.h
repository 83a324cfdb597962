// XSearchAction: searches nodes, shapes, the named attributes of shading-language shaders and
// the uniforms and constant buffers of programmable ones. A name search stops the walk at the
// first match (handlers answer the search stop code, which Apply turns into 0; not found is
// E_FAIL); a class search collects and never stops. Made by class id; holds no references to
// what it finds, which stays valid while the graph holds it. The graph is only read.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "XCtr/HuxActionImpl.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/search/IXSearchAction.h"

extern const CLSID CLSID_XSearchAction;

class XSearchAction final : public HuxActionImpl<IXSearchAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XSearchAction)
    HUX_INTERFACE_ENTRY(IXSearchAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXSearchAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXSearchAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XSearchAction* Of(XActionBase* action) { return static_cast<XSearchAction*>(action); }

    // The walk, its status mapped: a class search answers 0 unless a handler failed; a name
    // search answers 0 when found and E_FAIL when not.
    HRESULT Apply(XContainer* node) override;
    // A name search starts afresh: nothing found, depth 0, empty path.
    HRESULT PreApply(XContainer* node) override;

    HRESULT SetSearchName(const char* name) override;
    HRESULT SetSearchClass(HuxClass* record) override;
    XContainer* GetFoundObject() override { return m_found; }
    XContainer* const* GetFoundPath(uint32_t* count) override;
    HRESULT GetFoundPathString(XString& path) override;
    uint32_t GetResultCount() override { return static_cast<uint32_t>(m_results.size()); }
    XContainer* GetResult(uint32_t index) override;

    // ---- for the handlers ----
    enum class Match : uint8_t
    {
        None,    // no match
        Partial, // a path component that is not the last: search below it
        Find     // the name searched, or the last component of the path
    };
    bool InClassMode() const { return m_classMode != 0; }
    bool InPathMode() const { return m_pathMode != 0; }
    HuxClass* GetSearchClass() const { return m_class; }
    // The name against the search name or the current path component.
    Match TestName(const char* name) const;
    // The same with the search string's one final "R", "G" or "B" dropped.
    Match TestNameWithoutChannel(const char* name) const;
    // Collects the object when its class is exactly the searched one (once).
    void Collect(XContainer* object);
    // A find: the found object, the objects pushed on the path; answers the stop code.
    HRESULT Found(XContainer* found, XContainer* first, XContainer* second = nullptr);
    void Push(XContainer* object) { m_path.push_back(object); }
    void Pop() { m_path.pop_back(); }
    void Deeper() { ++m_depth; }
    void Shallower() { --m_depth; }
    // Whether what lies below the object is searched for the first time in this Apply at the
    // current depth: a sub-graph several parents share is searched once, and a cycle in a
    // damaged graph ends at its second visit.
    bool FirstWalk(XContainer* object) { return m_walked.insert({object, m_depth}).second; }

private:
    XSearchAction() { WalkEachObjectOnce(); }
    ~XSearchAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    Match Compare(const char* name, const char* searched) const;
    const char* Searched() const;

    XString m_name;
    HuxClass* m_class = nullptr;
    XContainer* m_found = nullptr;
    std::vector<XString> m_components;
    std::vector<XContainer*> m_results;
    std::set<const XContainer*> m_collected;
    std::set<std::pair<const XContainer*, uint32_t>> m_walked;
    uint8_t m_pathMode = 0;
    uint8_t m_classMode = 0;
    uint32_t m_depth = 0;
    std::vector<XContainer*> m_path;
};

HRESULT XSearchNode(XActionBase* action, XContainer* node);
HRESULT XSearchInteriorNode(XActionBase* action, XContainer* node);
HRESULT XSearchShape(XActionBase* action, XContainer* node);
HRESULT XSearchSlShaderInstance(XActionBase* action, XContainer* node);
HRESULT XSearchNamedAttribute(XActionBase* action, XContainer* node);
HRESULT XSearchPsShaderInstance(XActionBase* action, XContainer* node);
HRESULT XSearchUniformInstance(XActionBase* action, XContainer* node);
HRESULT XSearchConstantBuffer(XActionBase* action, XContainer* node);
HRESULT XSearchSkin(XActionBase* action, XContainer* node);
