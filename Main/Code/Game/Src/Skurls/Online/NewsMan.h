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
    };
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
};
