#include "Xrm/custom/XrmCloneGraph.h"

#include <map>
#include <vector>

#include "XBase/ContainerTypeInfo.h"
#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassKind.h"

namespace
{
class GraphCopier
{
public:
    explicit GraphCopier(HuxClass* shared) : m_pShared(shared) {}

    // The object's copy (made and filled on first sight), or the object itself when shared or
    // when it is no container.
    IXSerializable* CopyOf(IXSerializable* object)
    {
        XContainerClass* record =
            object != nullptr ? XContainerClass::FromRecord(object->GetClass()) : nullptr;
        if (record == nullptr || (m_pShared != nullptr && XSIsKindOf(record, m_pShared)))
            return object;
        auto found = m_copies.find(object);
        if (found != m_copies.end())
            return found->second;
        XContainer* copy = XContainer::FromSerializable(object)->Clone();
        if (copy == nullptr)
            return object;
        // The map holds the copy until the whole graph is done.
        m_keep.emplace_back(copy);
        m_copies[object] = copy;
        FollowReferences(copy, record);
        return copy;
    }

private:
    // The copy's container references still point into the source: each is replaced by its copy.
    void FollowReferences(XContainer* copy, XContainerClass* record)
    {
        for (uint32_t i = 0; i < record->GetAllFieldCount(); ++i)
        {
            XFieldDescriptor* field = record->GetAllField(i);
            if (field->GetTypeInfo() != &XCtr::g_ContainerTypeInfo ||
                (field->GetFlags() & kXField_Obsolete) != 0)
                continue;
            if (auto* single = dynamic_cast<XSFCtrDescriptor*>(field))
            {
                IXSerializable* value = single->GetValue(copy);
                IXSerializable* replaced = CopyOf(value);
                if (replaced != value)
                    single->SetValue(copy, replaced);
            }
            else if (auto* array = dynamic_cast<XMFCtrDescriptor*>(field))
            {
                uint32_t count = 0;
                const void* elements = array->GetElements(copy, &count);
                for (uint32_t e = 0; e < count; ++e)
                {
                    // Read again each time: a write may have made the array private.
                    elements = array->GetElements(copy, &count);
                    IXSerializable* value = static_cast<IXSerializable* const*>(elements)[e];
                    IXSerializable* replaced = CopyOf(value);
                    if (replaced != value)
                        XContainer::SetArrayFieldItem(copy, field->GetRecord()->offset, replaced, e);
                }
            }
        }
    }

    HuxClass* m_pShared;
    std::map<IXSerializable*, IXSerializable*> m_copies;
    std::vector<HuxPtr<IXSerializable>> m_keep;
};
} // namespace

IXSerializable* XrmCloneGraph(IXSerializable* root, HuxClass* shared)
{
    if (root == nullptr)
        return nullptr;
    GraphCopier copier(shared);
    IXSerializable* copy = copier.CopyOf(root);
    if (copy != nullptr)
        copy->AddRef();
    return copy;
}
