// A world document's "World" member as the world readers take it, or a baked level's header
// chunk. The first byte chooses: bit 0 the header stream (a length and that much JSON text) rather
// than a document, bit 1 the editor's run mode (which checks each node's resource) rather than
// the game's. A document's scene graph must come out whole: every node in the slot of its own
// index, every parent a node of the graph that lists the child, no loop above any node, every node
// in one render list; and it must stand the passes, a copy and its deletion.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "WorldResourceFuzzSupport.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/SceneGraph/WS_WorldInfo.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"
#include "XMath/XMatrix4.h"

namespace
{
bool Lists(const WS_SGNodeBase* parent, const WS_SGNodeBase* child)
{
    for (const WS_SGNodeBase* n = parent->GetChildList(); n != nullptr; n = n->GetNext())
        if (n == child)
            return true;
    return false;
}

void CheckWhole(const WS_SceneGraph& graph)
{
    uint32_t inTable = 0;
    for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
    {
        const WS_SGNodeBase* node = graph.GetNode(i);
        if (node == nullptr)
            continue;
        ++inTable;
        if (node->GetID()->GetIndex() != i || node->GetSceneGraph() != &graph || !graph.GetUID().IsIDUsed(i))
            __builtin_trap();
        uint32_t depth = 0;
        for (const WS_SGNodeBase* n = node; n->GetParent() != nullptr; n = n->GetParent())
        {
            const WS_SGNodeBase* parent = n->GetParent();
            if (++depth > WS_SceneGraph::kMaxNodes || graph.GetNode(parent->GetID()->GetIndex()) != parent ||
                !Lists(parent, n))
                __builtin_trap();
        }
    }
    uint32_t listed = 0;
    for (uint32_t b = 0; b < WS_SceneGraph::kBucketCount; ++b)
        for (const WS_SGNodeBase* n = graph.GetBucketHead(b); n != nullptr; n = n->GetRenderListNext())
            if (++listed > inTable)
                __builtin_trap();
    if (listed != inTable || graph.GetUID().GetUsedCount() != inTable)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    Fuzz::WorldResourcesOnce();
    WS_System* world = WS_System::GetInstance();
    world->Initialise("data:", (data[0] & 2) != 0 ? 1 : 3);
    const uint8_t* payload = data + 1;
    const uint32_t length = static_cast<uint32_t>(size - 1);

    WS_WorldInfo info;
    if ((data[0] & 1) != 0)
    {
        HuxPtr<XMemoryStream> stream(XMemoryStream::CreateCopy(payload, length));
        info.SerialiseInStream(stream.Get());
        return 0;
    }

    WSJsonDocument document;
    document.Parse(payload, length);
    const rapidjson::Value none;
    const rapidjson::Value& root = WSJson::get(document.GetRoot(), "World", none);
    info.SerialiseIn(root);

    auto graph = std::make_unique<WS_SceneGraph>();
    graph->SerialiseIn(root, nullptr, nullptr);
    CheckWhole(*graph);

    XMatrix4f identity;
    XMatrix4::SetIdentity(identity);
    graph->SetBoundsChanged(true);
    graph->UpdateEditor(nullptr, true, identity, 0.0f);
    graph->UpdateRuntime(nullptr, true, identity, 0.0f);
    graph->Render();
    graph->FitBounds();
    graph->CollectBuildings(nullptr);
    CheckWhole(*graph);

    const std::unique_ptr<WS_SceneGraph> copy(graph->Clone());
    if (copy == nullptr || copy->GetUID().GetUsedCount() != graph->GetUID().GetUsedCount())
        __builtin_trap();
    CheckWhole(*copy);
    if (WS_SGNodeBase* first = graph->GetRootNode())
        graph->DeleteNode(*first->GetID());
    CheckWhole(*graph);
    return 0;
}
