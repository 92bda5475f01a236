#include "vistrel/home/pool/poolstatuspage.h"

#include <algorithm>

#include "core/basinsetup.h"
#include "gfx/zvdc.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"

namespace {

// The status table's rows: key, caption (with %s the body's name), and
// whether the row belongs to the spa.
struct RowEntry {
    int key;
    int body;  // -1: no body name
    const char* caption;
    bool spaOnly;
};

constexpr RowEntry kRows[] = {
    {8, -1, "Air Temperature", false},  {0, 0, "Temperature", false},   {4, 1, "Temperature", true},
    {1, 0, "Set Point", false},         {5, 1, "Set Point", true},      {2, 0, "Heat Mode", false},
    {3, 0, "Heat Status", false},       {6, 1, "Heat Mode", true},      {7, 1, "Heat Status", true},
    {9, -1, "Spa-Side Remotes", false}, {10, -1, "Freeze Mode", false},
};

}  // namespace

CPoolStatusPage::CPoolStatusPage(CZVWindow* parent, CZVRect rect, CZVServer& server, COLORREF textColour, int fontSize,
                                 int bevelType)
    : CPoolStatusControl(parent, rect, server, textColour, bevelType), m_fontSize(fontSize) {
    Start();
}

void CPoolStatusPage::BuildFace() {
    for (const Row& row : m_rows) {
        DestroyChild(row.caption);
        DestroyChild(row.value);
    }
    m_rows.clear();
    CBasinSetup& model = GetModel();
    const bool spa = model.FindCircuitByFunction(kSpaFunction) != nullptr;
    const std::string bodies[] = {model.GetBody0Name(), model.GetBody1Name()};
    std::vector<const RowEntry*> shown;
    for (const RowEntry& row : kRows)
        if (spa || !row.spaOnly) shown.push_back(&row);
    const int rowHeight = GetHeight() / static_cast<int>(shown.size());
    const int captionWidth = GetWidth() * 5 / 9;
    CCaptionFitter captions(this);
    int top = 0;
    for (const RowEntry* row : shown) {
        const std::string caption = row->body < 0 ? row->caption : bodies[row->body] + " " + row->caption;
        CZVLabel* name = AddLabel(this, CZVRect(0, top, captionWidth, rowHeight), caption.c_str(), m_fontSize);
        CZVLabel* value =
            AddLabel(this, CZVRect(captionWidth, top, GetWidth() - captionWidth, rowHeight), "", m_fontSize);
        for (CZVLabel* label : {name, value}) {
            label->SetTextColor(GetTextColor());
            label->SetBevelType(m_bevelType);
        }
        captions.AddWindow(name);
        m_rows.push_back({row->key, name, value});
        top += rowHeight;
    }
    captions.Apply(m_fontSize);
    // The row's labels are fitted together: the values, empty yet, take the size the captions fit
    // at, so that a row reads at one size and neither is taller than the row. At the smallest size
    // a long caption can still be wider than its cell: it is shortened with an ellipsis like the
    // values, never cut at both ends.
    for (const Row& row : m_rows) {
        row.value->SetFontSize(row.caption->GetFontSize());
        row.caption->FitTextToWidth();
    }
}

void CPoolStatusPage::SetRowValue(int key, const std::string& text) {
    auto row = std::find_if(m_rows.begin(), m_rows.end(), [key](const Row& r) { return r.key == key; });
    if (row == m_rows.end()) return;
    row->value->SetText(text.c_str(), false);
    row->value->FitTextToWidth();
    if (row->value->IsShown()) row->value->Redraw();
}

void CPoolStatusPage::ShowStatus() {
    CBasinSetup& model = GetModel();
    const CPoolBody* pool = model.GetBody(0);
    const CPoolBody* spa = model.GetBody(1);
    auto temp = [&model](int32_t value) { return model.GetTempText(value & 0xFF); };
    SetRowValue(8, model.GetTempText(model.GetAirTemp() & 0xFF));
    SetRowValue(0, temp(pool->temperature));
    SetRowValue(1, temp(pool->setPoint));
    SetRowValue(2, model.GetHeatModeText(pool->heatMode));
    SetRowValue(3, model.GetHeatStatusText(pool->heatStatus));
    SetRowValue(4, temp(spa->temperature));
    SetRowValue(5, temp(spa->setPoint));
    SetRowValue(6, model.GetHeatModeText(spa->heatMode));
    SetRowValue(7, model.GetHeatStatusText(spa->heatStatus));
    SetRowValue(9, GetEnabledText(model.GetRemotesEnabled() != 0));
    SetRowValue(10, model.GetFreezeText());
}

std::unique_ptr<CZVWindow> MakePoolStatusTable(CPageControlArgs& args) {
    CZVServer* server = PageServerOf(args.parent);
    if (!server) return nullptr;
    return std::make_unique<CPoolStatusPage>(args.parent, args.rect, *server, args.textColor, args.fontSize,
                                             args.bevelType);
}
