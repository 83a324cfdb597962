// NewsMan: the service that fetches and keeps the game's news articles for the front end. The
// game flow makes it at boot under the task manager's root; the online layer fills its list, and
// until it does the list is empty.
#pragma once

#include "Skurls/App/ChangeMark.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "Skurls/Online/NewsArticle.h"
#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_NewsMan;

class NewsMan : public PublishedService<NewsMan>
{
public:
    NewsMan();
    static HuxClass* GetStaticClass();

    // The article n-1 a context's index n names; null for 0 or past the list.
    const NewsArticle* GetArticle(uint32_t index) const
    {
        return index != 0 && index <= m_articles.size() ? &m_articles[index - 1] : nullptr;
    }
    // The mark that unread articles wait (the news screen's badge).
    uint8_t GetMark() const { return m_mark; }
    void SetMark(uint8_t mark) { m_mark = mark; }
    const std::vector<NewsArticle>& GetArticles() const { return m_articles; }
    // The news changed for the screens (acknowledged when read).
    ChangeMark& GetChangedMark() { return m_changed; }
    bool CheckChanged() { return m_changed.Acknowledge(); }
    // The articles in display order.
    void SetArticles(std::vector<NewsArticle> articles) { m_articles = std::move(articles); }
    // Every article read: the newest creation time becomes the last seen time (kept over an
    // older one) and the new-articles mark is cleared.
    void MarkAllRead();
    // The newest creation time the player has seen; 0 before any.
    int64_t GetLastSeenTime() const { return m_lastSeenTime; }

protected:
    ~NewsMan() override = default;

private:
    std::vector<NewsArticle> m_articles;
    ChangeMark m_changed;
    int64_t m_lastSeenTime = 0;
    uint8_t m_mark = 0;
};
