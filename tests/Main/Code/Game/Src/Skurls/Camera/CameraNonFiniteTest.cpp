// Points that are no number, or far beyond any world, reaching the camera at each of its entries:
// a glide, a move, the activity it tracks, the pose it pushes. What is not a number is refused
// where it enters: the camera goes on exactly as it would have without it. A point far away is
// only held by the bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Camera/CameraRig.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "Skurls/TaskTree/Trackable.h"
#include "XS/actions/camera/XCamera.h"

namespace
{
using CameraTestKit::CameraRig;

// The glide takes 0.5 s and the look time of 0.1 s is about 6 frames at 60 a second, so both a
// glide and a newly watched activity take effect well inside the 90 frames the test runs.
constexpr const char* kTuning =
    "GameVars = { Camera = { Zoom = { CloseDistance = 100; FarDistance = 5000; AnimTime = 0.5; }"
    " LerpSpeed = { MaxSpeedClose = 1000; MaxSpeedFar = 100000; BorderTracking = 0.5; CentreTracking = 0.5; }"
    " CentreDeadZoneRadius = 5; TrackingMinLookTimeGreaterInterest = 0.1; } }";
// The same limit that CameraRig gives SetBounds; the two have to change together.
constexpr float kBound = 1e6f;
const XVector3f kStart{120.0f, -40.0f, 1000.0f};

// An activity at a point.
struct Watched : Trackable
{
    explicit Watched(XVector2f at) : position(at) {}
    void GetIndexedValue(uint32_t key, void* out, uint32_t) override
    {
        // For another key the output is left untouched, so the reader keeps whatever it had put
        // there.
        if (key == kTrackKey_Pos2 && out != nullptr)
            *static_cast<TrackedVector2*>(out) = {position.x, position.y, 1};
    }
    XVector2f position;
};

struct Rig : CameraRig
{
    Rig() : CameraRig(kTuning)
    {
        activities = harness->Attach<ActivityMan>(CLSID_ActivityMan);
        // The start is off the origin on each axis, so a refusal that reset the camera to zero
        // would show as a difference.
        camera->JumpTo(kStart);
        camera->HoldPosition();
        Frames(2);
    }
    void Watch(XVector2f at, int32_t level)
    {
        // The manager is given only a handle, so the rig owns the thing itself. A second call
        // would destroy the first one.
        watched = std::make_unique<Watched>(at);
        activities->SetInterest(activities->AddActivity(watched->GetHandle()), level);
    }
    HuxPtr<ActivityMan> activities;
    std::unique_ptr<Watched> watched;
};

bool Finite(const XVector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool SameBits(const XVector3f& a, const XVector3f& b)
{
    // Stricter than comparing the floats: a drift in the last bit fails, and so does -0 against
    // +0, which == takes as equal.
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// One way into the camera. The same float goes into the coordinates or strengths under test, so
// each entry can be run against each value.
struct Entry
{
    const char* name;
    std::function<void(Rig&, float)> apply;
};

const std::vector<Entry>& Entries()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. A new entry added here is run against all four values without further change.
    static const std::vector<Entry> entries = {
        {"glide", [](Rig& r, float v) { r.camera->GlideTo(v, v, 1, 0.5f); }},
        {"glide between points", [](Rig& r, float v) { r.camera->StartGlide(r.camera->GetPosition(), {v, v, v}, 0.5f, 0.0f); }},
        {"move", [](Rig& r, float v) { r.camera->MoveTo(v, v); }},
        {"jump", [](Rig& r, float v) { r.camera->JumpTo({v, v, 1000.0f}); }},
        {"tracking", [](Rig& r, float v) { r.Watch({v, v}, 8); }},
        // Every frame of a shake pushes the pose it makes.
        {"pose push", [](Rig& r, float v) { r.camera->StartShake({v, v}, {v, v}, 1.0f, 0.2f); }},
    };
    return entries;
}
} // namespace

TEST(CameraNonFiniteTest, EachEntryRefusesWhatIsNoNumberAndHoldsWhatIsFarAway)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Where number is false the camera must end exactly as if nothing was given. 1e30 is an
    // ordinary float, so it may move the camera, but its square overflows to infinity, which also
    // tries the arithmetic behind the entry.
    const struct
    {
        const char* name;
        float value;
        bool number;
    } values[] = {{"NaN", nan, false}, {"+inf", inf, false}, {"-inf", -inf, false}, {"1e30", 1e30f, true}};
    // The same frames with nothing given.
    XVector3f untouched{0.0f, 0.0f, 0.0f};
    {
        // The block ends this rig before the next is made. Its TestView installs the application's
        // cameras and its destructor takes them out, so of two rigs alive together the one that
        // went first would leave the other without a view.
        Rig rig;
        // Has to equal the frame count of the loop below, or the bitwise comparison would set two
        // different moments side by side.
        rig.Frames(90);
        untouched = rig.camera->GetPosition();
    }
    for (const Entry& entry : Entries())
    {
        for (const auto& value : values)
        {
            const std::string where = std::string(entry.name) + " at " + value.name;
            // A fresh rig for each pair, so nothing left by one value can hide or cause a failure
            // in the next.
            Rig rig;
            ASSERT_TRUE(Finite(rig.camera->GetPosition())) << where;
            entry.apply(rig, value.value);
            // 90 frames are 1.5 s: longer than the glide (0.5 s, 30 frames) and than the shake
            // with its fade (1.0 + 0.2 s, 72 frames). Checking after each frame also catches a bad
            // value that appears only for a moment.
            for (int frame = 0; frame < 90; ++frame)
            {
                rig.Frames(1);
                ASSERT_TRUE(Finite(rig.camera->GetPosition())) << where << ", frame " << frame;
                // The camera's own position can be finite while the pose pushed to the scene
                // camera is not, so both ends of that pose are checked too.
                ASSERT_TRUE(Finite(*rig.view.scene->GetPosition())) << where << ", frame " << frame;
                ASSERT_TRUE(Finite(*rig.view.scene->GetTarget())) << where << ", frame " << frame;
            }
            const XVector3f after = rig.camera->GetPosition();
            if (!value.number)
            {
                EXPECT_TRUE(SameBits(after, untouched)) << where << ": (" << after.x << ", " << after.y << ", "
                                                        << after.z << ") where nothing given leaves (" << untouched.x
                                                        << ", " << untouched.y << ", " << untouched.z << ")";
                continue;
            }
            // The bounds are given in x and y only. The height is held to being finite by the loop
            // above, not to a limit.
            EXPECT_LE(std::fabs(after.x), kBound) << where;
            EXPECT_LE(std::fabs(after.y), kBound) << where;
        }
    }
}

// Once refused, the camera still takes a point that is one.
TEST(CameraNonFiniteTest, AfterARefusalTheNextPointIsTaken)
{
    Rig rig;
    const XVector3f at = rig.camera->GetPosition();
    // Only x is no number here. The rig starts at y = -40, so taking the valid y of 0 alone would
    // show: the point is refused as a whole.
    rig.camera->MoveTo(std::numeric_limits<float>::quiet_NaN(), 0.0f);
    EXPECT_TRUE(SameBits(rig.camera->GetPosition(), at));
    rig.camera->MoveTo(600.0f, 300.0f);
    EXPECT_EQ(rig.camera->GetPosition().x, 600.0f);
    EXPECT_EQ(rig.camera->GetPosition().y, 300.0f);
    rig.camera->GlideTo(std::numeric_limits<float>::infinity(), 0.0f, 1, 0.5f);
    // Read straight after the call with no frame between, so a glide that was started and then
    // ended at once could not pass unseen.
    EXPECT_EQ(rig.camera->GetGlideState(), 0u) << "no glide was asked for";
    rig.camera->GlideTo(-200.0f, 100.0f, 1, 0.5f);
    EXPECT_EQ(rig.camera->GetGlideState(), 1u);
    // Curve 0 runs x and curve 1 runs y; their ends are the point asked for, with nothing left of
    // the infinity before it.
    EXPECT_EQ(rig.camera->GetCurve(0).end, -200.0f);
    EXPECT_EQ(rig.camera->GetCurve(1).end, 100.0f);
}
