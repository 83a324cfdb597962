// The movement search's test rig: the fixture land with one creature made by class id standing
// on it as the current one, the simulation manager's traversal worlds prepared with its copy,
// and a movement search over them. Run drives the search slice by slice as the turn processor
// does; Table lists its nodes one line each.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../Creature/SkurlTestKit.h"
#include "HuxScript/Datum.h"
#include "AISimulationKit.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AISimulationManager.h"

namespace AIMoveSearchKit
{
inline std::string Settings(uint32_t worlds, bool threaded, const char* extra = "")
{
    return std::string(extra) + " AIMaxSimulations = { Traversal = " + std::to_string(worlds) +
           "; } AIThreadedSimEnabled = { Traversal = " + (threaded ? "true" : "false") + "; }";
}

// Made before the world that reads them.
struct RigSettings
{
    std::string settings;
};

struct Rig : RigSettings, SkurlTestKit::CreatureWorld
{
    explicit Rig(XVector2f at, uint32_t worlds = 2, bool threaded = false, const char* extra = "")
        : RigSettings{Settings(worlds, threaded, extra)}, SkurlTestKit::CreatureWorld(false, settings.c_str())
    {
        manager->Initialise();
        real = Creature(0, at);
        Frames(30);
        real->SetActive(true);
    }
    ~Rig()
    {
        search.reset();
        manager->Finish();
    }
    // The worlds take the creature, then the search is made over them.
    void Prepare()
    {
        manager->SelectKind(kSimulationKind_Traversal);
        for (uint32_t w = 0; w < manager->GetWorldCount(kSimulationKind_Traversal); ++w)
            manager->CopySkurlIntoWorld(real.Get(), int32_t(w));
        search = std::make_unique<AIMoveSearch>(manager.Get());
        // The shipped character, from the source tree (no scripts folder is mounted here).
        AIMoveCharacter levels[AIMoveCharacter::kLevels];
        LoadShippedCharacter(levels);
        for (uint32_t level = 0; level < AIMoveCharacter::kLevels; ++level)
            search->GetCharacterRecord(level) = levels[level];
    }
    static void LoadShippedCharacter(AIMoveCharacter (&levels)[AIMoveCharacter::kLevels])
    {
        std::ifstream in(ShippedCharacter());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(text.empty()) << ShippedCharacter();
        HuxScript::InitialiseDatums();
        {
            HuxPtr<HuxScript::Datum> root =
                HuxScript::Datum::Load("CpuCharacter.txt", text.data(), text.data() + text.size());
            EXPECT_TRUE(root);
            AIMoveCharacter::LoadFrom(root.Get(), levels);
        }
        HuxScript::ShutdownDatums();
    }
    static std::string ShippedCharacter()
    {
        return std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData/Scripts/AI/CpuCharacter.txt";
    }
    // Slices until the search answers complete (at most `slices`); the number taken.
    int Run(float limit, int slices = 4000)
    {
        if (!search)
            Prepare();
        const XVector2f at = real->GetWorldPosition();
        search->Start(-1, -1, at.x, at.y, 0.0f, limit);
        int i = 0;
        while (i < slices && !search->Update())
            ++i;
        return i;
    }
    std::vector<std::string> Table() const
    {
        std::vector<std::string> lines;
        for (uint32_t i = 0; i < search->GetNodeCount(); ++i)
        {
            const AIMoveNode& n = *search->GetNode(int32_t(i));
            char line[160];
            std::snprintf(line, sizeof(line), "%u: kind %u parent %d at %.1f,%.1f time %.3f hazards %x dangers %x",
                          i, n.kind, n.parent, double(n.x), double(n.y), double(n.time), n.hazardBits, n.dangerBits);
            lines.push_back(line);
        }
        return lines;
    }
    // The node table's bytes.
    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> bytes(sizeof(AIMoveNode) * search->GetNodeCount());
        for (uint32_t i = 0; i < search->GetNodeCount(); ++i)
            std::memcpy(bytes.data() + i * sizeof(AIMoveNode), search->GetNode(int32_t(i)), sizeof(AIMoveNode));
        return bytes;
    }

    HuxPtr<AISimulationManager> manager = AISimulationKit::MakeManager(false);
    HuxPtr<Skurl> real;
    std::unique_ptr<AIMoveSearch> search;
};

inline std::string Join(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}
} // namespace AIMoveSearchKit
