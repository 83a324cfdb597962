#include "Xrm/meshes/XrmConservativeClone.h"

#include <map>
#include <set>
#include <vector>

#include "XBase/ContainerTypeInfo.h"
#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"

namespace
{
constexpr uint32_t kCopy = 1;
constexpr uint32_t kCopyBelow = 3;

class ConservativeCopier
{
public:
    ConservativeCopier(XrmCloneDecision decide, void* user) : m_decide(decide), m_user(user) {}

    // What stands for object in the copy: its copy, or itself when nothing in or below it had
    // to change.
    IXSerializable* StandIn(IXSerializable* object)
    {
        auto found = m_copies.find(object);
        if (found != m_copies.end())
            return found->second;
        // Left shared already (below a copy-everything decision it would be copied instead), or
        // on the way down to here: a cycle ends at its second visit.
        if ((m_inherited == 0 && m_shared.count(object) != 0) || !m_walking.insert(object).second)
            return object;
        XContainer* source = XContainer::FromSerializable(object);
        uint32_t decision = m_decide(source, m_user) | m_inherited;
        if (decision != kCopy && decision != kCopyBelow)
            decision = 0;
        const uint32_t inherited = m_inherited;
        if (decision == kCopyBelow)
            m_inherited = kCopyBelow;
        XContainer* copy = decision != 0 ? CopyOf(source) : nullptr;
        copy = WalkReferences(source, copy);
        m_inherited = inherited;
        m_walking.erase(object);
        if (copy == nullptr)
        {
            if (inherited == 0)
                m_shared.insert(object);
            return object;
        }
        return copy;
    }

private:
    // A new object of the source's class with the source's fields, entered in the map.
    XContainer* CopyOf(XContainer* source)
    {
        XContainer* copy = source->Clone();
        if (copy == nullptr)
            return nullptr;
        m_keep.emplace_back(copy);
        m_copies[source] = copy;
        return copy;
    }

    static bool Followed(IXSerializable* object)
    {
        return object != nullptr && XContainerClass::FromRecord(object->GetClass()) != nullptr;
    }

    // The source's references, last field first and elements in order: a referenced object
    // that stands in changed makes the source copied (when it is not yet) and is stored in the
    // copy. Answers the copy, or null when none was needed.
    XContainer* WalkReferences(XContainer* source, XContainer* copy)
    {
        XContainerClass* record = XContainerClass::FromRecord(source->GetClass());
        for (uint32_t i = record->GetAllFieldCount(); i-- > 0;)
        {
            XFieldDescriptor* field = record->GetAllField(i);
            if (field->GetTypeInfo() != &XCtr::g_ContainerTypeInfo ||
                (field->GetFlags() & kXField_Obsolete) != 0)
                continue;
            if (auto* single = dynamic_cast<XSFCtrDescriptor*>(field))
            {
                IXSerializable* value = single->GetValue(source);
                if (!Followed(value))
                    continue;
                IXSerializable* standIn = StandIn(value);
                if (standIn == value && copy == nullptr)
                    continue;
                if (copy == nullptr && (copy = CopyOf(source)) == nullptr)
                    return nullptr;
                if (standIn != value)
                    single->SetValue(copy, standIn);
            }
            else if (auto* array = dynamic_cast<XMFCtrDescriptor*>(field))
            {
                // The source's elements are read afresh each time: the walk below may copy
                // elements' owners, never the source's own array.
                uint32_t count = 0;
                array->GetElements(source, &count);
                for (uint32_t e = 0; e < count; ++e)
                {
                    uint32_t now = 0;
                    const void* elements = array->GetElements(source, &now);
                    if (e >= now)
                        break;
                    IXSerializable* value = static_cast<IXSerializable* const*>(elements)[e];
                    if (!Followed(value))
                        continue;
                    IXSerializable* standIn = StandIn(value);
                    if (standIn == value && copy == nullptr)
                        continue;
                    if (copy == nullptr && (copy = CopyOf(source)) == nullptr)
                        return nullptr;
                    if (standIn != value)
                        XContainer::SetArrayFieldItem(copy, field->GetRecord()->offset, standIn, e);
                }
            }
        }
        return copy;
    }

    XrmCloneDecision m_decide;
    void* m_user;
    uint32_t m_inherited = 0;
    std::map<IXSerializable*, IXSerializable*> m_copies;
    std::set<IXSerializable*> m_shared;
    std::set<IXSerializable*> m_walking;
    // The copies live until the whole graph is done; the copy of the root then holds the rest.
    std::vector<HuxPtr<IXSerializable>> m_keep;
};
} // namespace

IXSerializable* XrmConservativeClone(IXSerializable* root, XrmCloneDecision decide, void* user)
{
    if (root == nullptr || decide == nullptr || XContainerClass::FromRecord(root->GetClass()) == nullptr)
        return nullptr;
    ConservativeCopier copier(decide, user);
    IXSerializable* copy = copier.StandIn(root);
    copy->AddRef();
    return copy;
}
