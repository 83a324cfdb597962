// The world system's world load (a world document's "World" member, a baked world, the start),
// the theme release, and its share of game snapshots.
#include <rapidjson/document.h>

#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Driver/WS_DriverHooks.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"

bool WS_System::SerialiseIn(const rapidjson::Value& world)
{
    static const rapidjson::Value kNull;
    const rapidjson::Value& system = WSJson::get(world, "system", kNull);
    m_bShowGrid = WSJson::getBool(system, "m_bShowGrid", false);
    m_bShowBakeableOnly = WSJson::getBool(system, "m_bShowBakeableOnly", false);
    m_GridUnit = static_cast<int32_t>(WSJson::getUInt(system, "m_GridUnit", 64));
    // The header and the environment read what they find; only the graph decides.
    m_worldInfo.SerialiseIn(world);
    m_water.GetEnvironment().SerialiseIn(world);
    m_worldSceneGraph.Clear();
    TakeWorldBounds();
    return m_worldSceneGraph.SerialiseIn(world, nullptr, nullptr);
}

bool WS_System::SerialiseInBakedWorld(IXSequentialStream* stream)
{
    if (!m_pBaker)
        return false;
    // The generator may still be writing the world graph the bake would replace.
    if (!WS_RandomGenerator::GetInstance()->IsIdle())
        return false;
    if (!m_pBaker->ReadBakedWorld(stream))
    {
        WSRM_PrintError("WS_System::SerialiseInBakedWorld --> Problem Loading Baked World");
        return false;
    }
    if (!m_destruction.LoadThemeTextures())
    {
        WSRM_PrintError("WS_System::SerialiseInBakedWorld --> Problem Loading Destruction Manager Theme Textures");
        return false;
    }
    return true;
}

void WS_System::StartWorld()
{
    if (IsGameMode())
        m_destruction.LoadThemeTextures();
    m_water.MarkWorldStarted();
    m_worldInfo.LoadDamagedLandTexture();
}

void WS_System::ReleaseThemeResources()
{
    if (IsGameMode())
        m_destruction.Clear();
    m_water.ReleaseWorld();
    m_worldInfo.ReleaseDamagedLandTexture();
}

namespace
{
// The three snapshot sections in their order, each only after the one before succeeded.
template <class Runtime, class Buildings, class Destruction>
bool InOrder(Runtime&& runtime, Buildings&& buildings, Destruction&& destruction)
{
    WS_TraceStep("runtime graph state");
    if (!runtime())
        return false;
    WS_TraceStep("buildings state");
    if (!buildings())
        return false;
    WS_TraceStep("destruction state");
    return destruction();
}
} // namespace

bool WS_System::WriteState(StreamWriter* writer)
{
    // The runtime graph is made by the start-up: before it there is no world state to keep.
    if (!m_pRunTime)
        return true;
    return InOrder([&] { return m_pRunTime->WriteState(writer); }, [&] { return m_buildingManager.WriteState(writer); },
                   [&] { return m_destruction.WriteState(writer); });
}

bool WS_System::ReadState(StreamReader* reader)
{
    if (!m_pRunTime)
        return true;
    return InOrder([&] { return m_pRunTime->ReadState(reader); }, [&] { return m_buildingManager.ReadState(reader); },
                   [&] { return m_destruction.ReadState(reader); });
}
