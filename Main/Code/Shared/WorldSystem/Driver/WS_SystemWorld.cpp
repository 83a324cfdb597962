// The world system's world load (a world document's "World" member, a baked world, the start),
// the theme release, and its share of game snapshots.
#include <vector>

#include <rapidjson/document.h>

#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Driver/WS_DriverHooks.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"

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

namespace
{
// The mission script's run state, beside the run-time graph's: a length, then the event
// system's block. A length from a stream is bounded before anything is read for it.
constexpr uint32_t kMaxEventStateBytes = 16u << 20;

void WriteEventState(StreamWriter* writer)
{
    std::vector<uint8_t> block;
    ES_System::GetInstance()->WriteRunState(block);
    const uint32_t length = uint32_t(block.size());
    writer->WriteValue(&length, 4);
    writer->Write(block.data(), length);
}

bool ReadEventState(StreamReader* reader)
{
    uint32_t length = 0;
    if (FAILED(reader->ReadValue(&length, 4)) || length > kMaxEventStateBytes)
        return false;
    std::vector<uint8_t> block(length);
    if (length != 0 && FAILED(reader->Read(block.data(), length)))
        return false;
    return ES_System::GetInstance()->ReadRunState(block.data(), block.size());
}
} // namespace

bool WS_System::WriteState(StreamWriter* writer)
{
    // The runtime graph is made by the start-up: before it there is no world state to keep.
    if (!m_pRunTime)
        return true;
    return InOrder(
        [&] {
            const bool written = m_pRunTime->WriteState(writer);
            if (written && writer != nullptr)
                WriteEventState(writer);
            return written;
        },
        [&] { return m_buildingManager.WriteState(writer); }, [&] { return m_destruction.WriteState(writer); });
}

bool WS_System::ReadState(StreamReader* reader)
{
    if (!m_pRunTime)
        return true;
    return InOrder([&] { return m_pRunTime->ReadState(reader) && (reader == nullptr || ReadEventState(reader)); },
                   [&] { return m_buildingManager.ReadState(reader); }, [&] { return m_destruction.ReadState(reader); });
}
