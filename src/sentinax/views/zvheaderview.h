#pragma once
// The tall header of the systems' list: it draws the column titles (the
// readings' titles running downwards), keeps the columns filling its width
// and offers default widths and sorting on a right click.
#include <QFont>
#include <QHeaderView>

#include "sentinax/model/systemlist.h"

class CZVHeaderView : public QHeaderView {
public:
    static constexpr int ID_DEFAULT_WIDTHS = 1025;
    static constexpr int ID_SORT_ASCENDING = 1026;
    static constexpr int ID_SORT_DESCENDING = 1027;
    static constexpr int kHeight = 150;

    explicit CZVHeaderView(CSystemList& list);
    // The font of the column titles.
    static QFont TitleFont();
    // Shows the list's widths fitted to the header's width (FitColumnWidths);
    // the list keeps the widths it has.
    void FitColumns();
    // The context menu's choice at a header position.
    void RunCommand(int command, int section);
    // While held, sections that change (the model is reset) are not fitted
    // and nothing goes back to the list.
    void Hold(bool on) { m_fitting = on; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CSystemList& m_list;
    bool m_fitting = false;
};
