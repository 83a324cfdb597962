// cIP2_2DDialog: the root of a dialog box. It draws the frame texture of its style's "Normal"
// state, tells its dialog callback when it is shown (1) and hidden (5), and turns the dialog
// actions of the buttons and text entries inside it into callback messages whose answers
// close it. Its children are ordinary items. Scenes own it; the frame texture belongs to the
// UI resources.
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_2DP.h"

class cRM_Texture;

class cIP2_2DDialog : public cIP2_2DP
{
public:
    static constexpr uint16_t kType = kType_Dialog;
    // The messages the callback hears besides the actions'.
    static constexpr uint32_t kMessage_Shown = 1;
    static constexpr uint32_t kMessage_Hidden = 5;
    // What the callback answers to close the dialog: plainly, dropping the scene's
    // interception, or replaying the input it held back.
    static constexpr uint32_t kAnswer_Close = 1;
    static constexpr uint32_t kAnswer_CloseAndRelease = 2;
    static constexpr uint32_t kAnswer_CloseAndReplay = 3;

    typedef uint32_t (*Callback)(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);

    cIP2_2DDialog() = default;
    ~cIP2_2DDialog() override;

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    // The frame over the item (fetched while the style is dirty, and asked for again while
    // there is none).
    void Render() override;
    // The callback hears a change of the shown state before the item base makes it.
    void SetActive(bool active) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    // The base's checks, then the callback, which the registry must know.
    bool AnalyseIDs() override;

    // The callback's answer to the pressing item's action (without a callback: 1 for actions
    // 1 and 2, else 0); the dialog closes for the answers above.
    uint32_t OnDialogAction(cIP2_2DP* item, uint32_t action);
    // The message an action becomes: 1 to 8 map to 2, 3, 4, 6, 7, 8, 9, 10; any other to 0.
    static uint32_t MessageOf(uint32_t action);

    uint32_t GetCallbackID() const { return m_CallbackID; }
    void SetCallbackID(uint32_t id) { m_CallbackID = id; }
    cRM_Texture* GetFrameTexture() const { return m_pFrameTexture; }

private:
    Callback FindCallback() const;
    // Whether the frame texture is there to draw.
    bool FetchFrame();

    cRM_Texture* m_pFrameTexture = nullptr;
    uint32_t m_CallbackID = 0;
};
