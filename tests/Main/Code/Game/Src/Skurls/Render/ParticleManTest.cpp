// The particle library on a particle folder of the test's own: the effect-file and list-line
// rules as tables, names that hash alike, emitter files shared between effects, the refusals of
// what the tables cannot hold, missing files, and the detail level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameTestKit.h"
#include "HUX/src/XSPx/ParticleTestSupport.h"
#include "ParticleLibraryKit.h"
#include "XApp/HuxAppCreate.h"
#include "XSPx/emitters/XParticleEmitter.h"

using namespace ParticleLibraryTest;

namespace
{
using Rows_t = std::vector<std::pair<std::string, uint32_t>>;

class ParticleManTest : public ParticleFolder
{
protected:
    // A library whose one effect "fx" is the given effect file, over emitter files a..e.
    const ParticleEffectDesc* OneEffect(const std::string& effectFile)
    {
        // The emitter files, the list and the effect file are all in place before Born, because
        // the library reads them at its birth.
        for (const char* name : {"a.pfx", "b.pfx", "c.pfx", "d.pfx", "e.pfx"})
            WriteEmitter(name);
        Write("ParticleList.txt", "fx.txt\n");
        Write("fx.txt", effectFile);
        ParticleMan* library = Born();
        return library != nullptr ? library->FindEffect("fx") : nullptr;
    }
};

// Emitter i names file i % 5 and asks for a delay of i + 1 seconds, so a row that is lost or moved
// shows in both columns. The 24th, i = 23, names d.pfx and asks for 24 s.
std::string ThirtyEmitters()
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += std::string("File = ") + "abcde"[i % 5] + ".pfx\nDelay = " + std::to_string(i + 1) + "\n";
    return text;
}

TEST_F(ParticleManTest, AnEffectFileGivesItsEmittersAndDelays)
{
    struct Case
    {
        const char* what;
        std::string file;
        // The (file, milliseconds) pairs expected, in the order of the File lines.
        Rows_t rows;
    };
    // The first 23 rows have 1000 to 23000 ms. The 24th is expected at 0 although the text gives
    // it a delay, and the last six emitters have no row.
    Rows_t thirty;
    for (int i = 0; i < 24; ++i)
        thirty.emplace_back(std::string(1, "abcde"[i % 5]) + ".pfx", i == 23 ? 0u : uint32_t(i + 1) * 1000u);
    // Seconds become milliseconds by cutting: 0.0004 s is 0.4 ms and gives 0, 1.2345 s gives 1234.
    // In the long-line case the 7 characters of "File = " and 249 of name make 256, one more than
    // a line may hold, so only a.pfx is left.
    const std::vector<Case> cases = {
        {"a middle emitter without a delay keeps 0", "File = a.pfx\nDelay = 0.25\nFile = b.pfx\nFile = c.pfx\nDelay = 0.5\n",
         {{"a.pfx", 250}, {"b.pfx", 0}, {"c.pfx", 500}}},
        {"delays are cut to whole milliseconds", "File = a.pfx\nDelay = 0.0004\nFile = b.pfx\nDelay = 1.2345\n",
         {{"a.pfx", 0}, {"b.pfx", 1234}}},
        {"a delay line that also names is ignored", "File = a.pfx\nName = x Delay = 3\n", {{"a.pfx", 0}}},
        {"comments are skipped even with a key", "/File = b.pfx\nFile = a.pfx\n/Delay = 2\n", {{"a.pfx", 0}}},
        {"a delay before any emitter sets nothing", "Delay = 2\nFile = a.pfx\n", {{"a.pfx", 0}}},
        {"CR, LF and empty lines all end one line", "File = a.pfx\r\n\r\n\nDelay = 0.5\r\rFile = b.pfx", {{"a.pfx", 500}, {"b.pfx", 0}}},
        {"a file that starts with a line end holds nothing", "\nFile = a.pfx\n", {}},
        {"past 24 emitters the rest are left and the 24th keeps 0", ThirtyEmitters(), thirty},
        {"a line of 256 characters is skipped, not cut", "File = a.pfx\nFile = " + std::string(249, 'b') + "\n", {{"a.pfx", 0}}},
        {"a missing emitter file gives a null template", "File = a.pfx\nFile = none.pfx\n", {{"a.pfx", 0}, {"(null)", 0}}},
        {"a name leaving the folder is not opened", "File = ../a.pfx\nFile = bootCommon:/x\n", {{"(null)", 0}, {"(null)", 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The last case's library goes first; OneEffect then writes fx.txt over the old one and a
        // new library reads it.
        m_library.Reset();
        const ParticleEffectDesc* desc = OneEffect(c.file);
        ASSERT_NE(desc, nullptr);
        EXPECT_STREQ(desc->name, "fx");
        EXPECT_EQ(desc->hash, ParticleMan::HashName("fx"));
        EXPECT_EQ(Rows(*m_library, *desc), c.rows);
    }
}

TEST_F(ParticleManTest, ListLinesBecomeEntriesCutAfterTheirExtension)
{
    // Empty effect files are enough here: an effect without emitters still gets its entry.
    for (const char* name : {"one.txt", "two.txt", "three.txt"})
        Write(name, "");
    // "three.txtx" is cut after ".txt" and so finds three.txt, and "one.txt trailing words" finds
    // one.txt. The line starting with a slash is a comment, and the one without an extension gives
    // no entry. The last line has 252 + 4 = 256 characters, one too many.
    Write("ParticleList.txt", "one.txt trailing words\n/two.txt\nno extension here\n\r\nthree.txtx\n"
                              "../one.txt\n" + std::string(252, 'x') + ".txt\n");
    ParticleMan* library = Born();
    ASSERT_NE(library, nullptr);
    std::vector<std::string> names;
    // The entries are a linked list with the newest at its head, so the order of the names is the
    // reverse of the list file's.
    for (const ParticleEffectDesc* desc = library->GetFirstEffect(); desc != nullptr; desc = desc->next)
        names.emplace_back(desc->name);
    EXPECT_EQ(names, (std::vector<std::string>{"three", "one"})) << "newest first; unsafe and long lines refused";
    EXPECT_TRUE(Logged("is not a name inside the particle folder"));
    EXPECT_TRUE(Logged("has a line of more than 255 characters"));
}

TEST_F(ParticleManTest, TheLaterOfTwoNamesThatHashAlikeShadowsTheEarlier)
{
    // Two names with one hash under h = (h * 33) xor byte.
    ASSERT_EQ(ParticleMan::HashName("fx1785094"), ParticleMan::HashName("fx2805900"));
    EXPECT_EQ(ParticleMan::HashName("fx1785094"), 0x02d164adu);
    // With no byte to mix in, the empty name gives the hash's start value.
    EXPECT_EQ(ParticleMan::HashName(""), 5381u);
    WriteEmitter("a.pfx");
    WriteEmitter("b.pfx");
    Write("fx1785094.txt", "File = a.pfx\n");
    Write("fx2805900.txt", "File = b.pfx\n");
    Write("ParticleList.txt", "fx1785094.txt\nfx2805900.txt\n");
    ParticleMan* library = Born();
    ASSERT_NE(library, nullptr);
    // Both names give the later effect, so a lookup goes by the hash and does not compare the name
    // itself. Two effects whose names hash alike cannot both be reached by name.
    for (const char* name : {"fx1785094", "fx2805900"})
    {
        const ParticleEffectDesc* desc = library->FindEffect(name);
        ASSERT_NE(desc, nullptr);
        EXPECT_STREQ(desc->name, "fx2805900") << name;
    }
    // The same description by pointer, not just an equal one: the two lookups share one set of
    // entries.
    EXPECT_EQ(library->FindEffectByHash(0x02d164adu), library->FindEffect("fx1785094"));
    EXPECT_EQ(library->FindEffect("unknown"), nullptr);
}

TEST_F(ParticleManTest, AnEmitterFileSharedByEffectsIsReadOnce)
{
    WriteEmitter("shared.pfx");
    WriteEmitter("own.pfx");
    Write("first.txt", "File = shared.pfx\n");
    Write("second.txt", "File = own.pfx\nFile = shared.pfx\n");
    Write("ParticleList.txt", "first.txt\nsecond.txt\n");
    ParticleMan* library = Born();
    ASSERT_NE(library, nullptr);
    // Three File lines name two different files, so two templates are made.
    EXPECT_EQ(library->GetTemplateCount(), 2u);
    const ParticleEffectDesc* first = library->FindEffect("first");
    const ParticleEffectDesc* second = library->FindEffect("second");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // The shared file is the first emitter of one effect and the second of the other; both
    // positions hold the same template index.
    EXPECT_EQ(first->emitters[0].templateIndex, second->emitters[1].templateIndex);
    EXPECT_EQ(Rows(*library, *second), (Rows_t{{"own.pfx", 0}, {"shared.pfx", 0}}));
}

TEST_F(ParticleManTest, WhatTheTablesCannotHoldIsRefusedAndLoggedOnce)
{
    // 300 effects, each naming 24 emitter files of its own (none of them there): 256 effects are
    // kept, and the templates stop at 512, the effect that reaches the limit cut there.
    std::string list;
    // 300 effects of 24 files would need 7200 templates, so both limits are passed in one birth.
    // The file names carry the effect's name, which keeps any two from sharing a template.
    for (int i = 0; i < 300; ++i)
    {
        const std::string name = "e" + std::to_string(i);
        list += name + ".txt\n";
        std::string file;
        for (int j = 0; j < 24; ++j)
            file += "File = " + name + "_" + std::to_string(j) + ".pfx\n";
        Write(name + ".txt", file);
    }
    Write("ParticleList.txt", list);
    ParticleMan* library = Born();
    ASSERT_NE(library, nullptr);
    uint32_t effects = 0;
    for (const ParticleEffectDesc* desc = library->GetFirstEffect(); desc != nullptr; desc = desc->next)
        ++effects;
    EXPECT_EQ(effects, ParticleMan::kMaxListEntries);
    EXPECT_EQ(library->GetTemplateCount(), ParticleMan::kMaxTemplates);
    // Effects e0 to e20 take 21 * 24 = 504 templates. That leaves 8 of the 512 for e21, which
    // keeps those 8 emitters and loses the other 16.
    const ParticleEffectDesc* full = library->FindEffect("e21");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->emitterCount, 512u - 21u * 24u) << "cut where the table filled";
    // An effect read after the table is full still has its description, with no emitters in it.
    EXPECT_EQ(library->FindEffect("e22")->emitterCount, 0u);
    EXPECT_TRUE(Logged("lists more than 256 effects"));
    EXPECT_TRUE(Logged("more than 512 emitter files"));
    // Counting from e0, e256 is the 257th line of the list and the first one refused.
    EXPECT_EQ(library->FindEffect("e256"), nullptr);
}

// An unreadable list still gives a library, only an empty one. An effect file that is missing
// gives no description, while one that is there but empty gives a description with no emitters.
TEST_F(ParticleManTest, MissingFilesGiveNoEffectsOrNoDescription)
{
    ParticleMan* library = Born();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetFirstEffect(), nullptr);
    EXPECT_TRUE(Logged("the effect list \"ParticleList.txt\" could not be read"));

    Write("ParticleList.txt", "gone.txt\nthere.txt\n");
    Write("there.txt", "");
    // The files written since the first birth are seen only by a new library.
    library = Born();
    EXPECT_EQ(library->FindEffect("gone"), nullptr);
    ASSERT_NE(library->FindEffect("there"), nullptr);
    EXPECT_EQ(library->FindEffect("there")->emitterCount, 0u);
    EXPECT_TRUE(Logged("effect file \"gone.txt\" could not be read"));
}

TEST_F(ParticleManTest, TheDetailLevelIsCappedAndReachesTheServiceAndEveryTemplate)
{
    WriteEmitter("a.pfx");
    Write("fx.txt", "File = a.pfx\n");
    Write("ParticleList.txt", "fx.txt\n");
    ParticleMan* library = Born();
    ASSERT_NE(library, nullptr);
    // Taken once and read after each change: the level is written into the template that is
    // already loaded, not into a new one.
    XParticleEmitter* templ = library->GetTemplate(0);
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(library->GetDetailLevel(), 1.0f);
    EXPECT_EQ(templ->m_rateModifier, 1.0f);
    library->SetDetailLevel(0.3f);
    EXPECT_EQ(templ->m_rateModifier, 0.3f);
    EXPECT_EQ(m_service->GetRateModifier(), 0.3f);
    // 1.5 is above the cap, so the library, the template and the service all end at 1, not only
    // the value the library reports.
    library->SetDetailLevel(1.5f);
    EXPECT_EQ(library->GetDetailLevel(), 1.0f);
    EXPECT_EQ(templ->m_rateModifier, 1.0f);
    EXPECT_EQ(m_service->GetRateModifier(), 1.0f);
}
} // namespace
