// The team editor as the player reaches it on the shipped bundle: start pressed on the title,
// then host taps: the master menu's local match entry, the set-up's team button, a hat and a fort
// of the editor's lists, its save and its way back. The editor stands over the front end's
// background with the teams, hats and forts listed; the picks reach the stored team through the
// save. The frame presented shows the panel, and once a hat is picked the hat's model beside the
// list, where none showed before the pick.
// A second program start types a new name into the editor's name entry on the host's keyboard
// (the entry's tap opens the keyboard, the name is typed, return pressed): the edited team is
// saved as "Ours", a speech bank, a hat and a fort row are tapped for it and saved; a third start
// finds "Ours" with those picks in the main file the second wrote.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Skurls/Catalogue/CosmeticCatalogue.h"
#include "Skurls/Catalogue/FortsMan.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/NamingRunKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TapProbeKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "WorldSystem/Ids/XID.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DHux.h"
#include "Xrm/descriptors/IXBaseResourceDescriptor.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace
{
constexpr int kFrameLimit = 2400;
constexpr uint32_t kSettle = 40;
constexpr uint32_t kRest = 20;
constexpr int32_t kPickedRow = 1;

struct EditorRead
{
    bool seen = false;
    int32_t teamRows = -1, hatRows = -1, fortRows = -1;
    std::string edited, playingBefore, playingAfter;
    std::string hatBefore, hatAfterPick, storedHat;
    uint32_t fortBefore = 0xFFFFFFFFu;
    uint32_t fortAfterPick = 0xFFFFFFFFu, storedFort = 0xFFFFFFFFu;
    bool backReached = false;
    // Where the hat model lies (scene units, y up), as the frame after the pick is taken.
    bool modelFound = false;
    float modelLeft = 0.0f, modelBottom = 0.0f, modelRight = 0.0f, modelTop = 0.0f;
    std::string hatShown, modelMesh;
};

// The editor's items reached by the probe's finger.
class EditorHands : public ItemTapProbe
{
protected:
    static std::string Playing()
    {
        const UserTeamMan* teams = UserTeamMan::GetInstance();
        const UserTeam* selected = teams != nullptr ? teams->GetSelectedTeam(UserMan::GetPrimaryUser()) : nullptr;
        return selected != nullptr ? static_cast<const char*>(selected->GetDisplayTeamName()) : "";
    }
    // The entry a row of the list shows as the finger goes down on it (0: no such row).
    static uint32_t RowEntry(const cIP2_RFlowSystem* flow, const char* name, int32_t row)
    {
        const cIP2_2DList* list = List(flow, name);
        return list != nullptr ? list->GetEntry(list->GetTopIndex() + row) : 0u;
    }
};

class EditorProbe : public EditorHands
{
public:
    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        if (shownFor < kSettle)
            return;
        if (step == kMenu && name == "MasterMenu")
        {
            Tap(flow, "BTN_LocalMatch");
            step = kSetUp;
        }
        else if (step == kSetUp && name == "LocalSetUp")
        {
            Tap(flow, "BTN_EditTeams");
            step = kArrive;
        }
        else if (step == kArrive && name == "TeamEditor" && shownFor == kSettle)
        {
            ReadArrival(flow);
            hands.Grab();
            TapRow(flow, "LST_Hats", kPickedRow);
            step = kFort;
        }
        else if (step == kFort && name == "TeamEditor" && shownFor >= kSettle + kRest)
        {
            ReadHatModel(flow);
            hands.Grab();
            TapRow(flow, "LST_Forts", kPickedRow);
            step = kSave;
        }
        else if (step == kSave && name == "TeamEditor" && shownFor >= kSettle + 2 * kRest)
        {
            if (const NUI_Cache* cache = NUI_Cache::GetInstance())
            {
                read.hatAfterPick = static_cast<const char*>(cache->EditedTeam.GetCosmeticKey(UserTeam::kHeadAttachment));
                read.fortAfterPick = cache->EditedTeam.GetFortIndex();
            }
            Tap(flow, "BTN_Save");
            step = kSaved;
        }
        else if (step == kSaved && name == "TeamEditor" && shownFor >= kSettle + 3 * kRest)
        {
            const UserTeamMan* teams = UserTeamMan::GetInstance();
            const UserTeam* stored = teams != nullptr ? teams->FindTeam(UserMan::GetPrimaryUser(), read.edited.c_str())
                                                      : nullptr;
            if (stored != nullptr)
            {
                read.storedHat = static_cast<const char*>(stored->GetCosmeticKey(UserTeam::kHeadAttachment));
                read.storedFort = stored->GetFortIndex();
            }
            read.playingAfter = Playing();
            Tap(flow, "BTN_Back");
            step = kBack;
        }
        else if (step == kBack && name == "LocalSetUp" && shownFor == kSettle)
        {
            read.backReached = true;
            step = kDone;
            host::DisplayLink::Main().Stop();
        }
    }

    EditorRead read;

private:
    enum Step
    {
        kMenu,
        kSetUp,
        kArrive,
        kFort,
        kSave,
        kSaved,
        kBack,
        kDone
    };

    void ReadArrival(const cIP2_RFlowSystem* flow)
    {
        read.seen = true;
        const auto entries = [&](const char* name)
        {
            const cIP2_2DList* list = List(flow, name);
            return list != nullptr ? list->GetEntryCount() : -1;
        };
        read.teamRows = entries("LST_Teams");
        read.hatRows = entries("LST_Hats");
        read.fortRows = entries("LST_Forts");
        if (const NUI_Cache* cache = NUI_Cache::GetInstance())
        {
            read.edited = static_cast<const char*>(cache->EditedTeam.GetDisplayTeamName());
            read.hatBefore = static_cast<const char*>(cache->EditedTeam.GetCosmeticKey(UserTeam::kHeadAttachment));
            read.fortBefore = cache->EditedTeam.GetFortIndex();
        }
        read.playingBefore = Playing();
    }

    void ReadHatModel(const cIP2_RFlowSystem* flow)
    {
        const cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        if (const cIP2_2DP* model = scene != nullptr ? scene->GetItemByName("HUX_HatPreview") : nullptr)
        {
            read.modelFound = true;
            model->GetScreenBounds(&read.modelLeft, &read.modelBottom, &read.modelRight, &read.modelTop);
            const auto* hux = dynamic_cast<const cIP2_2DHux*>(model);
            if (XMeshInstance* mesh = hux != nullptr ? hux->GetMesh() : nullptr)
                if (IXBaseResourceDescriptor* descriptor = mesh->GetDescriptor())
                    read.modelMesh = descriptor->GetName() != nullptr ? descriptor->GetName() : "";
        }
        if (const NUI_Cache* cache = NUI_Cache::GetInstance())
            read.hatShown = static_cast<const char*>(cache->EditedTeam.GetCosmeticKey(UserTeam::kHeadAttachment));
    }

    Step step = kMenu;
};

struct EditorRun : ProgramRunKit::StagedRun
{
    EditorProbe probe;
    std::vector<std::string> uiLog;
};

EditorRun& EditorRunOnce()
{
    return SteppedClockKit::RunOnceOnShippedBundleLogged<EditorRun>(kFrameLimit);
}

constexpr const char* kOurs = "Ours";

// The hats' two colours as the data set draws them (crown, then trim), by catalogue id.
struct HatColours
{
    const char* id;
    uint8_t body[3], trim[3];
};
constexpr HatColours kHatColours[] = {
    {"TopHat", {28, 26, 32}, {170, 24, 36}},
    {"TrainingCap", {40, 140, 64}, {240, 240, 230}},
    {"PartyHat", {230, 40, 160}, {250, 214, 40}},
    {"Crown", {232, 180, 30}, {190, 20, 60}},
};

// The frame's points (every 2 units) in the model's box that are of either of the hat's colours.
uint32_t HatPixels(const ScreenFrameKit::Frame& frame, const EditorRead& r, const HatColours& hat)
{
    const auto near = [](const uint8_t* p, const uint8_t rgb[3])
    { return std::abs(p[0] - rgb[0]) + std::abs(p[1] - rgb[1]) + std::abs(p[2] - rgb[2]) <= 40; };
    uint32_t count = 0;
    for (float y = r.modelBottom; y <= r.modelTop; y += 2.0f)
        for (float x = r.modelLeft; x <= r.modelRight; x += 2.0f)
            if (const uint8_t* p = frame.At(x, y); p != nullptr && (near(p, hat.body) || near(p, hat.trim)))
                ++count;
    return count;
}
constexpr int32_t kOursSpeechRow = 0, kOursHatRow = 0, kOursFortRow = 2;
// How long a preview waits for its start, in display frames, and a margin.
constexpr uint32_t kPreviewFrames = 36;

using NamingRunKit::ReadDisk;

struct TeamLooks
{
    bool found = false;
    std::string speech, hat;
    uint32_t fort = 0xFFFFFFFFu;
};

TeamLooks LooksOf(const UserTeam& team)
{
    return {true, static_cast<const char*>(team.GetCosmeticKey(UserTeam::kSpeechBank)),
            static_cast<const char*>(team.GetCosmeticKey(UserTeam::kHeadAttachment)), team.GetFortIndex()};
}

TeamLooks StoredLooks(const char* name)
{
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    const UserTeam* team = teams != nullptr ? teams->FindTeam(UserMan::GetPrimaryUser(), name) : nullptr;
    return team != nullptr ? LooksOf(*team) : TeamLooks{};
}

// What the tapped rows name: the speech bank's and the hat's catalogue ids (a row's entry is its
// record's place + 1) and the fort's place in the fort list.
TeamLooks LooksOfRows(uint32_t speech, uint32_t hat, uint32_t fort)
{
    const auto id = [](const auto* items, uint32_t entry) -> std::string
    {
        const uint32_t place = (entry & 0xFFFFu) - 1u;
        if (items == nullptr || (entry & 0xFFFFu) == 0 || place >= items->GetCount())
            return "";
        const char* key = items->GetRecord(place).Id;
        return key != nullptr ? key : "";
    };
    TeamLooks looks{true, id(ResourceGroupMan::GetSpeeches(), speech), id(ResourceGroupMan::GetSkurlAttachments(), hat)};
    XID xid;
    xid.SetFull(fort);
    const FortsMan* forts = FortsMan::GetInstance();
    const FortData* data = forts != nullptr ? forts->GetFortByXid(xid) : nullptr;
    if (data != nullptr)
        looks.fort = forts->FindFortByName(data->GetName());
    return looks;
}

std::string EditedName()
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    return cache != nullptr ? static_cast<const char*>(cache->EditedTeam.GetDisplayTeamName()) : "";
}

struct OursRead
{
    bool arrived = false;
    std::string before;
    // The keyboard the entry's tap brought up: its text as shown, whether the name took.
    NamingRunKit::Typing typing;
    std::string editedAfterTyping;
    bool oursListed = false;
    // The speech bank's preview: waiting just after the pick, started (gone) after its delay.
    std::string previewAfterPick, previewLater = "-";
    // The edited team's looks before the taps, what the tapped rows name, then the edited and the
    // stored team's after them.
    TeamLooks beforeTaps, tapped, picked, stored;
    uint32_t speechEntry = 0, hatEntry = 0, fortEntry = 0;
    std::vector<uint8_t> diskBefore, diskAfter;
    bool backReached = false;
};

// Save as "Ours" through the host keyboard, then its looks picked and saved.
class OursProbe : public EditorHands
{
public:
    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        if (shownFor < kSettle)
            return;
        ++at;
        if (step == kMenu && name == "MasterMenu")
            Go(kSetUp, [&] { Tap(flow, "BTN_LocalMatch"); });
        else if (step == kSetUp && name == "LocalSetUp")
            Go(kArrive, [&] { Tap(flow, "BTN_EditTeams"); });
        else if (name != "TeamEditor" && step != kBack)
            return;
        else if (step == kArrive)
            Go(kKeyboard,
               [&]
               {
                   read.arrived = true;
                   read.before = EditedName();
                   Tap(flow, "ENT_TeamName");
               });
        else if (step == kKeyboard)
            TypeName();
        else if (step == kTyped && at >= kRest)
            Go(kSpeech,
               [&]
               {
                   read.editedAfterTyping = EditedName();
                   read.oursListed = StoredLooks(kOurs).found;
                   if (const NUI_Cache* cache = NUI_Cache::GetInstance())
                       read.beforeTaps = LooksOf(cache->EditedTeam);
                   read.speechEntry = RowEntry(flow, "LST_Speech", kOursSpeechRow);
                   TapRow(flow, "LST_Speech", kOursSpeechRow);
               });
        else if (step == kSpeech && at >= kRest)
            Go(kHat,
               [&]
               {
                   if (const SoundMan* sounds = SoundMan::Get())
                       read.previewAfterPick = sounds->GetPendingPreview(8);
                   read.hatEntry = RowEntry(flow, "LST_Hats", kOursHatRow);
                   TapRow(flow, "LST_Hats", kOursHatRow);
               });
        else if (step == kHat && at >= kPreviewFrames)
            Go(kFort,
               [&]
               {
                   if (const SoundMan* sounds = SoundMan::Get())
                       read.previewLater = sounds->GetPendingPreview(8);
                   read.fortEntry = RowEntry(flow, "LST_Forts", kOursFortRow);
                   TapRow(flow, "LST_Forts", kOursFortRow);
               });
        else if (step == kFort && at >= kRest)
            Go(kSaved,
               [&]
               {
                   if (const NUI_Cache* cache = NUI_Cache::GetInstance())
                       read.picked = LooksOf(cache->EditedTeam);
                   read.tapped = LooksOfRows(read.speechEntry, read.hatEntry, read.fortEntry);
                   read.diskBefore = ReadDisk();
                   Tap(flow, "BTN_Save");
               });
        else if (step == kSaved && at >= 3 * kRest)
            Go(kBack,
               [&]
               {
                   read.stored = StoredLooks(kOurs);
                   read.diskAfter = ReadDisk();
                   Tap(flow, "BTN_Back");
               });
        else if (step == kBack && name == "LocalSetUp")
        {
            read.backReached = true;
            step = kDone;
            host::DisplayLink::Main().Stop();
        }
    }

    OursRead read;

private:
    enum Step
    {
        kMenu,
        kSetUp,
        kArrive,
        kKeyboard,
        kTyped,
        kSpeech,
        kHat,
        kFort,
        kSaved,
        kBack,
        kDone
    };

    template <class Act> void Go(Step next, Act act)
    {
        act();
        step = next;
        at = 0;
    }
    // As a player at the keyboard: the shown name deleted, the new one typed, return pressed.
    void TypeName()
    {
        if (NamingRunKit::TypeOver(kOurs, &read.typing) || at > 120)
            Go(kTyped, [] {});
    }

    Step step = kMenu;
    uint32_t at = 0;
};

struct OursRun : ProgramRunKit::StagedRun
{
    OursProbe probe;
    std::vector<std::string> uiLog;
};

// A start that only reads the teams once the player is in at the master menu.
class ReloadProbe : public TapProbe
{
public:
    void OnScreenFrame(const cIP2_RFlowSystem*, const std::string& name, uint32_t shownFor) override
    {
        if (done || name != "MasterMenu" || shownFor < kSettle)
            return;
        ours = StoredLooks(kOurs);
        done = true;
        host::DisplayLink::Main().Stop();
    }

    bool done = false;
    TeamLooks ours;
};

struct ReloadRun : ProgramRunKit::StagedRun
{
    ReloadProbe probe;
    std::vector<std::uint8_t> diskBefore;
    std::vector<std::string> uiLog;
};

struct OursRuns
{
    OursRun save;
    ReloadRun reload;
};

// The two starts in their order, after the first editor run, kept to the process's end.
const OursRuns& OursRunsOnce()
{
    static OursRuns* runs = []
    {
        EditorRunOnce();
        auto* made = new OursRuns;
        NamingRunKit::RunSaveThenReload(made, kFrameLimit + 600, kFrameLimit);
        return made;
    }();
    return *runs;
}

} // namespace

TEST(AppTeamEditorTest, TheSetUpLeadsToTheEditorWhichListsTheTeamsHatsAndForts)
{
    EditorRun& run = EditorRunOnce();
    ASSERT_EQ(run.result, 0) << run.log;
    EXPECT_EQ(run.probe.tapped, std::vector<std::string>({"BTN_LocalMatch", "BTN_EditTeams", "LST_Hats", "LST_Forts",
                                                          "BTN_Save", "BTN_Back"}));
    const EditorRead& r = run.probe.read;
    ASSERT_TRUE(r.seen) << "the editor was never shown";
    EXPECT_GE(r.teamRows, 1);
    EXPECT_GT(r.hatRows, kPickedRow);
    ASSERT_NE(FortsMan::GetInstance(), nullptr);
    EXPECT_EQ(r.fortRows, static_cast<int32_t>(FortsMan::GetInstance()->GetFortCount()));
    EXPECT_FALSE(r.edited.empty());
    EXPECT_TRUE(r.backReached);
    ASSERT_FALSE(run.probe.hands.frames.empty());
    EXPECT_TRUE(ScreenFrameKit::ShowsPanel(run.probe.hands.frames[0], 0.0f, -280.0f));
}

// The picks change the edited team; the save stores them in the listed team, and drawing the
// lists in between leaves the team that plays as it was.
TEST(AppTeamEditorTest, ThePickedHatAndFortReachTheStoredTeamThroughTheSave)
{
    EditorRun& run = EditorRunOnce();
    ASSERT_EQ(run.result, 0) << run.log;
    const EditorRead& r = run.probe.read;
    ASSERT_TRUE(r.seen);
    EXPECT_TRUE(r.hatAfterPick != r.hatBefore || r.fortAfterPick != r.fortBefore)
        << "hat " << r.hatBefore << " fort " << r.fortBefore;
    ASSERT_NE(FortsMan::GetInstance(), nullptr);
    EXPECT_LT(r.fortAfterPick, FortsMan::GetInstance()->GetFortCount());
    EXPECT_EQ(r.storedHat, r.hatAfterPick);
    EXPECT_EQ(r.storedFort, r.fortAfterPick);
    EXPECT_EQ(r.playingAfter, r.playingBefore);
}

// After the pick, the model item beside the hats holds the picked hat's front-end model, loaded
// from its own file.
TEST(AppTeamEditorTest, ThePickedHatsModelIsLoadedBesideTheList)
{
    EditorRun& run = EditorRunOnce();
    ASSERT_EQ(run.result, 0) << run.log;
    const EditorRead& r = run.probe.read;
    ASSERT_TRUE(r.modelFound) << "the editor has no hat model";
    ASSERT_FALSE(r.hatShown.empty());
    EXPECT_EQ(r.modelMesh, "FE_Hat_" + r.hatShown + ".xDesc");
}

// Read back from the device: after the pick, the model beside the hats shows the picked hat in its
// colours; before it (the frame taken as the row was tapped) the model showed no hat.
TEST(AppTeamEditorTest, ThePickedHatsModelShowsBesideTheList)
{
    EditorRun& run = EditorRunOnce();
    ASSERT_EQ(run.result, 0) << run.log;
    const EditorRead& r = run.probe.read;
    ASSERT_TRUE(r.modelFound) << "the editor has no hat model";
    ASSERT_GE(run.probe.hands.frames.size(), 2u);
    const HatColours* hat = nullptr;
    for (const HatColours& colours : kHatColours)
        if (r.hatShown == colours.id)
            hat = &colours;
    ASSERT_NE(hat, nullptr) << "picked: " << r.hatShown;
    const float area = (r.modelRight - r.modelLeft) * (r.modelTop - r.modelBottom) / 4.0f;
    ASSERT_GT(area, 100.0f);
    EXPECT_GT(float(HatPixels(run.probe.hands.frames[1], r, *hat)), area * 0.05f) << r.hatShown;
    EXPECT_LT(float(HatPixels(run.probe.hands.frames[0], r, *hat)), area * 0.01f) << "a hat before the pick";
}

// The entry's tap brings the host keyboard up with the edited team's name; the name typed over
// it and returned saves the edited team as "Ours", which the editor then edits.
TEST(AppTeamEditorTest, ANameTypedOnTheHostKeyboardSavesTheEditedTeamAsANewTeam)
{
    const OursRun& run = OursRunsOnce().save;
    ASSERT_EQ(run.result, 0) << run.log;
    const OursRead& r = run.probe.read;
    ASSERT_TRUE(r.arrived) << "the editor was never shown";
    ASSERT_TRUE(r.typing.keyboardUp) << "the entry's tap never brought the keyboard up";
    EXPECT_EQ(r.typing.shownText, r.before) << "the keyboard opens on the edited team's name";
    EXPECT_TRUE(r.typing.typed);
    EXPECT_EQ(r.editedAfterTyping, kOurs);
    EXPECT_TRUE(r.oursListed);
    EXPECT_NE(r.before, kOurs);
    EXPECT_TRUE(StoredLooks(r.before.c_str()).found || r.before.empty()) << "the team saved from stays";
    EXPECT_TRUE(r.backReached);
}

// The front end's sound manager runs on advancing time: a picked speech bank's preview waits
// its delay and then starts.
TEST(AppTeamEditorTest, APickedSpeechBanksPreviewStartsAfterItsDelay)
{
    const OursRead& r = OursRunsOnce().save.probe.read;
    ASSERT_TRUE(r.arrived);
    EXPECT_EQ(r.previewAfterPick.rfind("Skurls/Frontend_Speech/", 0), 0u) << r.previewAfterPick;
    EXPECT_EQ(r.previewLater, "");
}

// The picks saved for "Ours" are the rows the finger tapped, each another than the team held
// before; they are in the main file the save wrote, and a fresh start reads them.
TEST(AppTeamEditorTest, OursAndItsPicksAreInTheMainFileAndLoadInAFreshStart)
{
    const OursRuns& runs = OursRunsOnce();
    ASSERT_EQ(runs.save.result, 0) << runs.save.log;
    const OursRead& r = runs.save.probe.read;
    ASSERT_TRUE(r.picked.found);
    EXPECT_FALSE(r.picked.speech.empty());
    EXPECT_FALSE(r.picked.hat.empty());
    ASSERT_NE(FortsMan::GetInstance(), nullptr);
    ASSERT_FALSE(r.tapped.speech.empty()) << "no speech bank row under the finger";
    ASSERT_FALSE(r.tapped.hat.empty()) << "no hat row under the finger";
    ASSERT_LT(r.tapped.fort, FortsMan::GetInstance()->GetFortCount()) << "no fort row under the finger";
    EXPECT_NE(r.tapped.speech, r.beforeTaps.speech);
    EXPECT_NE(r.tapped.hat, r.beforeTaps.hat);
    EXPECT_NE(r.tapped.fort, r.beforeTaps.fort);
    EXPECT_EQ(r.picked.speech, r.tapped.speech);
    EXPECT_EQ(r.picked.hat, r.tapped.hat);
    EXPECT_EQ(r.picked.fort, r.tapped.fort);
    EXPECT_EQ(runs.save.probe.tapped, std::vector<std::string>({"BTN_LocalMatch", "BTN_EditTeams", "ENT_TeamName",
                                                                 "LST_Speech", "LST_Hats", "LST_Forts", "BTN_Save",
                                                                 "BTN_Back"}));
    EXPECT_LT(r.picked.fort, FortsMan::GetInstance()->GetFortCount());
    ASSERT_TRUE(r.stored.found);
    EXPECT_EQ(r.stored.speech, r.picked.speech);
    EXPECT_EQ(r.stored.hat, r.picked.hat);
    EXPECT_EQ(r.stored.fort, r.picked.fort);
    EXPECT_FALSE(r.diskAfter.empty());
    EXPECT_NE(r.diskAfter, r.diskBefore) << "the save wrote the main file";

    ASSERT_EQ(runs.reload.result, 0) << runs.reload.log;
    EXPECT_EQ(runs.reload.diskBefore, r.diskAfter) << "the fresh start reads what the save wrote";
    const TeamLooks& loaded = runs.reload.probe.ours;
    ASSERT_TRUE(loaded.found) << "no \"Ours\" after a fresh start";
    EXPECT_EQ(loaded.speech, r.picked.speech);
    EXPECT_EQ(loaded.hat, r.picked.hat);
    EXPECT_EQ(loaded.fort, r.picked.fort);
}
