// The news screen's fields: the list of the news service's articles and, for one article, its
// title, body texts, link, date, layout and pictures, and the button that marks every article
// read. An article is a GAME_NEWS_ARTICLE id whose index is its list position plus 1.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterNewsFields(cIP2_CallbackInterface* callbacks);
