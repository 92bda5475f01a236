#pragma once
// CFontPage: shown when the face the tablet is set to draw with is not
// installed, or when the gateway asks for it. It lists the installed font
// families, each row in its own face; "Done" makes the selected family the
// tablet's face, keeps it in the settings and starts the normal pages.
#include "vistrel/shell/pbase.h"

class CTextList;

class CFontPage : public CPageBase {
public:
    static constexpr int kDone = 1000;
    static constexpr int kFontSize = 20;
    static constexpr int kRowHeight = 22;

    CFontPage(CZVWindow* parent, CZVRect rect);

    int OnCommand(int id) override;

private:
    CTextList* m_list = nullptr;
};
