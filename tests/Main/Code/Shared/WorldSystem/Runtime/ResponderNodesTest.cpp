// The particle, sound and text responders: their documents, the effect list format and the
// names it may open, effects loaded once per definition (also for a nested node that is both
// listed and collected), firings that play only answered names, the water, and fresh sound
// instances per firing as the audio kit logs them.
#include <gtest/gtest.h>

#include <string>

#include "HUX/src/XS/XSTestSupport.h"
#include "HUX/src/XSPx/ParticleTestSupport.h"
#include "RuntimeTestKit.h"
#include "WorldSystem/Runtime/WS_ParticleEffectList.h"
#include "WorldSystem/Runtime/WS_RSGNodeParticle.h"
#include "WorldSystem/Runtime/WS_RSGNodeSound.h"
#include "WorldSystem/Runtime/WS_RSGNodeText.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMultiStorage.h"
#include "XSPx/XSPxClasses.h"
#include "XSPx/emitters/XBasicEmitter.h"
#include "XSPx/service/XEmitterEntity.h"
#include "XSound/XAudioManager.h"
#include "audio/AudioBankFile.h"
#include "audio/AudioCallLog.h"
#include "ios/XDefaultIOSStorage.h"
#include "platform/ios/TempDir.h"

using namespace RuntimeTest;

namespace
{
// The value is not read in this file; the variable exists so that its initialiser makes the call
// to XSPxLinkClasses.
[[maybe_unused]] const uint32_t s_particleClasses = XSPxLinkClasses(nullptr, 0);

// Used in two roles below: the top value a delay is cut to, and the key under which an action with
// neither a name nor a hash is stored.
const uint32_t kAllBits = 0xFFFFFFFFu;

// Numbers run from 0 and each line ends with a line feed, so a count of 30 gives e0.part to
// e29.part, and the 24th name is e23.part.
std::string Lines(const std::string& line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + std::to_string(i) + ".part\n";
    return text;
}

// A document of one runtime graph holding the nodes, each under its own index.
std::string RuntimeDocument(const std::vector<const WS_SGNodeBase*>& nodes)
{
    // The node count comes first, so each node can be added with a leading comma. The three braces
    // opened here are closed by the return, and an empty list still gives a valid document.
    std::string text = "{\"WS_RunTimeSceneGraph\": {\"scenegraph\": {\"nodeloop\": " + std::to_string(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
        text += ", \"Node_[" + std::to_string(i) + "]\": " + NodeTest::Write(*nodes[i]);
    return text + "}}}";
}

// Fixture that puts a temporary directory behind the "particles" mount, so that tests write effect
// files with m_dir.Write and nodes name them by bare relative names.
class Responders : public RuntimeNodes
{
protected:
    // The base is set up first. The platform storage has to be inside the multi storage before the
    // mount is set, because the mount is what leads to the files of m_dir.
    void SetUp() override
    {
        RuntimeNodes::SetUp();
        m_files = XMultiStorage::Create();
        HuxPtr<IXStorage> platform;
        platform.Attach(XDefaultIOSStorage::CreatePlatformDefault());
        ASSERT_TRUE(m_files && platform);
        m_files->AddStorage(platform);
        m_files->SetPrimaryStorage(platform);
        SetDefaultStorage(m_files);
        ASSERT_EQ(m_files->SetMount("particles", (m_dir.Path() + "/").c_str(), nullptr), S_OK);
    }
    void TearDown() override
    {
        // The runtime goes while the default storage is still in place, and the pointer is nulled
        // so that the base's TearDown, which runs last, does not see a deleted object.
        delete runtime;
        runtime = nullptr;
        SetDefaultStorage(nullptr);
        m_files.Reset();
        RuntimeNodes::TearDown();
    }
    // An effect file the particle service can play.
    void WriteEffect(const std::string& name)
    {
        HuxPtr<XBasicEmitter> effect = ParticleTest::Running<XBasicEmitter>(8, 4.0f);
        const std::vector<uint8_t> bytes = XSTest::WriteArchive(static_cast<IXSerializable*>(effect.Get()));
        // A failed assertion here returns from this helper alone; the calling test goes on without
        // the file.
        ASSERT_FALSE(bytes.empty());
        m_dir.Write(name, std::string(bytes.begin(), bytes.end()));
    }

    // gtest builds a new fixture object for each test, so no test sees files written by another.
    TempDir m_dir;
    HuxPtr<XMultiStorage> m_files;
};
} // namespace

// Names and delays are separate lists, not pairs: a File line without a Delay after it adds no
// delay, so the two sizes may differ.
TEST(ParticleEffectList, Lines)
{
    struct Case
    {
        const char* what;
        std::string text;
        size_t names;
        std::string lastName;
        std::vector<uint32_t> delays;
    };
    // "File = " takes 7 characters, so the line is 7 + 293 = 300 long. Cut to 255 it keeps 255 - 7
    // = 248 of the x characters, which is the name expected below.
    const std::string longLine = "File = " + std::string(293, 'x');
    const Case cases[] = {
        {"30 files: the first 24", Lines("File = e", 30), 24, "e23.part", {}},
        {"after 24 names the next line that is not a comment ends it",
         Lines("File = e", 24) + "/ note\nDelay = 1\nFile = more.part\n", 24, "e23.part", {}},
        {"a delay of 0.25 s", "File = a.part\nDelay = 0.25\n", 1, "a.part", {250}},
        {"a leading blank line: nothing", "\nFile = a.part\nDelay = 1\n", 0, "", {}},
        {"a run of line ends is one line end", "File = a.part\r\n\r\nFile = b.part", 2, "b.part", {}},
        {"comments and names are skipped", "/File = c.part\nName = Big\nFile = d.part\nJunk\n", 1, "d.part", {}},
        {"a 300-character line reads as its first 255", longLine, 1, std::string(248, 'x'), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WS_ParticleEffectList list;
        list.Parse(c.text.data(), c.text.size());
        ASSERT_EQ(list.names.size(), c.names);
        // Calling back() on an empty vector is undefined, so the case that yields no names skips
        // this check.
        if (c.names != 0)
        {
            EXPECT_EQ(list.names.back(), c.lastName);
        }
        EXPECT_EQ(list.delays, c.delays);
    }
}

// Seconds become milliseconds by a multiplication by 1000 that drops the fraction: 0.0009 gives
// 0.9 and so 0. Negative values, NaN and text without a number give 0, and values too large give
// all bits set. For 4294967 the product 4294967000 has no exact float; floats of that size lie 256
// apart, and the nearest is 4294967040.
TEST(ParticleEffectList, DelaysAreCutIntoTheThirtyTwoBitRange)
{
    const std::pair<const char*, uint32_t> cases[] = {
        {"0.25", 250},  {"1.5", 1500}, {"-1", 0},  {"abc", 0},     {"", 0},
        {"nan", 0},     {"1e10", kAllBits}, {"inf", kAllBits}, {"0.0009", 0}, {"4294967", 4294967040u},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(WS_ParseDelayMilliseconds(text), expected) << text;
}

TEST(ParticleEffectList, OnlyRelativeNamesInsideTheMountAreOpened)
{
    // Refused are an empty name, a parent step even behind a directory, a leading slash or
    // backslash, and a colon, be it after a drive letter or a mount name. A plain subdirectory is
    // accepted.
    const std::pair<const char*, bool> cases[] = {
        {"a.txt", true},     {"sub/a.part", true}, {"../x", false},      {"a/../../b", false},
        {"/etc/x", false},   {"\\x", false},        {"c:x", false},       {"particles:/x", false},
        {"", false},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(WS_IsSafeParticleName(name), safe) << name;
    EXPECT_FALSE(WS_IsSafeParticleName(nullptr));
}

TEST_F(Responders, ParticleDocumentsKeyActionsByNameOrHash)
{
    // Four actions give three keys. "NULL" and the empty string count as no name, so Action[1] and
    // Action[3] both use hash 42 and the later one wins. Action[2] has neither name nor hash and
    // gets the all-bits key; its file name is a number, which reads as an empty string.
    const std::string json = R"({"WS_SGNodeBase": {}, "WS_RSGNodeTrigger": {},
        "WS_RSGNodeParticle": {"m_IdleParticleEvent": {"ParticleEventDef": {"m_Filename": "idle.txt"}},
        "m_ParticleActions": {"Count": 4,
            "Action[0]": {"Message": "Boom", "Response": {"ParticleEventDef": {"m_Filename": "boom.txt"}}},
            "Action[1]": {"Message": "NULL", "MessageHash": 42, "Response": {"ParticleEventDef": {"m_Filename": "first.txt"}}},
            "Action[2]": {"Response": {"ParticleEventDef": {"m_Filename": 5}}},
            "Action[3]": {"Message": "", "MessageHash": 42, "Response": {"ParticleEventDef": {"m_Filename": "second.txt"}}}}}})";
    auto* node = Read<WS_RSGNodeParticle>(kParticle, json);
    ASSERT_NE(node, nullptr);
    // The first pass checks the node as read from the JSON, the second the node made by writing
    // that one out and reading it back, so both directions must agree.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        EXPECT_STREQ(node->GetIdleEvent().m_Filename, "idle.txt");
        ASSERT_EQ(node->GetResponses().size(), 3u);
        EXPECT_STREQ(node->GetResponses().at(WS_MessageNameHash("Boom")).m_Filename, "boom.txt");
        EXPECT_STREQ(node->GetResponses().at(42).m_Filename, "second.txt");
        EXPECT_STREQ(node->GetResponses().at(kAllBits).m_Filename, "");
        node = ReadBack<WS_RSGNodeParticle>(kParticle, node);
    }
    // Count with billions of absent actions reads those present; a negative count reads none.
    auto* huge = Read<WS_RSGNodeParticle>(kParticle, R"({"WS_SGNodeBase": {}, "WS_RSGNodeParticle":
        {"m_ParticleActions": {"Count": 2147483647, "Action[0]": {"MessageHash": 7}}}})");
    // Two entries, not one: hash 7 from Action[0], and the all-bits key that the absent actions
    // share because they have neither name nor hash.
    EXPECT_EQ(huge->GetResponses().size(), 2u);
    EXPECT_EQ(huge->GetResponses().count(7), 1u);
    auto* negative = Read<WS_RSGNodeParticle>(kParticle, R"({"WS_SGNodeBase": {}, "WS_RSGNodeParticle":
        {"m_ParticleActions": {"Count": -3, "Action[0]": {"MessageHash": 7}}}})");
    EXPECT_TRUE(negative->GetResponses().empty());
}

TEST_F(Responders, SoundAndTextDocumentsReadWriteAndReadBack)
{
    // The pad index of -2 shows that the sign survives reading and writing.
    const std::string sound = R"({"WS_SGNodeBase": {}, "WS_RSGNodeSound": {
        "m_IdleSoundEvent": {"SoundEventDef": {"m_soundName": "Amb/Wind", "m_PadIndex": 3}},
        "m_SoundActions": {"Count": 1, "Action[0]": {"Message": "Boom",
            "Response": {"SoundEventDef": {"m_soundName": "UI/Click", "m_PadIndex": -2}}}}}})";
    auto* node = Read<WS_RSGNodeSound>(kSound, sound);
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        EXPECT_STREQ(node->GetIdleEvent().m_soundName, "Amb/Wind");
        EXPECT_EQ(node->GetIdleEvent().m_PadIndex, 3);
        ASSERT_EQ(node->GetResponses().count(WS_MessageNameHash("Boom")), 1u);
        EXPECT_EQ(node->GetResponses().at(WS_MessageNameHash("Boom")).m_PadIndex, -2);
        node = ReadBack<WS_RSGNodeSound>(kSound, node);
    }

    const std::string text = R"({"WS_SGNodeBase": {"m_bInvisible": true}, "WS_RSGNodeText": {"m_Text": "Hello"}})";
    auto* label = Read<WS_RSGNodeText>(kText, text);
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        EXPECT_STREQ(label->GetText(), "Hello");
        EXPECT_TRUE(label->GetLoadedInvisibility());
        label = ReadBack<WS_RSGNodeText>(kText, label);
    }
    // Shown by a script, hidden again by a restart; it never answers a firing.
    label->SetInvisible(false);
    // The restart goes back to the invisibility loaded from the document, not to the last value
    // set. The label here is the one read back, so the flag also came through the writing.
    label->Restart();
    EXPECT_TRUE(label->IsInvisible());
    EXPECT_FALSE(label->HasResponse(WS_MessageNameHash("Boom")));
}

TEST_F(Responders, EachClassResetsToItsColour)
{
    struct Case
    {
        uint16_t type;
        float r, g, b, a;
    };
    // Colours are compared bit for bit below, so each channel must be formed by the same float
    // division by 255; a rounded decimal could differ in its last bit.
    const Case cases[] = {
        {kParticle, 40.0f / 255.0f, 40.0f / 255.0f, 150.0f / 255.0f, 1.0f},
        {kSound, 181.0f / 255.0f, 230.0f / 255.0f, 29.0f / 255.0f, 1.0f},
        {kText, 1.0f, 170.0f / 255.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        const XVector4f& colour = MakeRuntime(c.type)->GetColour();
        EXPECT_EQ(Bits(colour.x), Bits(c.r));
        EXPECT_EQ(Bits(colour.y), Bits(c.g));
        EXPECT_EQ(Bits(colour.z), Bits(c.b));
        EXPECT_EQ(Bits(colour.w), Bits(c.a));
    }
}

// A particle node under a trigger in a baked runtime document is listed itself and collected by
// its parent: its effects load once, one emitter per effect that loads.
TEST_F(Responders, ANestedParticleNodeHasOneEmitterPerEffectAndPlaysOnlyItsAnsweredNames)
{
    NodeTest::RunMode game(3);
    HuxPtr<ParticleService> service = ParticleTest::MakeService();
    ASSERT_TRUE(service);
    WriteEffect("a.part");
    WriteEffect("b.part");
    WriteEffect("c.part");
    // Two of the four names load: ../c.part steps out of the mount and missing.part does not
    // exist. That leaves a.part and b.part, hence two effects and two emitters, while the single
    // Delay line gives the one delay of 250.
    m_dir.Write("fx.txt", "File = a.part\nDelay = 0.25\nFile = b.part\nFile = ../c.part\nFile = missing.part\n");
    m_dir.Write("idle.txt", "File = c.part\n");

    // The last Condition argument is matched by the first argument of PostMessage: posting 1 fires
    // Boom and posting 3 fires Other. The particle node answers Boom alone.
    auto* parent = Make<WS_RSGNodeTrigger>(kTrigger);
    parent->AddMessage(Condition(100, 100, RT_Message::kAlways, "Boom", 1));
    parent->AddMessage(Condition(100, 100, RT_Message::kAlways, "Other", 3));
    auto* particle = dynamic_cast<WS_RSGNodeParticle*>(World().CreateNode(kParticle, 0, nullptr, true, false));
    ASSERT_NE(particle, nullptr);
    particle->SetParent(parent, true);
    particle->AddResponse(WS_MessageNameHash("Boom"));
    particle->FindResponse(WS_MessageNameHash("Boom"))->m_Filename = "fx.txt";
    particle->GetIdleEvent().m_Filename = "idle.txt";
    // The two nodes made in the editor world serve to write this document; what is tested from
    // here on are the nodes loaded from it.
    const rapidjson::Document document = NodeTest::Parse(RuntimeDocument({parent, particle}));

    ASSERT_TRUE(runtime->LoadFromDocument(document));
    ASSERT_EQ(runtime->GetTriggerCount(), 2u);
    // The document lists the parent as node 0 and the particle as node 1, and the trigger list
    // keeps that order.
    auto* loaded = dynamic_cast<WS_RSGNodeParticle*>(runtime->GetTrigger(1));
    ASSERT_NE(loaded, nullptr);
    ParticleEventDef* boom = loaded->FindResponse(WS_MessageNameHash("Boom"));
    ASSERT_NE(boom, nullptr);
    EXPECT_TRUE(boom->loaded);
    EXPECT_EQ(boom->effects.size(), 2u);
    ASSERT_EQ(boom->emitters.size(), 2u);
    EXPECT_EQ(boom->delays, std::vector<uint32_t>{250});
    EXPECT_EQ(loaded->GetIdleEvent().emitters.size(), 1u);
    // Loading creates the emitters but leaves them inactive until the name is fired.
    EXPECT_FALSE(boom->emitters[0]->IsActive());

    // An unanswered name plays nothing; the answered one starts the response at the node.
    Frame();
    // Posting queues the message; it is the following Frame that delivers it, so each check comes
    // after one.
    runtime->PostMessage(3, 0.0f, 0.0f, 10.0f);
    Frame();
    EXPECT_FALSE(boom->emitters[0]->IsActive());
    runtime->SetWind({0.5f, 0.0f});
    runtime->PostMessage(1, 0.0f, 0.0f, 10.0f);
    Frame();
    EXPECT_TRUE(boom->emitters[0]->IsActive());
    EXPECT_TRUE(boom->emitters[1]->IsActive());
    // The idle effect runs without any message, next to the response.
    EXPECT_TRUE(loaded->GetIdleEvent().emitters[0]->IsActive());

    // Below the water the node is destroyed and its idle effect stops.
    WS_System::GetInstance()->SetWaterLevel(0.5f);
    Frame();
    EXPECT_TRUE(loaded->IsDestroyed());
    EXPECT_FALSE(loaded->GetIdleEvent().emitters[0]->IsActive());
    // The water level belongs to the shared WS_System instance, so it is put back to keep it from
    // reaching later tests.
    WS_System::GetInstance()->SetWaterLevel(WS_System::kInitialWaterLevel);

    // Reset lets a definition load again, once.
    loaded->Reset();
    // The entry itself survives the reset, so at() still finds it; only what was loaded for it is
    // dropped.
    EXPECT_TRUE(loaded->GetResponses().at(WS_MessageNameHash("Boom")).emitters.empty());
    // The nodes let go of their emitters before the service releases its own. After this call boom
    // and loaded point to nodes that are gone.
    runtime->Clear();
    service->ReleaseAllEmitters();
}

TEST_F(Responders, ASoundFiredTwiceGetsAFreshInstanceEachTime)
{
    HuxRegisterClasses();
    AudioCallLog::Clear();
    TempDir banks;
    XAudioManager* audio = XAudioManager::GetInstance();
    ASSERT_NE(audio, nullptr);
    ASSERT_EQ(audio->Initialise(), S_OK);
    ASSERT_EQ(audio->CreateSystem(), S_OK);
    ASSERT_EQ(audio->SetBankDirectory((banks.Path() + "/").c_str()), S_OK);
    // The clock is switched to manual before any sound is made, so the 250 ms event does not
    // depend on how fast the test runs.
    audio->GetStudioSystem().SetManualClock(true);
    AudioBankContents contents;
    AudioBankEvent click;
    // The bank holds the full path with its event:/ prefix, whereas the nodes below name the same
    // sound as plain UI/Click.
    click.path = "event:/UI/Click";
    click.lengthMs = 250;
    contents.events = {click};
    ASSERT_TRUE(WriteAudioTextFile(banks.File("Main.bank"), FormatAudioBank(contents)));
    ASSERT_EQ(audio->LoadBanks("Main.bank"), S_OK);

    auto* trigger = MakeRuntime(kTrigger);
    trigger->AddMessage(Condition(100, 100, RT_Message::kAlways, "Boom", 1));
    trigger->AddMessage(Condition(100, 100, RT_Message::kAlways, "Quiet", 3));
    auto* sound = MakeRuntime<WS_RSGNodeSound>(kSound, trigger);
    sound->AddResponse(WS_MessageNameHash("Boom"));
    sound->FindResponse(WS_MessageNameHash("Boom"))->m_soundName = "UI/Click";
    runtime->RT_InitFromSceneGraph();
    ASSERT_EQ(trigger->GetChildTrigger(0), sound);
    Frame();
    // Cleared again after the first frame, so that the counts below cover the firings alone and
    // not the set-up.
    AudioCallLog::Clear();

    runtime->PostMessage(3, 0.0f, 0.0f, 10.0f);
    Frame();
    // The trigger fires Quiet, but the sound node has no response under that name, so no instance
    // is made.
    EXPECT_EQ(AudioCallLog::Count("EventDesc.CreateInstance"), 0u);
    runtime->PostMessage(1, 0.0f, 0.0f, 10.0f);
    Frame();
    // A plain pointer, checked for null and nothing more: the second firing replaces the instance,
    // after which it must not be used.
    IXSoundInstance* first = sound->FindResponse(WS_MessageNameHash("Boom"))->instance;
    ASSERT_NE(first, nullptr);
    runtime->PostMessage(1, 0.0f, 0.0f, 10.0f);
    Frame();
    // One creation and one start per firing. The release count is a lower bound, since the second
    // firing has to give up at least the first instance.
    EXPECT_EQ(AudioCallLog::Count("EventDesc.CreateInstance"), 2u);
    EXPECT_EQ(AudioCallLog::Count("EventInst.Start"), 2u);
    EXPECT_GE(AudioCallLog::Count("EventInst.Release"), 1u);
    EXPECT_NE(sound->FindResponse(WS_MessageNameHash("Boom"))->instance.Get(), nullptr);

    // The idle sound: made on one update, started on the next, stopped while destroyed.
    sound->GetIdleEvent().m_soundName = "UI/Click";
    Frame();
    ASSERT_TRUE(sound->GetIdleEvent().instance);
    EXPECT_FALSE(sound->GetIdleEvent().instance->IsPlaying());
    Frame();
    EXPECT_TRUE(sound->GetIdleEvent().instance->IsPlaying());
    // The flag alone does not stop the sound; the next update does. The instance is kept, which is
    // why it can still be asked whether it plays.
    sound->SetDestroyed(true);
    Frame();
    EXPECT_FALSE(sound->GetIdleEvent().instance->IsPlaying());

    // The nodes hold sound instances, so the graph is emptied before the audio manager is
    // released, which happens only if it is unused.
    runtime->Clear();
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XAudioManager);
}
