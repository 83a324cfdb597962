/*
 * Defines the news service's class id and record, and the pass that marks its articles read.
 */
#include "Skurls/Online/NewsMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_NewsMan = {0x87E6ADDA, 0x7EA2, 0x4714, {0xB7, 0x11, 0x0C, 0x8A, 0x35, 0x3A, 0xAF, 0x6A}};

HUX_GAME_CLASS_RECORD(NewsMan, XServiceClass, Service)

NewsMan::NewsMan() : PublishedService(GetStaticClass()) {}

void NewsMan::MarkAllRead()
{
    for (NewsArticle& article : m_articles)
    {
        article.read = true;
        // Compared one by one, since display order need not put the newest article first.
        if (article.createdTime > m_lastSeenTime)
            m_lastSeenTime = article.createdTime;
    }
    m_mark = 0;
}
