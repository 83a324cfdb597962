/*
 * Forwards each scene message unchanged to the single ControlLayoutEditor and returns its answer.
 */
#include "Skurls/Screens/ControlLayoutEditorScene.h"

#include "Skurls/Screens/ControlLayoutEditor.h"

uint32_t ControlLayoutEditorScene(cIP2_2DP* item, uint32_t message)
{
    return ControlLayoutEditor::Get().HandleMessage(item, message);
}
