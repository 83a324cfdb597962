// The name pool: names cut at commas with their spaces, handed out once each before the order
// repeats, and compared byte for byte.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Skurls/Creature/SkurlNameGenerator.h"
#include "../Gui/GuiTableWriter.h"
#include "Skurls/Gui/Gui.h"

namespace
{
// The language text of the pool for one test; the pool is made again from it.
class NamesText
{
public:
    explicit NamesText(const char* text) : m_released(), m_texts(std::map<std::string, std::string>{{SkurlNameGenerator::kNamesKey, text}}) {}
    ~NamesText() { SkurlNameGenerator::ReleaseInstance(); }

private:
    // The pool goes before the text is loaded, so it is made again from this one.
    struct Released
    {
        Released() { SkurlNameGenerator::ReleaseInstance(); }
    } m_released;
    GuiTableWriter::LoadedTexts m_texts;
};

std::string Next()
{
    return std::string(static_cast<const char*>(SkurlNameGenerator::GetRandomName()));
}

TEST(SkurlNameGeneratorTest, EachNameOnceThenTheSameOrderAgain)
{
    NamesText text("Ann,Bob,Cy");
    const std::string first = Next();
    const std::string second = Next();
    const std::string third = Next();
    EXPECT_EQ((std::set<std::string>{first, second, third}), (std::set<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(Next(), first);
    EXPECT_EQ(Next(), second);
}

TEST(SkurlNameGeneratorTest, PoolNamesAreExactWithTheirSpacesAndCase)
{
    NamesText text("A, B");
    struct Row
    {
        const char* name;
        bool pooled;
    };
    for (const Row& row : {Row{"A", true}, Row{" B", true}, Row{"B", false}, Row{"a", false},
                           Row{"A,", false}, Row{"", false}, Row{nullptr, false}})
        EXPECT_EQ(SkurlNameGenerator::IsRandomName(row.name), row.pooled)
            << (row.name != nullptr ? row.name : "null");
    const std::set<std::string> handed{Next(), Next()};
    EXPECT_EQ(handed, (std::set<std::string>{"A", " B"}));
}

TEST(SkurlNameGeneratorTest, OddTextsStillMakeAPool)
{
    struct Row
    {
        const char* text;
        uint32_t count;
        std::set<std::string> names;
    };
    for (const Row& row :
         {Row{"", 1, {""}}, Row{"Solo", 1, {"Solo"}}, Row{"A,", 2, {"A", ""}}, Row{",,", 3, {""}}})
    {
        NamesText text(row.text);
        std::set<std::string> handed;
        for (uint32_t i = 0; i < row.count; ++i)
            handed.insert(Next());
        EXPECT_EQ(handed, row.names) << '"' << row.text << '"';
        EXPECT_TRUE(SkurlNameGenerator::IsRandomName(row.names.begin()->c_str())) << row.text;
    }
    NamesText solo("Solo");
    EXPECT_EQ(Next(), "Solo");
    EXPECT_EQ(Next(), "Solo");
}
} // namespace
