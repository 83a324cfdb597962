/*
 * Writes a small theme into a folder and starts the resource system, the world and the level
 * generator on it, so level tests need no game data. StartTestTheme drives the whole path:
 * WriteTheme fills the folder through Put, the theme and resource lists are read back, the prefabs
 * are loaded, and the generator is pumped until the theme is in. Scene files start as NodeSpec
 * lists, which SceneDocument turns into JSON. Numbers tie the parts together: the indices and
 * paths in kResourceList must agree with the IDs packed by Full and the files WriteTheme puts
 * down.
 */
#include "RandomThemeData.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <thread>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XDefaultStorage.h"
#include "ios/XDefaultIOSStorage.h"

namespace RandomKit
{
namespace
{
// Names the JSON object that holds a node type's own fields. Types 2008, 2010 and 2015 share one,
// and a type missing from the map is written as WS_SGNodeRoot, so a new type with its own object
// needs an entry here.
const char* ClassMember(uint16_t type)
{
    static const std::map<uint16_t, const char*> names = {
        {2002, "WS_SGNodePlacement"},  {2003, "WS_SGNodeDressing"},  {2004, "WS_SGNodeDecal"},
        {2005, "WS_SGNodeTexture"},    {2006, "WS_SGNodeExclusion"}, {2008, "WS_SGNodePrefab"},
        {2010, "WS_SGNodePrefab"},     {2012, "WS_SGNodeRandom"},    {2013, "WS_SGNodeRandomStart"},
        {2014, "WS_SGNodeBranch"},     {2015, "WS_SGNodePrefab"},    {2016, "WS_RSGNodeTrigger"},  {2017, "WS_RSGNodeParticle"},
        {2018, "WS_RSGNodeHUXObject"},
    };
    auto found = names.find(type);
    return found != names.end() ? found->second : "WS_SGNodeRoot";
}

// The candidate prefab: its texture in the middle, branch and placement nodes on its four sides,
// 64 units out, and whatever else the caller adds.
std::string Candidate(uint16_t texture, const std::vector<NodeSpec>& extra = {})
{
    // Indices 1 to 9 are used up here: 1 for the texture, 2 to 5 for the branches, 6 to 9 for the
    // placements. Extra nodes are therefore numbered from 10 up.
    std::vector<NodeSpec> nodes;
    nodes.push_back(NodeSpec(2005, 1, 0, Full(kTextureKind, texture)));
    const float sides[4][2] = {{64, 0}, {-64, 0}, {0, 64}, {0, -64}};
    for (int i = 0; i < 4; ++i)
    {
        NodeSpec branch(2014, static_cast<uint16_t>(2 + i), 0, 0, sides[i][0], sides[i][1]);
        // The candidates of group_b are themselves built by this function, so a piece placed at a
        // branch brings four more branches and a level can go on growing.
        branch.member = ListMember({"group_b"});
        nodes.push_back(branch);
        nodes.push_back(NodeSpec(2002, static_cast<uint16_t>(6 + i), 0, 0, sides[i][0], sides[i][1]));
    }
    nodes.insert(nodes.end(), extra.begin(), extra.end());
    return SceneDocument(nodes);
}

// A building of a background part (blue) beside a middle part (red), both in its local graph.
std::string TwoPartBuilding()
{
    NodeSpec back(2005, 1, 0, Full(kTextureKind, 3), -256.0f, 0.0f);
    back.tier = 1;
    NodeSpec middle(2005, 2, 0, Full(kTextureKind, 1), 256.0f, 0.0f);
    return SceneDocument({back, middle});
}

// A random group: one random node per context, each with its candidates (type, prefab index).
std::string Group(const std::vector<std::vector<std::pair<uint16_t, uint16_t>>>& contexts)
{
    std::vector<NodeSpec> nodes;
    // One counter numbers random nodes and candidates alike. For group_a that gives random node 1
    // with candidates 2 and 3, then random node 4 with candidate 5.
    uint16_t index = 1;
    for (size_t context = 0; context < contexts.size(); ++context)
    {
        NodeSpec random(2012, index++);
        random.member = "\"m_uWorldContextId\": " + std::to_string(context);
        nodes.push_back(random);
        const uint32_t parent = Full(2012, random.index);
        for (const auto& [type, prefab] : contexts[context])
        {
            // The kind must agree with kResourceList: 14 is the only building that the groups use,
            // and any other prefab counts as land. A further building put into a group needs its
            // own case here.
            const uint16_t kind = type == 2005 ? kTextureKind : prefab == 14 ? kBuildingKind : kLandKind;
            NodeSpec candidate(type, index++, parent, Full(kind, prefab));
            candidate.member = prefab == 15 ? "\"m_bUnique\": true" : "\"m_bUnique\": false";
            nodes.push_back(candidate);
        }
    }
    return SceneDocument(nodes);
}

// An engine object, a particle node and a dressing at (x, 0), then an engine object and a
// particle node switched off at the same place.
std::vector<NodeSpec> DecorationsAt(float x)
{
    std::vector<NodeSpec> nodes = {
        NodeSpec(2018, 20, 0, 0, x, 0.0f, 8.0f, 8.0f), NodeSpec(2017, 21, 0, 0, x, 0.0f, 8.0f, 8.0f),
        NodeSpec(2003, 22, 0, 0, x, 0.0f, 8.0f, 8.0f), NodeSpec(2018, 23, 0, 0, x, 0.0f, 8.0f, 8.0f),
        NodeSpec(2017, 24, 0, 0, x, 0.0f, 8.0f, 8.0f)};
    // These lines go by position: 2 is the dressing, which gets a list of zero groups, and 3 and 4
    // are the switched-off twins of 0 and 1. A node inserted earlier in the list would shift them.
    nodes[2].member = ListMember({});
    nodes[3].active = false;
    nodes[4].active = false;
    return nodes;
}

// The scratch folder. StartTestTheme sets it before WriteTheme runs, because Put builds each path
// from it.
std::string g_root;

// A file below the root prefix, as resource paths name them.
void Put(const std::string& relative, const std::string& bytes)
{
    const std::string path = g_root + "/root:/uidata/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps the collision bytes unchanged. Put returns nothing, so a file that cannot
    // be opened shows up only when something later fails to read it.
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

// Every texture covers its whole node with one collision rectangle.
std::string WholeCover()
{
    // A character list keeps the zero bytes, where a string literal would end at the first one.
    // With the four floats, in the machine's own byte order, the file is 8 + 16 = 24 bytes.
    std::string bytes = {'T', 'C', 'O', '1', 1, 0, 0, 0};
    const float rect[4] = {0.0f, 0.0f, 64.0f, -64.0f};
    bytes.append(reinterpret_cast<const char*>(rect), sizeof rect);
    return bytes;
}

void* LoadTexture(WSRM_Resource* resource)
{
    auto* texture = static_cast<WSRM_Texture*>(resource);
    texture->SetSize(32, 32);
    // A stand-in handle: nothing here reads a texture's pixels.
    auto* handle = reinterpret_cast<HMetalTexture*>(texture);
    // The handle is the resource's own address: not null and different for each texture, but never
    // to be used as a real Metal texture.
    texture->SetAPIHandle(handle);
    return handle;
}

// Nothing to free, since LoadTexture allocates nothing.
void ReleaseTexture(WSRM_Resource*)
{
}

void LoadCollision(WSRM_Resource* resource)
{
    static_cast<WSRM_Texture*>(resource)->LoadCollisionRects();
}

// The name testland has to match the [THEME] line of the resource list and the name StartTestTheme
// requests.
const char* const kThemes =
    R"({"system": {"version": 1.0, "loopCount": 2},
        "list": {"Theme_[1]": {"WSIDBase": {"m_ID": 131530753}, "WSRM_Theme": {"m_Name": "testland"}}}})";

// A file's path is the [DIR] line above it plus the file name, and WriteTheme must write that same
// path: StartTestTheme fails if a prefab cannot be prepared. The first number is the index the
// scene builders use, so 11 in a group means cand_red.
const char* const kResourceList = R"([THEME] testland
[DIR] themes/testland/textures/
[TEXTURE] 1 "red.tga"
[TEXTURE] 2 "green.tga"
[TEXTURE] 3 "blue.tga"
[TEXTURE] 4 "grey.tga"
[DIR] themes/testland/land/
[PREFAB] 11 3003 1 "cand_red" "cand_red.lnd"
[PREFAB] 12 3003 1 "cand_green" "cand_green.lnd"
[PREFAB] 13 3003 1 "cand_blue" "cand_blue.lnd"
[PREFAB] 15 3003 1 "cand_unique" "cand_unique.lnd"
[PREFAB] 16 3003 1 "cand_decor" "cand_decor.lnd"
[DIR] themes/testland/buildings/
[PREFAB] 14 3010 1 "cand_building" "cand_building.bld"
[PREFAB] 17 3010 1 "two_part_building" "two_part_building.bld"
[DIR] themes/testland/randomgroups/
[PREFAB] 20 3011 1 "group_a" "group_a.rgr"
[PREFAB] 21 3011 1 "group_b" "group_b.rgr"
[PREFAB] 22 3011 1 "group_c" "group_c.rgr"
[PREFAB] 23 3011 1 "group_d" "group_d.rgr"
[PREFAB] 30 3011 1 "bulk_0" "bulk_0.rgr"
[PREFAB] 31 3011 1 "bulk_1" "bulk_1.rgr"
[PREFAB] 32 3011 1 "bulk_2" "bulk_2.rgr"
[PREFAB] 33 3011 1 "bulk_3" "bulk_3.rgr"
[PREFAB] 34 3011 1 "bulk_4" "bulk_4.rgr"
[PREFAB] 35 3011 1 "bulk_5" "bulk_5.rgr"
[PREFAB] 36 3011 1 "bulk_6" "bulk_6.rgr"
)";

void WriteTheme()
{
    Put("system/wsthemes.thm", kThemes);
    Put("system/reslist.txt", kResourceList);
    for (const char* name : {"red", "green", "blue", "grey"})
    {
        Put(std::string("themes/testland/textures/") + name + ".tga", "not decoded here");
        Put(std::string("themes/testland/textures/collision/") + name + ".tco", WholeCover());
    }
    NodeSpec exclusion(2006, 10, 0, 0, 0.0f, 200.0f, 32.0f, 32.0f);
    Put("themes/testland/land/cand_red.lnd", Candidate(1));
    Put("themes/testland/land/cand_green.lnd", Candidate(2, {exclusion}));
    Put("themes/testland/land/cand_blue.lnd", Candidate(3));
    Put("themes/testland/buildings/cand_building.bld", Candidate(4));
    Put("themes/testland/buildings/two_part_building.bld", TwoPartBuilding());
    Put("themes/testland/land/cand_unique.lnd", Candidate(1));
    Put("themes/testland/land/cand_decor.lnd", Candidate(3, DecorationsAt(kDecorationX)));
    // Context 0 chooses between red and green, while context 1 has only blue.
    Put("themes/testland/randomgroups/group_a.rgr", Group({{{2008, 11}, {2008, 12}}, {{2008, 13}}}));
    Put("themes/testland/randomgroups/group_b.rgr", Group({{{2010, 14}, {2008, 15}, {2008, 11}}}));
    // A user's group with a texture among its candidates.
    Put("themes/testland/randomgroups/group_c.rgr", Group({{{2005, 1}, {2008, 11}}}));
    // With a single candidate there is nothing to choose, so a piece from this group is the one
    // with the decorations.
    Put("themes/testland/randomgroups/group_d.rgr", Group({{{2008, 16}}}));
    // Groups like group_a for templates of many pieces (a database holds 75).
    for (int i = 0; i < kBulkGroups; ++i)
        Put("themes/testland/randomgroups/bulk_" + std::to_string(i) + ".rgr", Group({{{2008, 11}, {2008, 12}}, {{2008, 13}}}));
}
} // namespace

// Nine significant digits are enough for a finite float to read back as exactly the same value.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Type in the high 16 bits, index in the low 16: Full(2012, 1) is 2012 * 65536 + 1 = 131858433.
// The cast comes before the shift so that a large type cannot overflow a signed int.
uint32_t Full(uint16_t type, uint16_t index)
{
    return (static_cast<uint32_t>(type) << 16) | index;
}

// The nodes are keyed Node_[0] upwards and nodeloop gives their count. NodeSpec::member is pasted
// in unescaped between braces, so it must be bare JSON members; an empty one gives an empty
// object.
std::string SceneDocument(const std::vector<NodeSpec>& nodes)
{
    std::string text = "{\"scenegraph\": {\"nodeloop\": " + std::to_string(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const NodeSpec& n = nodes[i];
        text += ", \"Node_[" + std::to_string(i) + "]\": {\"WSIDBase\": {\"m_ID\": " +
                std::to_string(Full(n.type, n.index)) + "}, \"WS_SGNodeBase\": {\"m_ResID\": " +
                std::to_string(n.resource) + ", \"ParentID\": " + std::to_string(n.parent) +
                ", \"m_bActive\": " + (n.active ? "true" : "false") +
                ", \"m_bInvisible\": " + (n.invisible ? "true" : "false") + ", \"m_Tier\": " +
                std::to_string(n.tier) + ", \"m_RenderPriority\": 10, \"m_Translation\": {\"x\": " + Number(n.x) +
                ", \"y\": " + Number(n.y) + ", \"z\": 0}";
        // Bounds are written only when a half size is set, centred on the node: 8 by 8 gives Left
        // -8, Right 8, Top 8, Bottom -8. The base object is still open here and is closed just
        // below.
        if (n.halfWidth != 0.0f || n.halfHeight != 0.0f)
            text += ", \"m_Bounds\": {\"Left\": " + Number(-n.halfWidth) + ", \"Right\": " + Number(n.halfWidth) +
                    ", \"Top\": " + Number(n.halfHeight) + ", \"Bottom\": " + Number(-n.halfHeight) + "}";
        text += std::string("}, \"") + ClassMember(n.type) + "\": {" + n.member + "}}";
    }
    return text + "}}";
}

// Returns members without outer braces, as NodeSpec::member needs them. An empty list still writes
// a count of 0.
std::string ListMember(const std::vector<std::string>& names)
{
    std::string text = "\"NumberOfRandomGroups\": " + std::to_string(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        text += ", \"Node_[" + std::to_string(i) + "]\": {\"RandomResourceDef\": {\"m_Filename\": \"" + names[i] +
                "\"}}";
    return text;
}

// A chain is written "x,y:step|step". For example "1,0:group_a|group_b" is direction (1, 0) with
// two steps. Both the comma and the colon are required, and x and y are copied as text, so they
// must be valid JSON numbers.
std::string StartMember(int mapSize, const std::string& origin, const std::vector<std::string>& chains,
                        int originAngle, float originProbability, int chainAngle)
{
    std::string text = "\"m_eRandomMapSize\": " + std::to_string(mapSize) + ", \"m_OriginNodeDef\": {\"m_Filename\": \"" +
                       origin + "\", \"m_SpawnProbability\": " + Number(originProbability) +
                       "}, \"m_OriginNodeMaxAngleVariation\": " + std::to_string(originAngle) +
                       ", \"NumberOfChains\": " + std::to_string(chains.size());
    for (size_t c = 0; c < chains.size(); ++c)
    {
        const std::string& chain = chains[c];
        const size_t colon = chain.find(':');
        const std::string direction = chain.substr(0, colon);
        const size_t comma = direction.find(',');
        std::vector<std::string> steps;
        // The name after the last bar is added before the loop ends, so a chain without a bar has
        // one step.
        for (size_t at = colon + 1;;)
        {
            const size_t bar = chain.find('|', at);
            steps.push_back(chain.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
            if (bar == std::string::npos)
                break;
            at = bar + 1;
        }
        text += ", \"Direction_" + std::to_string(c) + "\": {\"m_vDirection\": {\"x\": " + direction.substr(0, comma) +
                ", \"y\": " + direction.substr(comma + 1) + "}, \"m_Enabled\": true, \"m_MaxAngleVariation\": " +
                std::to_string(chainAngle) + ", \"NumberOfChainSteps\": " + std::to_string(steps.size());
        for (size_t s = 0; s < steps.size(); ++s)
            text += ", \"Node_[" + std::to_string(s) + "]\": {\"RandomResourceDef\": {\"m_Filename\": \"" +
                    steps[s] + "\"}}";
        text += "}";
    }
    return text;
}

void InstallTextureCallbacks()
{
    WSRM_System::GetInstance()->SetAssetCallbacks(kTextureKind, &LoadTexture, &ReleaseTexture, nullptr, 1);
    WSRM_System::GetInstance()->SetExtraDataLoader(kTextureKind, &LoadCollision);
}

bool LoadTemplate(const std::string& document)
{
    WSJsonDocument parsed;
    // Text that does not parse returns before the world graph is touched.
    if (!parsed.Parse(document.c_str()))
        return false;
    WS_SceneGraph& world = WS_System::GetInstance()->GetWorldSceneGraph();
    return world.SerialiseIn(parsed.GetRoot(), nullptr, nullptr);
}

// The order matters: files are written before they are read, the kind tables exist before the list
// fills them, and the texture callbacks are in place before prefabs are prepared. Any step that
// reports failure ends the start with false.
bool StartTestTheme(const std::string& folder)
{
    g_root = folder;
    XDefaultIOSStorage::Install();
    SetDefaultStorage(nullptr);
    if (XID_TypeIDSystem::GetInstance() == nullptr)
        return false;
    WriteTheme();

    WSRM_System* resources = WSRM_System::GetInstance();
    resources->Reset();
    resources->CreateKindTables();
    const std::string base = folder + "/";
    resources->GetPathTable().Initialise(1000, base.c_str(), "paths");
    if (!resources->GetThemeManager().Initialise() || !resources->GetThemeManager().SerialiseIn("wsthemes.thm"))
        return false;
    resources->CreateKindTables();
    if (!resources->ReadResourceList("reslist.txt"))
        return false;
    InstallTextureCallbacks();
    // The game reads every prefab file into memory at start-up.
    WSRM_Manager* prefabs = resources->GetManager(kPrefabKind);
    prefabs->SetLoadFileFirst(1);
    // Empty slots are skipped; a prefab that fails to prepare or has no file data in memory fails
    // the whole start.
    for (uint32_t i = 0; i < prefabs->GetLoopMax(); ++i)
        if (WSRM_Resource* prefab = prefabs->GetAt(i); prefab != nullptr && (!prefab->Prepare(2) || prefab->GetFileData() == nullptr))
            return false;

    WS_System* world = WS_System::GetInstance();
    if (!world->Initialise("data:", WS_System::kRunMode_Game))
        return false;
    world->GetWorldSceneGraph().Initialise();

    WS_RandomGenerator* generator = WS_RandomGenerator::GetInstance();
    generator->StartThemeRegistration();
    // Registration runs over several updates, so it has to reach idle before the theme is
    // requested.
    if (!PumpUntilIdle())
        return false;
    generator->RequestTheme("testland");
    return PumpUntilIdle();
}

// Updates before it looks at the state, so even an idle generator gets one update. It gives up
// with false after 20000 rounds, at least 4 seconds of sleep at 200 microseconds each, so a stuck
// job cannot hang the tests.
bool PumpUntilIdle()
{
    for (int frame = 0; frame < 20000; ++frame)
    {
        WS_RandomGenerator::GetInstance()->Update();
        if (WS_RandomGenerator::GetInstance()->GetState() == WS_RandomGenerator::kState_Idle)
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}
} // namespace RandomKit
