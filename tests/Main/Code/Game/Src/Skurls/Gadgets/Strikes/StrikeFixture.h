// What the strike tests share: a gadget round with the fake target helper, payload and physics
// managers and a known world, and a strike gadget made by class id (in the real world or in a
// simulation), linked to the target helper and set up from its definition's text.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "../GadgetFixture.h"
#include "../../Match/Harness/Fakes.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "WorldSystem/Driver/WS_System.h"

namespace StrikeTesting
{
using namespace GadgetTesting;
using MatchHarness::FakePayloadMan;
using MatchHarness::FakePhysicsMan;
using MatchHarness::FakeTargetHelper;

// The air strike's equipment row.
inline uint32_t AirStrikeEquip()
{
    return GetEquipIndex("AirStrike");
}

// The helper is the scripted fake unless the rig is given the game's own.
template <class Gadget, class Helper = FakeTargetHelper> class StrikeRig
{
public:
    static MatchHarness::HarnessOptions RigOptions()
    {
        MatchHarness::HarnessOptions options = CreatureTesting::Plain();
        options.realTargetHelper = !std::is_same_v<Helper, FakeTargetHelper>;
        return options;
    }

    StrikeRig(const CLSID& classId, const std::string& keys, bool simulated = false, const std::string& more = "")
        : round(RigOptions())
    {
        Start(classId, simulated);
        definition = Numbered(Definition(keys, more));
        Finish(AirStrikeEquip());
    }
    // Set up from a whole equipment row of the index, the data set's as the loader merges it.
    StrikeRig(const CLSID& classId, uint32_t equip, const HuxPtr<HuxScript::Datum>& row)
        : round(RigOptions())
    {
        Start(classId, false);
        definition = Numbered(row);
        Finish(equip);
    }

    ~StrikeRig()
    {
        if (m_ownPhysics)
            PhysicsMan::SetWorldInstance(nullptr);
    }
    StrikeRig(const StrikeRig&) = delete;
    StrikeRig& operator=(const StrikeRig&) = delete;

    // One control frame at the time.
    void Frame(float time)
    {
        control.time = time;
        gadget->UpdateControl(control);
    }
    // The target chosen at the world point.
    void Choose(float x, float y)
    {
        target->target = {x, y};
        target->hasTarget = true;
    }

    GadgetRound round;
    HuxPtr<Helper> target;
    HuxPtr<HuxScript::Datum> tuning;
    HuxPtr<FakePayloadMan> payloads;
    HuxPtr<Gadget> gadget;
    HuxPtr<HuxScript::Datum> definition;
    ControlState control;

private:
    void Start(const CLSID& classId, bool simulated)
    {
        WS_System::GetInstance()->SetWorldBounds({-2000.0f, 1000.0f, 2000.0f, -1000.0f}, 0.0f);
        target = round.harness.Attach<Helper>(CLSID_TargetHelper);
        tuning = Definition("");
        target->SetUp(tuning.Get(), {0.0f, 0.0f});
        payloads = round.harness.Attach<FakePayloadMan>(CLSID_PayloadMan);
        if (!round.harness.physics)
        {
            round.harness.physics = round.harness.Attach<FakePhysicsMan>(CLSID_PhysicsMan);
            PhysicsMan::SetWorldInstance(round.harness.physics.Get());
            m_ownPhysics = true;
        }
        gadget = MatchHarness::Harness::Make<Gadget>(classId);
        if (simulated)
            gadget->SetSimulationIndex(0);
        round.harness.root->AddChild(gadget.Get());
        gadget->Pause();
        gadget->SetTargetHelper(target.Get());
    }
    void Finish(uint32_t equip)
    {
        gadget->SetUp(equip, definition.Get());
        control = GadgetRound::Standing();
        control.facingRight = 1;
        gadget->Equip(&control);
    }

    bool m_ownPhysics = false;
};

// What one frame of a strike shows: its state, what it released this frame (counted by the
// test) and where the last of it went, each mesh where it is drawn, and the camera's "Pos2".
struct Sight
{
    int32_t state = 0;
    uint32_t made = 0;
    float madeX = 0.0f;
    float meshes[2][4] = {}; // x, y, x scale, shown
    float pos2[2] = {0.0f, 0.0f};
    uint8_t tracked = 0;
    bool operator==(const Sight&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Sight& s)
{
    out << "state " << s.state << ", made " << s.made << " at " << s.madeX;
    for (const auto& mesh : s.meshes)
        out << ", mesh (" << mesh[0] << ", " << mesh[1] << ") scale " << mesh[2] << " shown " << mesh[3];
    return out << ", Pos2 (" << s.pos2[0] << ", " << s.pos2[1] << ") " << int(s.tracked);
}

// A strike's frames as the task tree and the owner's control step run them, from frame `from` up
// to `to` (exclusive), at 1/60 s apart. Frame 1 is the one in which the target is chosen; `made`
// answers what the strike has released so far and where the last of it went.
template <class Gadget> struct StrikeRun
{
    XVector2f target{0.0f, 0.0f};
    std::function<std::pair<uint32_t, float>(StrikeRig<Gadget>&)> made;
    std::function<const BaseMesh*(StrikeRig<Gadget>&, int)> mesh;

    std::vector<Sight> Frames(StrikeRig<Gadget>& rig, int from, int to) const
    {
        std::vector<Sight> sights;
        for (int i = from; i < to; ++i)
        {
            if (i == 1)
                rig.Choose(target.x, target.y);
            const float time = float(i) / 60.0f;
            const uint32_t before = made(rig).first;
            rig.Frame(time);
            rig.gadget->Update(time);
            Sight sight;
            sight.state = rig.gadget->GetStrikeBlock().strikeState;
            const std::pair<uint32_t, float> now = made(rig);
            sight.made = now.first - before;
            sight.madeX = sight.made != 0 ? now.second : 0.0f;
            for (int m = 0; m < 2; ++m)
                if (const BaseMesh* shown = mesh(rig, m))
                {
                    sight.meshes[m][0] = shown->GetPosition()[0];
                    sight.meshes[m][1] = shown->GetPosition()[1];
                    sight.meshes[m][2] = shown->GetScale()[0];
                    sight.meshes[m][3] = shown->IsVisible() ? 1.0f : 0.0f;
                }
            TrackedVector2 pos2{0.0f, 0.0f, 0};
            rig.gadget->GetTrackedValue(kTrackKey_Pos2, &pos2);
            sight.pos2[0] = pos2.x;
            sight.pos2[1] = pos2.y;
            sight.tracked = pos2.answered;
            sights.push_back(sight);
        }
        return sights;
    }
};

// The bombs made so far and the x of the last one.
template <class Rig> std::pair<uint32_t, float> BombsMade(Rig& rig)
{
    const std::vector<PayloadSpawnDesc>& made = rig.payloads->created;
    return {uint32_t(made.size()), made.empty() ? 0.0f : made.back().Position.x};
}

// The first frame that releases something; -1 for none.
inline int FirstRelease(const std::vector<Sight>& frames)
{
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].made != 0)
            return int(i);
    return -1;
}

// The strike's state carried into a world built afresh the way a load carries it: the gadget's
// snapshot through its load steps; the target helper's target and direction and the owner's
// control state as they hold them themselves.
template <class Gadget> void CarryOver(StrikeRig<Gadget>& from, StrikeRig<Gadget>& to)
{
    std::vector<uint8_t> bytes(from.gadget->GetSnapshotSize(0));
    ASSERT_EQ(from.gadget->SaveSnapshot(bytes.data()), bytes.size());
    ASSERT_EQ(to.gadget->GetSnapshotSize(0), bytes.size());
    to.gadget->PreSnapshotLoad();
    ASSERT_EQ(to.gadget->LoadSnapshot(bytes.data()), bytes.size());
    to.gadget->PostSnapshotLoad();
    to.target->target = from.target->target;
    to.target->cursor = from.target->cursor;
    to.target->hasTarget = from.target->hasTarget;
    to.target->SetStrikeDirection(from.target->GetStrikeDirection());
    to.control = from.control;
}

// Each save taken after one of the frames, carried into a world built afresh by makeRig, must go
// on frame by frame as the unbroken run did.
template <class Gadget, class MakeRig>
void ExpectLoadsGoOnAsUnbroken(const StrikeRun<Gadget>& run, MakeRig makeRig, const std::vector<Sight>& unbroken,
                               const std::vector<int>& savedFrames)
{
    const int frames = int(unbroken.size());
    for (int saved : savedFrames)
    {
        SCOPED_TRACE("saved after frame " + std::to_string(saved));
        auto before = makeRig();
        run.Frames(*before, 0, saved + 1);
        auto fresh = makeRig();
        CarryOver<Gadget>(*before, *fresh);
        const std::vector<Sight> loaded = run.Frames(*fresh, saved + 1, frames);
        for (size_t i = 0; i < loaded.size(); ++i)
            ASSERT_EQ(loaded[i], unbroken[size_t(saved) + 1 + i]) << "frame " << saved + 1 + int(i);
    }
}

// A definition's keys: the defaults, each replaced by the change of the same name, then the
// changes' other keys ("Name = value;" items, sections given whole).
inline std::string Keys(const std::vector<std::pair<std::string, std::string>>& defaults,
                        const std::vector<std::pair<std::string, std::string>>& changes)
{
    std::string text;
    auto add = [&text](const std::pair<std::string, std::string>& item) {
        text += item.first + " = " + item.second + (item.second.back() == '}' ? " " : "; ");
    };
    for (const auto& item : defaults)
    {
        bool changed = false;
        for (const auto& change : changes)
            changed = changed || change.first == item.first;
        if (!changed)
            add(item);
    }
    for (const auto& change : changes)
        add(change);
    return text;
}
} // namespace StrikeTesting
