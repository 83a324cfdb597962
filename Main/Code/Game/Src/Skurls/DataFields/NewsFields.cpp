/*
 * Serves the news screen's fields from the articles held by NewsMan. A list field fills the store
 * with article ids; the other read fields turn the request's id back into an article through
 * ArticleOf and copy out one text, picture or layout value. Pictures go through BeginPicture,
 * which sets the default texture, and then replace it if a texture of the article's image name is
 * loaded. One further field acts only when set and marks the news as read.
 */
#include "Skurls/DataFields/NewsFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Online/NewsMan.h"
#include "WorldSystem/Ids/XID.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

namespace
{
// The article the request's id names; null for another id, index 0 or past the list.
const NewsArticle* ArticleOf(const cNDS_FieldRequest& request)
{
    XID_TypeIDSystem::GetInstance();
    const uint16_t type = g_XIDTypeNumbers.GAME_NEWS_ARTICLE;
    const uint32_t xid = request.m_InID;
    // Both halves are checked before the lookup: the high half must be the article type, and a low
    // half of 0 names no article.
    if ((xid >> 16) != type || (xid & 0xFFFFu) == 0)
        return nullptr;
    const XID id(type, static_cast<uint16_t>(xid & 0xFFFFu));
    return static_cast<const NewsArticle*>(id.GetObject(type));
}

// One text of the article, " " without one.
template <XString NewsArticle::*Text> uint32_t ArticleText(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const NewsArticle* article = ArticleOf(*request);
    SetText(*request, article != nullptr ? static_cast<const char*>(article->*Text) : " ");
    return 1;
}

uint32_t ArticleTitle(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const NewsArticle* article = ArticleOf(*request);
    SetText(*request, article != nullptr ? static_cast<const char*>(article->title) : " ");
    // Unlike the other article texts, the title answers 0 when the id names no article, although
    // the \" \" text has been set by then.
    return article != nullptr ? 1u : 0u;
}

uint32_t ArticleRows(cNDS_FieldRequest* request)
{
    const NewsMan* news = NewsMan::GetInstance();
    // Checked before anything is written: without the manager or a store to fill, the request is
    // left untouched.
    if (request == nullptr || news == nullptr || request->m_pStore == nullptr)
        return 0;
    CopyContext(*request);
    const uint32_t count = static_cast<uint32_t>(news->GetArticles().size());
    // The last argument is one more than the number of articles, so it is never 0, even with an
    // empty list.
    return FillIdList(*request, g_XIDTypeNumbers.GAME_NEWS_ARTICLE, count, count + 1);
}

// The UI texture of the name; null when none has it.
const cRM_Resource* TextureNamed(const char* name)
{
    cRM_System* resources = cRM_System::PeekInstance();
    return resources != nullptr && name != nullptr && name[0] != '\0'
               ? resources->GetResourceByName(name, cRM_System::kType_Texture)
               : nullptr;
}

// The start of a picture field: the article with the default texture set; null, the text
// blank, for an id naming none.
const NewsArticle* BeginPicture(cNDS_FieldRequest& request)
{
    CopyContext(request);
    const NewsArticle* article = ArticleOf(request);
    // The two outcomes differ on purpose for the callers: no article means a blank text and no
    // texture set here, while an article has the default texture in place before any name is
    // looked up.
    if (article == nullptr)
        BlankText(request);
    else
        request.SetDefaultTexture();
    return article;
}

// A picture of the article: the default texture, the name shown, and the texture of that name
// when one is loaded.
template <XString NewsArticle::*Name> uint32_t ArticleImage(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const NewsArticle* article = BeginPicture(*request);
    if (article == nullptr)
        return 1;
    const char* name = article->*Name;
    // The name is set as the text even when no such texture is loaded, in which case the default
    // texture stays.
    SetText(*request, name);
    if (const cRM_Resource* texture = TextureNamed(name); texture != nullptr && texture->GetID() != nullptr)
        request->SetTexture(texture->GetID()->GetFull());
    return 1;
}

uint32_t ArticlePreview(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const NewsArticle* article = BeginPicture(*request);
    if (article == nullptr)
        return 1;
    // Returns before SetText, so an article without a preview keeps the default texture and its
    // text is not written here.
    if (article->previewImage.GetLength() == 0)
        return 1;
    const cRM_Resource* texture = TextureNamed(article->previewImage);
    XID_TypeIDSystem::GetInstance();
    // The preview also checks that the id is of the UI texture type before using it; ArticleImage
    // takes the id as it comes.
    if (texture != nullptr && texture->GetID() != nullptr &&
        texture->GetID()->GetType() == g_XIDTypeNumbers.RMUI_TYPE_TEXTURE)
        request->SetTexture(texture->GetID()->GetFull());
    SetText(*request, article->previewImage);
    return 1;
}

uint32_t ArticleLayout(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const NewsArticle* article = ArticleOf(*request);
    // The layout is a number only, put in m_Value; the text is blanked just when there is no
    // article.
    if (article != nullptr)
        request->m_Value = article->layout;
    else
        BlankText(*request);
    return 1;
}

uint32_t MarkAllRead(cNDS_FieldRequest* request)
{
    NewsMan* news = NewsMan::GetInstance();
    if (request == nullptr || news == nullptr)
        return 0;
    // The work is passed as a callback for ActOnSet to run. The lambda keeps the manager pointer
    // checked above, so it needs no second lookup.
    return ActOnSet(request, [news](cNDS_FieldRequest&) { news->MarkAllRead(); });
}

// The template handlers are instantiated here, one for each article member; a further text or
// picture field needs only a new row.
constexpr DataFieldRow kFields[] = {
    {452, &ArticleTitle},
    {453, &ArticleRows},
    {454, &ArticleImage<&NewsArticle::image1>},
    {455, &ArticleImage<&NewsArticle::image2>},
    {456, &ArticleText<&NewsArticle::body1>},
    {457, &ArticleText<&NewsArticle::body2>},
    {458, &ArticlePreview},
    {459, &ArticleText<&NewsArticle::date>},
    {460, &ArticleText<&NewsArticle::link>},
    {461, &ArticleLayout},
    {651, &MarkAllRead},
};
} // namespace

bool RegisterNewsFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
