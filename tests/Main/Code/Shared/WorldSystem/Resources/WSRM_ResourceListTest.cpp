// Reading the resource lists from the system folder: what each line registers (index, kind,
// paths, theme, domain, marks), the quirks of the keyword match kept, and the state one list
// hands to the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Texture.h"

namespace
{
// Feeds small list texts to ReadResourceList and compares what the texture and prefab tables then
// hold, rendered by Registered as one line of text per resource. Some lines register a resource;
// others, such as [DIR], [THEME] and [DOMAIN], change state kept in the system that later resource
// lines pick up. That state outlives a list, so the table of cases empties and restarts the system
// before each one, while other tests read several lists in a row to see it carried over. Comparing
// the whole result also catches a resource that should not have been registered.
class WSRM_ResourceListTest : public ResourceTest
{
protected:
    // One line per stored resource, texture table first, by index: "kind/index relative-path
    // theme=<theme index> domain=<d> vf=<folder> name=<stored name>", textures with their marks.
    std::vector<std::string> Registered()
    {
        std::vector<std::string> lines;
        // Tables first, then indices, set the order of the lines, not the order of reading: prefab
        // 3005/4 is read before texture 3002/8 and still listed after it.
        for (uint16_t table : {WSRM_Kind::RM_TYPE_TEXTURE, WSRM_Kind::RM_TYPE_PREFAB, WSRM_Kind::RM_TYPE_PREFAB_UGC})
        {
            WSRM_Manager* manager = m_system->GetManager(table);
            for (uint32_t i = 0; i < manager->GetLoopMax(); ++i)
            {
                const WSRM_Resource* resource = manager->GetAt(i);
                if (resource == nullptr)
                    continue;
                std::string line = std::to_string(resource->GetType()) + "/" +
                                   std::to_string(resource->GetID()->GetIndex()) + " " +
                                   resource->GetRelativeFileName() +
                                   " theme=" + std::to_string(resource->GetThemeID().GetIndex()) +
                                   " domain=" + std::to_string(resource->GetDomain()) +
                                   " vf=" + resource->GetVirtualFolder().GetText() +
                                   " name=" + resource->GetStoredName().GetText();
                if (resource->GetType() == WSRM_Kind::RM_TYPE_TEXTURE)
                {
                    const WSRM_Texture* texture = static_cast<const WSRM_Texture*>(resource);
                    line += std::string(" marks=") + (texture->IsIcon() ? "I" : "") +
                            (texture->IsPointSampled() ? "P" : "") + (texture->IsTwoDimensional() ? "2" : "");
                }
                // The full path is always the root prefix followed by the relative path.
                EXPECT_EQ(std::string(resource->GetFileName()), RootPrefix() + resource->GetRelativeFileName());
                lines.push_back(line);
            }
        }
        return lines;
    }
};

TEST_F(WSRM_ResourceListTest, EachLineRegistersWhatItsKeywordSays)
{
    // The [TEXTURE] line made from this comes to 5,004 characters. Cut to 2,047, it has 13 in
    // front of the name and 2,034 letters left, of which the limit for a quoted text keeps 2,023;
    // the closing quote is lost and the name is taken all the same.
    const std::string longName(4990, 'n');
    const std::string cutName(WSRM_System::kMaxQuotedLength, 'n');
    struct ListCase
    {
        const char* name;
        std::string text;
        std::vector<std::string> registered;
        bool loaded;
    };
    // [APPEND] contains END, so it stops the list and marks the system loaded, and the line after
    // it registers nothing. A line without brackets falls under the last keyword: 12 "b.dds" loses
    // its 1 and becomes index 2. The name from a [PREFAB] line is not cleared, so textures after
    // the prefab bush also carry name=bush. The point-sample mark and the virtual folder are used
    // up by one resource, while folder, theme and domain stay until another line changes them.
    // Backslashes in a folder become slashes.
    const ListCase cases[] = {
        {"an end line first registers nothing", "[END]\n[TEXTURE] 1 \"a.dds\"\n", {}, true},
        {"a folder, then a texture", "[DIR] textures/ui/\n[TEXTURE] 12 \"a.dds\"\n",
         {"3002/12 textures/ui/a.dds theme=0 domain=0 vf= name= marks="}, false},
        {"prefabs of kinds 3009 and 3007 make nothing, 3003 a land prefab",
         "[PREFAB] 5 3009 0 \"grid\" \"g.lnd\"\n[PREFAB] 6 3007 0 \"seed\" \"s.wls\"\n"
         "[DIR] themes\\china\\land\\\n[PREFAB] 7 3003 9 \"hill\" \"hill.lnd\"\n",
         {"3003/7 themes/china/land/hill.lnd theme=0 domain=0 vf= name=hill"}, false},
        {"shared and an unknown theme leave no theme, china is theme 1",
         "[THEME] china\n[THEME] shared\n[TEXTURE] 1 \"a.dds\"\n[THEME] china\n[TEXTURE] 2 \"b.dds\"\n"
         "[THEME] nowhere\n[TEXTURE] 3 \"c.dds\"\n",
         {"3002/1 a.dds theme=0 domain=0 vf= name= marks=", "3002/2 b.dds theme=1 domain=0 vf= name= marks=",
          "3002/3 c.dds theme=0 domain=0 vf= name= marks="},
         false},
        {"the point-sample mark goes to the next resource registered, here a prefab",
         "[POINTSAMPLE]\n[PREFAB] 4 3005 0 \"bush\" \"bush.drs\"\n[TEXTURE] 8 \"t.dds\"\n"
         "[POINTSAMPLE]\n[TEXTURE] 9 \"p.dds\"\n",
         {"3002/8 t.dds theme=0 domain=0 vf= name=bush marks=", "3002/9 p.dds theme=0 domain=0 vf= name=bush marks=P",
          "3005/4 bush.drs theme=0 domain=0 vf= name=bush"},
         false},
        {"a texture alias has no effect", "[TEXTUREALIAS] 5 \"a.dds\" \"alias\"\n", {}, false},
        {"append contains end", "[TEXTURE] 1 \"a.dds\"\n[APPEND]\n[TEXTURE] 2 \"b.dds\"\n",
         {"3002/1 a.dds theme=0 domain=0 vf= name= marks="}, true},
        {"a line without brackets keeps the keyword and drops its first character",
         "[TEXTURE] 1 \"a.dds\"\n12 \"b.dds\"\n",
         {"3002/1 a.dds theme=0 domain=0 vf= name= marks=", "3002/2 b.dds theme=0 domain=0 vf= name= marks="}, false},
        {"icons and two-dimensional textures carry their marks",
         "[ICON] 1000 \"icon.tga\"\n[TEXTURE2D] 3 \"flat.png\"\n[TEXTURE] 4 \"plain.png\"\n",
         {"3002/3 flat.png theme=0 domain=0 vf= name= marks=2", "3002/4 plain.png theme=0 domain=0 vf= name= marks=",
          "3002/1000 icon.tga theme=0 domain=0 vf= name= marks=I"},
         false},
        {"the domain stays, the virtual folder is for the next resource only",
         "[DOMAIN] ugc_public\n[VIRTUAL_FOLDER]  Props \n[TEXTURE] 1 \"a.dds\"\n[TEXTURE] 2 \"b.dds\"\n"
         "[DOMAIN] Nonsense\n[TEXTURE] 3 \"c.dds\"\n",
         {"3002/1 a.dds theme=0 domain=1 vf=Props name= marks=", "3002/2 b.dds theme=0 domain=1 vf= name= marks=",
          "3002/3 c.dds theme=0 domain=0 vf= name= marks="},
         false},
        {"comments, blanks, quotes before a line, carriage returns and lines that do not parse",
         "# [TEXTURE] 1 \"a.dds\"\r\n\r\n\t\t\r\n  \"[TEXTURE] 2 \"b.dds\"\r\n[TEXTURE] \"no-id.dds\"\r\n"
         "[TEXTURE]\r\n[SCENEGRAPH_NAME] \"Level\"\r\n[SUBTEX] 1 2 3 4\r\n[UNKNOWN] 7 \"x.dds\"\r\n",
         {"3002/2 b.dds theme=0 domain=0 vf= name= marks="}, false},
        {"a 5,000-character line is cut to 2,047 and its name to 2,023; the next line is read",
         "[TEXTURE] 7 \"" + longName + "\"\n[TEXTURE] 8 \"after.dds\"\n",
         {"3002/7 " + cutName + " theme=0 domain=0 vf= name= marks=",
          "3002/8 after.dds theme=0 domain=0 vf= name= marks="},
         false},
        {"quotes are removed from the file path", "[DIR] a\"b/\n[TEXTURE] 1 \"c.dds\"\n",
         {"3002/1 ab/c.dds theme=0 domain=0 vf= name= marks="}, false},
    };
    for (const ListCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Empty();
        StartWithThemes();
        PutSystemFile("case.txt", c.text);
        // Lines that do not parse are no failure: the answer is true for each of these texts, even
        // those that register nothing.
        EXPECT_TRUE(m_system->ReadResourceList("case.txt"));
        EXPECT_EQ(Registered(), c.registered);
        // Loaded tells that an end line was met, not that reading succeeded.
        EXPECT_EQ(m_system->IsLoaded(), c.loaded);
    }
}

TEST_F(WSRM_ResourceListTest, AMissingOrEmptyListAnswersFalseAndChangesNothing)
{
    StartWithThemes();
    PutSystemFile("empty.txt", "");
    DiagnosticLog log;
    EXPECT_FALSE(m_system->ReadResourceList("missing.txt"));
    // An empty file is treated like a missing one, unlike a list whose lines register nothing,
    // which answers true.
    EXPECT_FALSE(m_system->ReadResourceList("empty.txt"));
    EXPECT_TRUE(Registered().empty());
    EXPECT_TRUE(m_system->GetCurrentFolder().IsEmpty());
}

TEST_F(WSRM_ResourceListTest, TheSecondListStartsWhereTheFirstLeftOff)
{
    StartWithThemes();
    PutSystemFile("first.txt", "[DOMAIN] UGC_Public\n[THEME] china\n[DIR] shared/dir/\n[TEXTURE] 1 \"a.dds\"\n");
    // Texture 2 comes before any [DIR] of its own list, so it lands in shared/dir/ from the first.
    // The later [DIR] own/ replaces that folder rather than being appended to it, while theme and
    // domain still apply.
    PutSystemFile("second.txt", "[TEXTURE] 2 \"b.dds\"\n[DIR] own/\n[TEXTURE] 3 \"c.dds\"\n");
    ASSERT_TRUE(m_system->ReadResourceList("first.txt"));
    ASSERT_TRUE(m_system->ReadResourceList("second.txt"));
    EXPECT_EQ(Registered(), (std::vector<std::string>{"3002/1 shared/dir/a.dds theme=1 domain=1 vf= name= marks=",
                                                      "3002/2 shared/dir/b.dds theme=1 domain=1 vf= name= marks=",
                                                      "3002/3 own/c.dds theme=1 domain=1 vf= name= marks="}));
}

TEST_F(WSRM_ResourceListTest, AnIndexBeyondTheTableOrAFullTableRegistersNothing)
{
    StartWithThemes();
    // Indices are 16 bits wide: 65537 - 65536 = 1, so that texture is stored at 1. 40002 does not
    // wrap and is simply beyond the table. For prefabs 2001 is still a slot and 2002 is not. A
    // refused line does not stop the list.
    PutSystemFile("far.txt", "[TEXTURE] 40002 \"far.dds\"\n[TEXTURE] 65537 \"wraps-to-one.dds\"\n"
                             "[PREFAB] 2002 3003 0 \"x\" \"x.lnd\"\n[PREFAB] 2001 3003 0 \"y\" \"y.lnd\"\n");
    ASSERT_TRUE(m_system->ReadResourceList("far.txt"));
    EXPECT_EQ(Registered(), (std::vector<std::string>{"3002/1 wraps-to-one.dds theme=0 domain=0 vf= name= marks=",
                                                      "3003/2001 y.lnd theme=0 domain=0 vf= name=y"}));
}
TEST_F(WSRM_ResourceListTest, TheThemeALineSetIsFoundAgainAfterTheThemeTableIsReadAgainOrCleared)
{
    StartWithThemes();
    PutSystemFile("first.txt", "[THEME] china\n[TEXTURE] 1 \"a.dds\"\n");
    PutSystemFile("second.txt", "[TEXTURE] 2 \"b.dds\"\n");
    PutSystemFile("third.txt", "[TEXTURE] 3 \"c.dds\"\n");
    ASSERT_TRUE(m_system->ReadResourceList("first.txt"));
    // Read again, the table makes its themes anew under the same indices.
    ASSERT_TRUE(m_system->GetThemeManager().SerialiseIn("wsthemes.thm"));
    // The current theme has to be found by its id: the theme objects of the first reading were
    // replaced, and a kept pointer would lead to an old one.
    ASSERT_NE(m_system->GetCurrentTheme(), nullptr);
    EXPECT_STREQ(m_system->GetCurrentTheme()->GetName(), "china");
    ASSERT_TRUE(m_system->ReadResourceList("second.txt"));
    // With no themes left, the remembered id finds nothing and texture 3 gets index 0. Textures 1
    // and 2 keep theme=1, because a resource holds its theme's id and does not need the theme
    // itself.
    m_system->GetThemeManager().Clear();
    EXPECT_EQ(m_system->GetCurrentTheme(), nullptr);
    ASSERT_TRUE(m_system->ReadResourceList("third.txt"));
    EXPECT_EQ(Registered(), (std::vector<std::string>{"3002/1 a.dds theme=1 domain=0 vf= name= marks=",
                                                      "3002/2 b.dds theme=1 domain=0 vf= name= marks=",
                                                      "3002/3 c.dds theme=0 domain=0 vf= name= marks="}));
}
} // namespace
