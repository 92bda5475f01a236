#pragma once
// CRRegionRadio: a rounded panel showing a grid of options (bevelled
// buttons) of which the user picks one. The grid is painted from two images
// made once: the panel with the options plain, and a copy with the
// selection highlight, from which the selected cell is copied.
#include <memory>
#include <vector>

#include "gfx/dibdc.h"
#include "widgets/regions/rregion.h"

class CZV3DButton;

class CRRegionRadio : public CRRegion {
public:
    // An outside command for none (any negative one is): presses outside the region are left to
    // the windows there.
    static constexpr int kNoOutsideCommand = -1;

    CRRegionRadio(CZVWindow* parent, CZVRect rect, int styleClass, int columns, int rows, int groupCommand,
                  int outsideCommand);
    ~CRRegionRadio() override;

    void OnPaint(CZVDC* dc) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    void CreateFrame() override;
    std::optional<CZVRect> GetOpaqueRect() override { return CZVRect(0, 0, m_width, m_height); }

    virtual void GetCellRect(CZVRect* out, int column, int row);
    virtual void DrawOption(int index, CZV3DButton* option, CZVDC* surface, bool selectedLook);
    virtual void DrawOptionIcon(int index, CZV3DButton* option, CZVDC* surface, bool selectedLook, COLORREF colour);

    // The option stays its maker's: it is neither a child nor deleted here.
    void AddOption(CZV3DButton* option, int id);
    void SetSelection(int index, bool redraw);
    int GetSelection() const { return m_selection; }
    void SetFrameRaised(int level) { m_frameRaised = level; }
    // A textured frame: the frame shades with the texture, and with skins on the panel is drawn
    // over with the skin.
    void SetFrameTexture(bool textured) { m_frameTexture = textured; }

private:
    friend struct CRRegionRadioTestPeer;

    // The cell of the option at `index`, row by row.
    CZVRect CellOf(int index);
    int GetOptionCount() const { return static_cast<int>(m_options.size()); }
    void LayoutOptions(CDibDC* surface, bool selectedLook);
    struct Option {
        CZV3DButton* window;
        int id;
    };
    // One frame of the selected option's blink: the region repainted with the selection given,
    // shown at once and held.
    void ShowBlinkFrame(int selection);
    void BuildNormalImage();
    void PrepareSelectedImage();

    std::vector<Option> m_options;
    int m_columns;
    int m_rows;
    bool m_pressed = false;
    int m_previousSelection = 0;
    int m_selection = -1;
    int m_groupCommand;
    int m_outsideCommand;
    std::unique_ptr<CDibDC> m_normalImage;
    std::unique_ptr<CDibDC> m_selectedImage;
    bool m_selectedPrepared = false;
    bool m_frameTexture = false;
    int m_frameRaised = 1;
};
