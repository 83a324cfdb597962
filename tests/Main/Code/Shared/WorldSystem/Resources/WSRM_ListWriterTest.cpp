// The resource list lines each resource writes back, against a golden text, and a list written
// this way read back into the same resources.
#include <gtest/gtest.h>

#include <string>

#include "ResourceFixture.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"

namespace
{
// Reads a small resource list into the system, has chosen resources write their own list entries,
// and compares the result with a golden text. Writing goes resource by resource into one memory
// stream, while the writer remembers the folder and theme it wrote last and leaves out lines that
// would repeat them. That memory is static in WSRM_Resource, so ResetListWriter has to run before
// a new list is begun. One test feeds the written text back through ReadResourceList, which shows
// that reader and writer agree on the format.
constexpr const char* kList = "[THEME] china\n"
                              "[DIR] themes/china/land/\n"
                              "[PREFAB] 7 3003 0 \"hill\" \"hill.lnd\"\n"
                              "[DIR] themes/china/textures/\n"
                              "[POINTSAMPLE]\n"
                              "[TEXTURE] 3 \"soil.tga\"\n"
                              "[ICON] 1000 \"icon.tga\"\n"
                              "[DOMAIN] UGC_Public\n"
                              "[VIRTUAL_FOLDER] Props\n"
                              "[THEME] shared\n"
                              "[TEXTURE] 4 \"bush.tga\"\n";

constexpr const char* kDashes =
    "#-----------------------------------------------------------------------------------------------\n";

class WSRM_ListWriterTest : public ResourceTest
{
protected:
    // The list's resources and one prefab without a name, as the list and the editor make them.
    void MakeResources()
    {
        StartWithThemes();
        PutSystemFile("list.txt", kList);
        ASSERT_TRUE(m_system->ReadResourceList("list.txt"));
        WSRM_Resource* unnamed = m_system->CreateResource(XID(WSRM_Kind::RM_TYPE_PREFAB_LAND, 9));
        ASSERT_NE(unnamed, nullptr);
        unnamed->SetFileName((RootPrefix() + "themes/china/land/rock.lnd").c_str());
        unnamed->SetThemeID(*m_system->GetThemeManager().FindByName("china")->GetID());
    }

    std::string WriteAll()
    {
        // Without the reset, a list written earlier could leave china and its folder as the last
        // ones written, and the first entry would lack its [DIR] and [THEME] lines.
        WSRM_Resource::ResetListWriter();
        HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
        // The order shapes the text: prefabs 7 and 9 share folder and theme, so 9 adds neither
        // line. Icon 1000 stands between two textures to show that it writes nothing.
        for (XID id : {XID(3003, 7), XID(3003, 9), XID(3002, 3), XID(3002, 1000), XID(3002, 4)})
        {
            const WSRM_Resource* resource = m_system->GetResource(id);
            EXPECT_NE(resource, nullptr) << id.GetFull();
            if (resource != nullptr)
                resource->WriteListEntry(stream);
        }
        return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
    }
};

TEST_F(WSRM_ListWriterTest, EveryResourceWritesItsLines)
{
    MakeResources();
    // A full id is the kind times 65536 plus the index: 3003 * 65536 + 7 = 196804615. The third
    // number of a [PREFAB] line is the theme's full id, 2007 * 65536 + 1 = 131530753, although the
    // list read in had 0 there.
    const std::string expected =
        std::string("[DIR] themes/china/land/\n"
                    "[THEME] china\n"
                    "#-- PREFAB --> ID [7] --> Type [RM_TYPE_PREFAB_LAND] --> Theme [1] --> FullID [196804615]"
                    " --> Filename [hill.lnd]\n"
                    "[PREFAB] 7 3003 131530753 \"hill\" \"hill.lnd\"\n\n"
                    "#-- PREFAB --> ID [9] --> Type [RM_TYPE_PREFAB_LAND] --> Theme [1] --> FullID [196804617]"
                    " --> Filename [rock.lnd]\n"
                    "[PREFAB] 9 3003 131530753 \"None\" \"rock.lnd\"\n\n"
                    "[DIR] themes/china/textures/\n"
                    "#-- TEXTURE --> ID [3] --> Filename [soil.tga]\n"
                    "[POINTSAMPLE]\n"
                    "[TEXTURE] 3 \"soil.tga\" \n\n") +
        kDashes + "[DOMAIN] UGC_Public\n" + kDashes + "\n" +
        "[VIRTUAL_FOLDER] Props\n"
        "[THEME] shared\n"
        "#-- TEXTURE --> ID [4] --> Filename [bush.tga]\n"
        "[TEXTURE] 4 \"bush.tga\" \n\n";
    EXPECT_EQ(WriteAll(), expected);
}

TEST_F(WSRM_ListWriterTest, AWrittenListReadsBackAsTheSameResourcesBarIcons)
{
    MakeResources();
    const std::string written = WriteAll();

    // Everything read from the first list has to go, or the checks below would find the old
    // resources, icon 1000 among them, instead of those made from the written text.
    Empty();
    StartWithThemes();
    PutSystemFile("written.txt", written);
    ASSERT_TRUE(m_system->ReadResourceList("written.txt"));

    const WSRM_Resource* hill = m_system->GetResource(XID(3003, 7));
    const WSRM_Resource* rock = m_system->GetResource(XID(3003, 9));
    const auto* soil = static_cast<const WSRM_Texture*>(m_system->GetResource(XID(3002, 3)));
    const auto* bush = static_cast<const WSRM_Texture*>(m_system->GetResource(XID(3002, 4)));
    ASSERT_NE(hill, nullptr);
    ASSERT_NE(rock, nullptr);
    ASSERT_NE(soil, nullptr);
    ASSERT_NE(bush, nullptr);
    EXPECT_STREQ(hill->GetName(), "hill");
    EXPECT_STREQ(rock->GetName(), "None"); // a prefab without a name comes back named "None"
    EXPECT_STREQ(rock->GetRelativeFileName(), "themes/china/land/rock.lnd");
    EXPECT_EQ(rock->GetThemeID().GetIndex(), 1);
    EXPECT_TRUE(soil->IsPointSampled());
    EXPECT_STREQ(soil->GetRelativeFileName(), "themes/china/textures/soil.tga");
    EXPECT_FALSE(bush->IsPointSampled());
    EXPECT_EQ(bush->GetDomain(), 1);
    EXPECT_STREQ(bush->GetVirtualFolder().GetText(), "Props");
    EXPECT_EQ(bush->GetThemeID().GetIndex(), 0);
    EXPECT_EQ(m_system->GetResource(XID(3002, 1000)), nullptr); // icons write nothing
}

TEST_F(WSRM_ListWriterTest, LinesRepeatOnlyWhatChanged)
{
    MakeResources();
    WSRM_Resource::ResetListWriter();
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    const WSRM_Resource* soil = m_system->GetResource(XID(3002, 3));
    soil->WriteListEntry(stream);
    const uint32_t once = stream->GetSize();
    // Folder and theme are already written, so only the comment, the mark and the texture line
    // return. [POINTSAMPLE] must be repeated, because reading a list gives the mark to just one
    // resource.
    soil->WriteListEntry(stream);
    const std::string second(reinterpret_cast<const char*>(stream->GetData()) + once, stream->GetSize() - once);
    EXPECT_EQ(second, "#-- TEXTURE --> ID [3] --> Filename [soil.tga]\n[POINTSAMPLE]\n[TEXTURE] 3 \"soil.tga\" \n\n");
}
} // namespace
