// The world data the game ships, read the way the game starts: a virtual file system over the
// platform storage with "uidata" mounted on the bundle's folder, the archive texture loader
// installed (so world files count as served from archives), then start-up with prepare mode 2
// and the base folder "uidata:/".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Main/Bundle/CatalogueMissionsKit.h"
#include "WorldDataSetFixture.h"
#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Nodes/WS_SGNodeFortRoot.h"
#include "WorldSystem/Nodes/WS_SGNodeLayer.h"
#include "WorldSystem/Nodes/WS_SGNodeSkurlSpawnZone.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/SceneGraph/WS_WorldInfo.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XMath/XMatrix4.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/XMultiStorage.h"
#include "XWad/XWadSystem.h"

namespace
{
// Reads a world's scene graph in the editor's mode, where every entry's resource is checked:
// none may be missing from the workspace, and every entry the file counts is made.
void ReadInTheEditor(const rapidjson::Value& world, WS_SceneGraph& graph)
{
    // The run mode lives in the WS_System singleton and outlasts a test. It is remembered here and
    // put back straight after the read, before the first ASSERT, because a failed ASSERT returns
    // at once and would leave later tests in mode 1.
    const int32_t runMode = WS_System::GetInstance()->GetRunMode();
    WS_System::GetInstance()->Initialise("data:", 1);
    // Opened after the switch to mode 1 and examined after the switch back, so the log covers the
    // read and the second Initialise, but not the first.
    DiagnosticLog log;
    const bool read = graph.SerialiseIn(world, nullptr, nullptr);
    WS_System::GetInstance()->Initialise("data:", runMode);
    ASSERT_TRUE(read);
    EXPECT_TRUE(log.Texts().empty());
    const rapidjson::Value none;
    // The file states its own number of entries in "nodeloop". An entry that could not be made
    // leaves the graph with fewer used ids than that. A file without the count gives 0, which
    // fails as soon as the graph holds a node.
    EXPECT_EQ(graph.GetUID().GetUsedCount(),
              WSJson::getUInt(WSJson::get(world, "scenegraph", none), "nodeloop", 0));
}

// What hangs on the graph's root: the layers' tiers, the spawn zones' alliances and the fort
// roots' location indices, each sorted.
struct RootChildren
{
    std::vector<uint32_t> tiers, alliances, forts;
};

// Follows the sibling links from the root's first child, so nodes deeper in the tree are not seen.
// Sorting makes the result independent of the order in the file, while duplicates are kept: two
// layers on tier 1 would give 1, 1, 2, 3 and fail a comparison with 1, 2, 3.
RootChildren ReadRootChildren(const WS_SceneGraph& graph)
{
    RootChildren found;
    for (const WS_SGNodeBase* child = graph.GetRootNode()->GetChildList(); child != nullptr;
         child = child->GetNext())
    {
        if (dynamic_cast<const WS_SGNodeLayer*>(child) != nullptr)
            found.tiers.push_back(child->GetTier());
        if (const auto* zone = dynamic_cast<const WS_SGNodeSkurlSpawnZone*>(child))
            found.alliances.push_back(static_cast<uint32_t>(zone->GetAllianceIndex()));
        if (const auto* fort = dynamic_cast<const WS_SGNodeFortRoot*>(child))
            found.forts.push_back(fort->GetFortLocationIndex());
    }
    for (std::vector<uint32_t>* list : {&found.tiers, &found.alliances, &found.forts})
        std::sort(list->begin(), list->end());
    return found;
}

TEST_F(WorldDataSetTest, StartUpRegistersEveryListedTextureAndTheTheme)
{
    // Opened before Initialise, so that a complaint about any listed file during start-up fails
    // the test.
    DiagnosticLog log;
    ASSERT_TRUE(m_system->Initialise(2, "uidata:/"));
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_TRUE(m_system->IsLoaded());
    EXPECT_TRUE(m_system->AreFilesFromArchives());
    // The base folder "uidata:/" ends up as the prefix "uidata:", without the slash. Relative
    // paths are joined directly to it, as in "uidata:themes/china/textures/soil.tga".
    EXPECT_STREQ(m_system->GetPathTable().GetRootPrefix().GetText(), "uidata:");

    const WSRM_Theme* china = m_system->GetThemeManager().FindByName("china");
    ASSERT_NE(china, nullptr);
    // The index 1 of this id is what the theme column of the table below refers to; textures that
    // belong to no theme have 0 there.
    EXPECT_EQ(*china->GetID(), XID(2007, 1));
    ASSERT_NE(china->GetEnvironmentInfo(), nullptr);
    EXPECT_TRUE(china->GetEnvironmentInfo()->HasMember("WS_Environment"));

    const struct
    {
        uint16_t index;
        const char* path;
        bool icon;
        uint16_t theme;
    } expected[] = {
        {1, "themes/china/textures/soil.tga", false, 1},
        {2, "themes/china/textures/rock.tga", false, 1},
        {3, "themes/china/textures/grass_edge.tga", false, 1},
        {4, "themes/china/textures/bush.tga", false, 1},
        {1000, "textures/editor/placement.tga", true, 0},
        {1001, "textures/editor/node.tga", true, 0},
        {1006, "textures/editor/dressing.tga", true, 0},
    };
    // The loop below only looks up the textures it expects, so an additional registered texture
    // would go unnoticed without this count.
    ASSERT_EQ(Textures().size(), std::size(expected));
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.path);
        auto* texture =
            static_cast<WSRM_Texture*>(m_system->GetResource(XID(WSRM_Kind::RM_TYPE_TEXTURE, e.index)));
        ASSERT_NE(texture, nullptr);
        EXPECT_STREQ(texture->GetRelativeFileName(), e.path);
        EXPECT_EQ(std::string(texture->GetFileName()), std::string("uidata:") + e.path);
        EXPECT_EQ(texture->IsIcon(), e.icon);
        EXPECT_EQ(texture->GetThemeID().GetIndex(), e.theme);
        // Looking up by relative path must give the very object that the id gave, not a second one
        // for the same file.
        EXPECT_EQ(m_system->FindResource(e.path, 0), texture);

        // Each image is a TGA of our own with an alpha channel, read through the mounts.
        ASSERT_TRUE(texture->Load());
        // A TGA header is 18 bytes long; this must hold before header[2] to header[17] are read.
        ASSERT_GE(texture->GetFileSize(), 18u);
        const uint8_t* header = texture->GetFileData();
        EXPECT_EQ(header[2], 2);       // uncompressed true colour
        EXPECT_EQ(header[16], 32);     // bits per texel
        EXPECT_EQ(header[17] & 15, 8); // alpha bits
        // TGA stores its sizes as 16 bits with the low byte first: the bytes 0x20, 0x00 give 32,
        // and 0x00, 0x01 give 256.
        const uint32_t width = header[12] | (header[13] << 8);
        const uint32_t height = header[14] | (header[15] << 8);
        // Header, the optional id field whose length is in header[0], then four bytes per texel. A
        // 32 by 32 image without an id is 18 + 4096 = 4114 bytes. The equality is exact, so a cut
        // file and one with extra bytes at the end both fail.
        EXPECT_EQ(texture->GetFileSize(), 18u + header[0] + width * height * 4);
        // Only the land textures of the theme must have collision rectangles; the editor's icons
        // are left out.
        if (!e.icon)
        {
            EXPECT_TRUE(texture->LoadCollisionRects());
            EXPECT_GT(texture->GetCollisionRectCount(), 0u);
            for (uint32_t r = 0; r < texture->GetCollisionRectCount(); ++r)
            {
                const WSRM_CollisionRect& rect = texture->GetCollisionRects()[r];
                // Strictly less, so a rectangle without area fails. The far edges may equal the
                // image's size, since a rectangle can reach the border.
                EXPECT_LT(rect.x0, rect.x1);
                EXPECT_LT(rect.y0, rect.y1);
                EXPECT_LE(rect.x1, static_cast<float>(width));
                EXPECT_LE(rect.y1, static_cast<float>(height));
            }
        }
    }
}

TEST_F(WorldDataSetTest, PrefabPathsInTheArchiveForm)
{
    ASSERT_TRUE(m_system->Initialise(2, "uidata:/"));
    WSRM_String full, relative;
    ASSERT_TRUE(
        m_system->BuildPrefabPath("hill", WSRM_Kind::RM_TYPE_PREFAB_LAND, XID(2007, 1), full, relative));
    EXPECT_STREQ(full.GetText(), "uidata:themes/china/land/hill.lnd");
    EXPECT_STREQ(relative.GetText(), "themes/china/land/hill.lnd");
    // With a default id in place of a theme's, the path leads to the "shared" folder.
    ASSERT_TRUE(
        m_system->BuildPrefabPath("tower", WSRM_Kind::RM_TYPE_PREFAB_BUILDING, XID(), full, relative));
    EXPECT_STREQ(full.GetText(), "uidata:themes/shared/buildings/tower.bld");
    // The two strings still hold the tower's paths from the call before, so finding them empty
    // shows that a refused kind clears its outputs.
    EXPECT_FALSE(
        m_system->BuildPrefabPath("ugc", WSRM_Kind::RM_TYPE_PREFAB_UGC, XID(2007, 1), full, relative));
    EXPECT_TRUE(full.IsEmpty());
    EXPECT_TRUE(relative.IsEmpty());
}

TEST_F(WorldDataSetTest, WithTheGamesMarkSetTheFilesAreLooseAndTheLongPrefixStays)
{
    // The mark has to be set before Initialise, which settles both the prefix and whether files
    // count as coming from archives.
    m_wads->SetGameMark(1);
    EXPECT_FALSE(m_system->Initialise(2, "uidata:/")); // "uidata:/root:/uidata/system/" holds nothing
    EXPECT_FALSE(m_system->AreFilesFromArchives());
    EXPECT_STREQ(m_system->GetPathTable().GetRootPrefix().GetText(), "uidata:/root:/uidata/");
    m_wads->SetGameMark(0);
}
} // namespace

TEST_F(WorldDataSetTest, TheTwoPlayerWorldReadsWholeWithEveryTextureFound)
{
    ASSERT_TRUE(m_system->Initialise(2, "uidata:/"));
    WSJsonDocument document;
    // The returned value lies inside document, so document must stay alive as long as world is
    // used. After a failed read it is a static null value, which the next line stops on.
    const rapidjson::Value& world = ReadDemoWorld(document);
    ASSERT_TRUE(world.IsObject());
    const rapidjson::Value none;
    const rapidjson::Value& application = WSJson::get(document.GetRoot(), "application", none);
    // Checked before GetDouble, which rapidjson allows only on a number.
    ASSERT_TRUE(WSJson::get(application, "version", none).IsNumber());
    EXPECT_EQ(WSJson::get(application, "version", none).GetDouble(), 1.0);

    WS_WorldInfo info;
    info.SerialiseIn(world);
    EXPECT_STREQ(static_cast<const char*>(info.GetThemeName()), "china");
    EXPECT_NE(info.GetWorldSeed(), 0u);

    WS_SceneGraph graph;
    // A failed ASSERT inside the helper ends only the helper; the wrapper is what stops this test
    // from going on with a graph half read.
    ASSERT_NO_FATAL_FAILURE(ReadInTheEditor(world, graph));

    WS_SGNodeBase* root = graph.GetRootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetID()->GetType(), 2001);
    const RootChildren children = ReadRootChildren(graph);
    EXPECT_EQ(children.tiers, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(children.alliances, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(children.forts, (std::vector<uint32_t>{0, 1}));

    // Every texture node finds its texture (given its image's size and a GPU side, as the game's
    // loader gives them) and takes its size; the land spans the map from edge to edge.
    static int gpu = 0;
    // Indices 1 to 4 are the four textures of the "china" theme. The editor's icons get no size
    // here, as no texture node of the land is expected to use them.
    for (uint16_t index = 1; index <= 4; ++index)
    {
        WSRM_Texture* texture = m_system->GetTexture(XID(WSRM_Kind::RM_TYPE_TEXTURE, index));
        ASSERT_TRUE(texture->Load());
        const uint8_t* header = texture->GetFileData();
        texture->SetSize(header[12] | (header[13] << 8), header[14] | (header[15] << 8));
        // Just a non-null address. The variable is static, so the pointer stays valid after the
        // test body has returned and the textures are taken down.
        texture->SetAPIHandle(&gpu);
    }
    XMatrix4f identity;
    XMatrix4::SetIdentity(identity);
    // Runs after the sizes and handles are set, because the checks below expect the nodes to have
    // taken their width and height from their textures.
    graph.UpdateEditor(nullptr, true, identity, 0.0f);
    // Both start far outside the map on the wrong side, so the first texture node replaces them.
    // Had no node been found, the edge checks at the end would fail.
    float left = 1e9f, right = -1e9f;
    uint32_t textures = 0;
    // The bound is inclusive, so the id kMaxNodes is visited too. An id without a node gives null,
    // which the cast passes on, and it is skipped like a node of another type.
    for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
    {
        auto* node = dynamic_cast<WS_SGNodeTexture*>(graph.GetNode(i));
        if (node == nullptr)
            continue;
        ++textures;
        SCOPED_TRACE(i);
        WSRM_Texture* texture = node->GetTextureResource();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture, m_system->GetTexture(node->GetResID()));
        EXPECT_EQ(node->GetWidth(), 32.0f);
        EXPECT_EQ(node->GetHeight(), 32.0f);
        const XVector3f at = node->GetFinalPos();
        // A position is the centre of a 32 unit square, so 16 units are kept free on each side: y
        // must be between -2032 and 2032 for the square to stay inside the map's height.
        EXPECT_LT(at.y, 2048.0f - 16.0f);
        EXPECT_GT(at.y, -2048.0f + 16.0f);
        left = std::min(left, at.x - 16.0f);
        right = std::max(right, at.x + 16.0f);
    }
    // Guards against a loop that found few nodes or none and so checked next to nothing.
    EXPECT_GT(textures, 1000u);
    // The outermost centres have to be at -4080 and 4080. These values are exact in a float, so
    // plain equality is enough.
    EXPECT_EQ(left, -4096.0f);
    EXPECT_EQ(right, 4096.0f);
}

// Every mission of the catalogue has its world shipped, read whole in the editor's mode on the
// mission's theme; its spawn zones are its alliances': the player's alone on a course, the
// player's and the computer's in a battle.
TEST_F(WorldDataSetTest, EveryMissionOfTheCatalogueHasAWorldThatReadsWhole)
{
    ASSERT_TRUE(m_system->Initialise(2, "uidata:/"));
    const std::vector<CatalogueMissionsKit::Mission> missions = CatalogueMissionsKit::Shipped(WS_TEST_BUNDLE_DIR);
    // Fatal, because with an empty list the loop would check nothing and the test would pass.
    ASSERT_EQ(missions.size(), 5u) << "the catalogue's missions are not where this test reads them";
    for (const CatalogueMissionsKit::Mission& mission : missions)
    {
        SCOPED_TRACE(mission.name);
        WSJsonDocument document;
        const rapidjson::Value& world = ReadWorld(document, mission.name);
        ASSERT_TRUE(world.IsObject());
        WS_WorldInfo info;
        info.SerialiseIn(world);
        EXPECT_EQ(std::string(static_cast<const char*>(info.GetWorldName())), mission.name);
        EXPECT_STREQ(static_cast<const char*>(info.GetThemeName()), "china");
        EXPECT_FALSE(info.IsFortMode());

        WS_SceneGraph graph;
        ASSERT_NO_FATAL_FAILURE(ReadInTheEditor(world, graph));
        const RootChildren children = ReadRootChildren(graph);
        EXPECT_EQ(children.tiers, (std::vector<uint32_t>{1, 2, 3}));
        EXPECT_EQ(children.alliances, CatalogueMissionsKit::IsBattle(mission) ? (std::vector<uint32_t>{0, 1}) : (std::vector<uint32_t>{0}));
        EXPECT_TRUE(children.forts.empty());
    }
}
