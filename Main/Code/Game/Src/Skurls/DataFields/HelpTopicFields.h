// The how-to-play screen's fields: a list with one row per page of the how-to-play pages and,
// for the row chosen, its title, picture and text. Rows are help-topic ids; page g is index g + 1.
#pragma once

class cIP2_CallbackInterface;

// Registers the topic list (292), title (293), image (294) and text (295); 1.
bool RegisterHelpTopicFields(cIP2_CallbackInterface* callbacks);
