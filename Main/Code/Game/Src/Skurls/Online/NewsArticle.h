// NewsArticle: one article of the news service (NewsMan) as the news screen shows it: its read
// mark, when it was written, its layout and the texts split from the article's script. The
// script comes from the online service, so every text is cut to what a UI text holds and a
// missing or malformed tag leaves only its own text empty.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

struct NewsArticle
{
    // The longest text a UI text holds; longer article texts are cut there.
    static constexpr uint32_t kMaxText = 3071;
    // Creation times below this name no date.
    static constexpr int64_t kFirstDatedTime = 1000;

    bool read = false;
    // Seconds since 1970.
    int64_t createdTime = 0;
    int32_t layout = 0;
    XString title;
    XString body1;
    XString body2;
    XString link;
    XString image1;
    XString image2;
    XString previewImage;
    // The creation time as local "dd-mm-yy", " " for an undated one.
    XString date;

    // The article of the script: each tag ("[title]", "[body1]", "[body2]", "[link]",
    // "[image1]", "[image2]", "[previewimage]", "[layout]") starts its text, which runs to the
    // next tag or the end, without the blanks and line ends around it; the body texts turn "\n"
    // escapes into line breaks.
    static NewsArticle FromScript(const char* script, int64_t createdTime);
    static XString FormatDate(int64_t createdTime);
};
