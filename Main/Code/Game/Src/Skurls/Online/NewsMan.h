// NewsMan: the service that fetches and keeps the game's news items for the front end. The game
// flow makes it at boot under the task manager's root; until the online layer is built it has
// no news.
#pragma once

#include "Skurls/App/ChangeMark.h"

#include <utility>
#include <vector>

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_NewsMan;

class NewsMan : public PublishedService<NewsMan>
{
public:
    NewsMan();
    static HuxClass* GetStaticClass();

    // One news item as the news feed delivers it.
    struct Article
    {
        char bytes[128];
        // What kind of item it is (1 to 5 as the news screen lays them out) and its mark.
        uint32_t kind = 0;
        uint8_t flag = 0;
    };
    // The article n-1 a context's index n names; null for 0 or past the feed.
    const Article* GetArticle(uint32_t index) const
    {
        return index != 0 && index <= m_articles.size() ? &m_articles[index - 1] : nullptr;
    }
    // The news screen's mark byte.
    uint8_t GetMark() const { return m_mark; }
    void SetMark(uint8_t mark) { m_mark = mark; }
    const std::vector<Article>& GetArticles() const { return m_articles; }
    // The news changed for the screens (acknowledged when read).
    ChangeMark& GetChangedMark() { return m_changed; }
    bool CheckChanged() { return m_changed.Acknowledge(); }
    // The feed's items in order.
    void SetArticles(std::vector<Article> articles) { m_articles = std::move(articles); }

protected:
    ~NewsMan() override = default;

private:
    std::vector<Article> m_articles;
    ChangeMark m_changed;
    uint8_t m_mark = 0;
};
