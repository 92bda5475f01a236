/*
 * Holds what the selector layouts share: the option buttons with their records, a copy of the
 * source list they were built from, and the command that reports a choice. Derived classes call
 * AddOption per source and NoteBuiltFrom at the end of Build, after which IsSameSourceList can
 * tell whether the window still fits a zone.
 */
#include "vistrel/media/audio/sourceselwnd.h"

#include <utility>

#include "widgets/window/screenlayout.h"
#include "widgets/window/styleclass.h"

namespace {

bool SameSource(const CAudioSource& a, const CAudioSource& b) {
    return a.id == b.id && a.kind == b.kind && a.name.Compare(b.name) == 0 && a.iconName.Compare(b.iconName) == 0;
}

}  // namespace

CSourceSelWnd::CSourceSelWnd(CZVWindow* parent, CZVRect rect, int commandId)
    : CZVWindow(parent, rect, kClassDefault), m_commandId(commandId) {
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetFaceColor());
    }
}

const CSourceOption* CSourceSelWnd::GetSelectedItem() const {
    for (size_t i = 0; i < m_options.size(); ++i)
        if (m_options[i]->GetCheck()) return m_records[i].get();
    return nullptr;
}

bool CSourceSelWnd::IsSameSourceList(const CAudioZone* zone) const {
    // A zone id that moves between positive and not positive changes whether Off is offered, so it
    // counts as a different list.
    if (!zone || !m_built || m_builtWithOff != (zone->GetId() > 0)) return false;
    if (static_cast<int>(m_builtSources.size()) != zone->GetSourceCount()) return false;
    for (int i = 0; i < zone->GetSourceCount(); ++i)
        if (!SameSource(m_builtSources[static_cast<size_t>(i)], *zone->GetSource(i))) return false;
    return true;
}

CZVCheckButton* CSourceSelWnd::AddOption(CZVWindow* parent, CZVRect rect, const CSourceOption& record) {
    auto button = std::make_unique<CZVCheckButton>(parent, rect, kNoCommand, kClassSmallButton);
    // Records and buttons are added in step, so one index serves both. Each sits in its own
    // allocation, so pointers handed out stay valid as the vectors grow.
    m_records.push_back(std::make_unique<CSourceOption>(record));
    button->CZVWindow::SetText(record.name, false);
    return m_options.emplace_back(std::move(button)).get();
}

void CSourceSelWnd::NoteBuiltFrom(const CAudioZone* zone) {
    m_built = true;
    m_builtWithOff = zone->GetId() > 0;
    m_builtSources.clear();
    // The sources are copied, so a later comparison does not depend on the zone object given to
    // Build.
    for (int i = 0; i < zone->GetSourceCount(); ++i) m_builtSources.push_back(*zone->GetSource(i));
}

// The qualified call skips the derived OnCommand, which handles the selector's inner commands and
// would swallow this one.
void CSourceSelWnd::SendChoice() { CZVWindow::OnCommand(m_commandId); }

int CSourceSelWnd::CaptionFontSize() { return PickByScreenHeight(*this, kSmallScreen, 18, 20); }
