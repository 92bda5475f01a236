#pragma once
// One device of a custom scene in its configuration popup: its name, its
// level or on/off choice, and a button that removes it from the scene.
#include <cstdint>

#include "widgets/window/zvwindow.h"

class CZVRadio;
class CZVSlider;

class CSceneDeviceRow : public CZVWindow {
public:
    enum : int { kRemoveId = 1004, kLevelId = 1005, kOnOffId = 1006 };
    // Passed up to the popup once the row has asked the gateway to remove its device.
    static constexpr int kRemovedId = 1003;
    static constexpr int kDims = 0x1;
    // Left of the remove button; the popup leaves it above its lower part too.
    static constexpr int kLabelGap = 10;

    CSceneDeviceRow(CZVWindow* parent, CZVRect rect, const CZVString& name, int32_t sceneId, int32_t row, int32_t value,
                    int32_t flags);

    int OnCommand(int id) override;

    // ZVM_SCENES_SETDEVICELEVEL {scene, row, value}.
    void SendValue(int32_t value);
    void UpdateLevelCaption();

private:
    friend struct CSceneDeviceRowTestPeer;

    int32_t m_sceneId;
    int32_t m_row;
    CZVSlider* m_slider = nullptr;
    CZVRadio* m_radio = nullptr;
};
