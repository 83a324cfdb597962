// Prefab documents as a prefab node loads them. The first byte gives the number of prefabs (1 to
// 4) and the run mode (bit 2: the editor's); the rest is their texts, split at zero bytes, held
// in memory as prefab resources 3003:1 to 3003:n, as the game holds its prefab files. Prefab 1 is
// loaded through LoadLocal, so prefabs naming each other (cycles, long chains) meet the load
// chain; the load must end, and its content stand the passes, the random prefabs' choices, the
// building registration, a copy and the deletion. A building loads prefab 1 and then the last
// one in its place, as the level generator reloads its pieces.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "WorldResourceFuzzSupport.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabRandom.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Prefab.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XMath/XMatrix4.h"

namespace
{
constexpr uint16_t kLand = 3003;
constexpr uint16_t kPrefabNode = 2008;
constexpr uint16_t kBuildingNode = 2010;

// A prefab resource whose file is already in memory.
class MemoryPrefab : public WSRM_Prefab
{
public:
    MemoryPrefab(const uint8_t* bytes, size_t size, int n)
    {
        SetFileName(("fuzz/prefab_" + std::to_string(n) + ".lnd").c_str());
        m_fileData = new uint8_t[size + 1];
        if (size != 0)
            std::memcpy(m_fileData, bytes, size);
        m_fileSize = static_cast<uint32_t>(size);
    }
};

WSRM_Manager* PrefabTable()
{
    static WSRM_Manager* const table = [] {
        WSRM_System* system = Fuzz::WorldResourcesOnce();
        system->CreateKindTables();
        return system->GetManager(kLand);
    }();
    return table;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    WSRM_Manager* table = PrefabTable();
    if (table == nullptr)
        return 0;
    WS_System* world = WS_System::GetInstance();
    world->Initialise("data:", (data[0] & 4) != 0 ? 1 : 3);
    const int count = 1 + (data[0] & 3);

    const uint8_t* at = data + 1;
    const uint8_t* end = data + size;
    for (int n = 1; n <= count; ++n)
    {
        const uint8_t* stop = static_cast<const uint8_t*>(std::memchr(at, 0, static_cast<size_t>(end - at)));
        if (stop == nullptr)
            stop = end;
        table->Add(new MemoryPrefab(at, static_cast<size_t>(stop - at), n), XID(kLand, static_cast<uint16_t>(n)));
        at = stop < end ? stop + 1 : end;
    }

    WS_SceneGraph& graph = world->GetWorldSceneGraph();
    graph.Initialise();
    auto* node = static_cast<WS_SGNodePrefab*>(graph.CreateNode(kPrefabNode, 0, nullptr, true, true));
    if (node != nullptr && node->LoadLocal(XID(kLand, 1)))
    {
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        int context = 0;
        graph.UpdateEditor(&context, true, identity, 0.0f);
        graph.UpdateRuntime(&context, true, identity, 0.0f);
        WS_Utility::ExecuteOnNodesType<WS_SGNodePrefabRandom>(node, [](WS_SGNodePrefabRandom* random) {
            for (int turn = 0; turn < 2; ++turn)
                if (random->ResolveRandom())
                    random->FindRandomBranchNode({1.0f, 0.0f});
        });
        graph.UpdateEditor(&context, true, identity, 0.0f);
        graph.SetIsRandomLand((data[0] & 8) != 0);
        graph.RegisterBuildings(nullptr);
        node->MirrorX();
        WS_SGNodePrefab* copy = node->Clone();
        delete copy;
    }
    if (auto* building = static_cast<WS_SGNodePrefabBuilding*>(graph.CreateNode(kBuildingNode, 0, nullptr, true, true)))
    {
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        for (uint16_t n : {uint16_t(1), static_cast<uint16_t>(count)})
        {
            building->LoadLocal(XID(kLand, n));
            building->__ED_Update(0x3f, true, identity, 0.0f);
            building->IsOverlappingBuilding(building);
        }
    }
    // The editor's own case: a prefab node inside the prefab it edits.
    if (WS_SGNodePrefab* inner = static_cast<WS_SGNodePrefab*>(graph.CreateNode(kPrefabNode, 0, nullptr, true, true)))
    {
        const XID self(kLand, 1);
        std::vector<XID> failed;
        inner->SetLoadContext(&self, &failed);
        if (inner->LoadLocal(XID(kLand, static_cast<uint16_t>(count))) && !failed.empty())
            __builtin_trap();
        inner->SetLoadContext(nullptr, nullptr);
    }
    graph.Reset();
    for (int n = 1; n <= count; ++n)
        table->Remove(XID(kLand, static_cast<uint16_t>(n)));
    return 0;
}
