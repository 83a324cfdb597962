/*
 * Passes each scene message straight to the one shared editor instance.
 */
#include "Skurls/Screens/ControlBindingScene.h"

#include "Skurls/Screens/ControlBindingEditor.h"

uint32_t ControlBindingScene(cIP2_2DP* item, uint32_t message)
{
    return ControlBindingEditor::Get().HandleMessage(item, message);
}
