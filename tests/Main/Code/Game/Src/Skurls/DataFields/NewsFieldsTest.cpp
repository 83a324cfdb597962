// The news screen's fields over a news service the test fills: the article list, an article's
// texts and pictures, an index past the list, and marking every article read.
#include <gtest/gtest.h>

#include <vector>

#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/NewsFields.h"
#include "Skurls/Online/NewsMan.h"
#include "Skurls/WorldSystem/GameXIDResolvers.h"
#include "XBase/HuxPtr.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Base/cIPB_String.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

namespace
{
// The fixture makes a new news service for each test and never hands it to the fields, which find
// the live one themselves. Dropping it in a test is therefore enough to show how they behave
// without a service.
class NewsFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override { GameXIDResolvers::Install(*XID_TypeIDSystem::GetInstance()); }
    // Article numbers start at 1: Article(1) is the first in the list and Article(0) names none.
    static uint32_t Article(uint32_t n) { return uint32_t(g_XIDTypeNumbers.GAME_NEWS_ARTICLE) << 16 | n; }
    static uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        return CallField(&RegisterNewsFields, index, &request);
    }
    // Returns only the row count of the article list. The kit's call also wants places for the ids
    // and the selected row, which these tests do not look at.
    static uint32_t Rows()
    {
        std::vector<uint32_t> rows;
        int32_t selected = 0;
        return ListField(&RegisterNewsFields, 453, &rows, &selected);
    }
    HuxPtr<NewsMan> news{new NewsMan};
};

TEST_F(NewsFieldsTest, AnEmptyListHasNoRowsAndNoServiceAnswersZero)
{
    EXPECT_EQ(Rows(), 0u);
    // Default articles are enough here, as the list's length is all that counts.
    news->SetArticles(std::vector<NewsArticle>(3));
    EXPECT_EQ(Rows(), 3u);
    news.Reset();
    EXPECT_EQ(Rows(), 0u);
    // A press, not a read, so that the field would have work to do if there were a service.
    cNDS_FieldRequest read;
    read.m_bSet = true;
    EXPECT_EQ(Call(651, read), 0u);
}

TEST_F(NewsFieldsTest, AnArticlesTextsAndAnIndexPastTheList)
{
    // The body holds a backslash followed by an n, two characters, and the field's text has a real
    // line break in their place.
    news->SetArticles({NewsArticle::FromScript("[title]Hello[body1]a\\nb[link]http://x[layout]3[image1]NoSuchPicture",
                                               1700000000)});
    // Field 457 stands for a part the script does not have: it gives an empty text, whereas an
    // article that does not exist gives a single space.
    const struct
    {
        uint32_t field;
        const char* text;
    } texts[] = {{452, "Hello"}, {456, "a\nb"}, {457, ""}, {460, "http://x"}, {454, "NoSuchPicture"}};
    for (const auto& t : texts)
    {
        cNDS_FieldRequest request;
        request.m_InID = Article(1);
        EXPECT_EQ(Call(t.field, request), 1u) << t.field;
        EXPECT_STREQ(request.m_Text.GetBuffer(), t.text) << t.field;
        EXPECT_EQ(request.m_OutID, Article(1));
    }
    // A picture name without a texture is still answered as text, and the texture falls back to
    // the default.
    cNDS_FieldRequest picture;
    picture.m_InID = Article(1);
    Call(454, picture);
    EXPECT_EQ(picture.m_TextureID, cNDS_CallbackData::kDefaultTexture) << "no texture has the name";
    cNDS_FieldRequest layout;
    layout.m_InID = Article(1);
    EXPECT_EQ(Call(461, layout), 1u);
    EXPECT_EQ(layout.m_Value, 3);

    // One past the list, the zero index, and a team's id whose low half is 1. The last would find
    // the first article if the type were not checked.
    for (uint32_t id : {Article(2), Article(0), uint32_t(g_XIDTypeNumbers.GAME_TEAM) << 16 | 1})
    {
        cNDS_FieldRequest title;
        title.m_InID = id;
        // The title field alone answers 0 for a missing article; the others answer 1. All of them
        // leave a single space as text.
        EXPECT_EQ(Call(452, title), 0u) << std::hex << id;
        EXPECT_STREQ(title.m_Text.GetBuffer(), " ");
        for (uint32_t field : {454u, 455u, 456u, 457u, 458u, 459u, 460u, 461u})
        {
            cNDS_FieldRequest other;
            other.m_InID = id;
            EXPECT_EQ(Call(field, other), 1u) << field;
            EXPECT_STREQ(other.m_Text.GetBuffer(), " ") << field;
        }
    }
}

TEST_F(NewsFieldsTest, MarkAllReadKeepsTheNewestTimeAndClearsTheMark)
{
    // The newest time is in the middle, so neither the first nor the last article's time would
    // pass for the maximum.
    std::vector<NewsArticle> articles(3);
    articles[0].createdTime = 5000;
    articles[1].createdTime = 9000;
    articles[2].createdTime = 7000;
    news->SetArticles(articles);
    news->SetMark(1);
    // The request has no set flag, which makes it a read; the mark has to survive it.
    cNDS_FieldRequest look;
    EXPECT_EQ(Call(651, look), 1u);
    EXPECT_EQ(news->GetMark(), 1) << "only a press marks";

    cNDS_FieldRequest press;
    press.m_bSet = true;
    EXPECT_EQ(Call(651, press), 1u);
    for (const NewsArticle& article : news->GetArticles())
        EXPECT_TRUE(article.read);
    EXPECT_EQ(news->GetLastSeenTime(), 9000);
    EXPECT_EQ(news->GetMark(), 0);

    // Here the service is called directly. The stored time only moves forward, so a list with
    // nothing newer leaves it at 9000.
    news->SetArticles({NewsArticle()});
    news->MarkAllRead();
    EXPECT_EQ(news->GetLastSeenTime(), 9000) << "an older list keeps the newest time seen";
}
TEST_F(NewsFieldsTest, APictureOfALoadedTextureShowsIt)
{
    cRM_System resources;
    ASSERT_TRUE(resources.Initialise(cIPB_PathSystem::GetInstance(), cRM_System::kLoadMode_Game, false));
    cRM_Resource* picture = resources.CreateResource(cRM_System::kType_Texture, 12);
    ASSERT_NE(picture, nullptr);
    // The texture's path has the News folder in it while the script says only "Banner", so the
    // field has to look the name up under that folder.
    cIPB_String path("News/Banner");
    path.NormalisePath();
    picture->SetPath(path.GetString());
    // The second image and the preview are named but the first image is not, which leaves field
    // 454 without a name to look up.
    news->SetArticles({NewsArticle::FromScript("[image2]Banner[previewimage]Banner", 0)});
    for (uint32_t field : {455u, 458u})
    {
        cNDS_FieldRequest request;
        request.m_InID = Article(1);
        EXPECT_EQ(Call(field, request), 1u);
        EXPECT_EQ(request.m_TextureID, picture->GetID()->GetFull()) << field;
        EXPECT_STREQ(request.m_Text.GetBuffer(), "Banner") << field;
    }
    // An article without this picture still answers 1 and shows the default texture.
    cNDS_FieldRequest unnamed;
    unnamed.m_InID = Article(1);
    EXPECT_EQ(Call(454, unnamed), 1u);
    EXPECT_EQ(unnamed.m_TextureID, cNDS_CallbackData::kDefaultTexture);
}
} // namespace
