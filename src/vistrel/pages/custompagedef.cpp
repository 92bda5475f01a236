/*
 * Keeps a page's control definitions and creates the controls from them, in the order they were
 * added.
 */
#include "vistrel/pages/custompagedef.h"

#include <utility>

CCustomPageDef::~CCustomPageDef() = default;

void CCustomPageDef::Add(std::unique_ptr<CPageControlDesc> definition) {
    // The plain pointer is taken before the move, which leaves definition null.
    m_definitions.AddTail(definition.get());
    m_owned.push_back(std::move(definition));
}

void CCustomPageDef::Build(CZVWindow* window) {
    CWindowList built;
    for (CPageControlDesc* definition : m_definitions) {
        CZVRect rect(definition->GetX(), definition->GetY(), definition->GetWidth(), definition->GetHeight());
        // Only controls already built are searched, so a container must be defined before what
        // lies in it.
        CZVWindow* container = CZVWindow::FindContainer(window, &rect, &built);
        std::unique_ptr<CZVWindow> control = CreatePageControl(window, container, rect, *definition, &m_definitions, 0);
        if (!control) continue;
        built.AddTail(&container->AddChild(std::move(control)));
    }
}
