#pragma once
#include <memory>
#include <vector>

#include "gfx/zvstring.h"
#include "vistrel/shell/pagecontrol.h"

// One gateway-defined page: its tab caption and its control definitions,
// already in pixels of the content area.
class CCustomPageDef {
public:
    explicit CCustomPageDef(const CZVString& name) : m_name(name) {}
    ~CCustomPageDef();
    CCustomPageDef(const CCustomPageDef&) = delete;
    CCustomPageDef& operator=(const CCustomPageDef&) = delete;

    CZVString GetName() const { return m_name; }
    void Add(std::unique_ptr<CPageControlDesc> definition);
    // Builds every definition into the window, each into the deepest control
    // built so far that contains it.
    void Build(CZVWindow* window);

private:
    CZVString m_name;
    std::vector<std::unique_ptr<CPageControlDesc>> m_owned;
    CPageControlList m_definitions;  // those of m_owned, as the control factory reads a control's siblings
};
