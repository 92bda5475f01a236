/*
 * Saves the style's flags, clears the gloss bits and finally writes the whole saved value back;
 * without a style it does nothing.
 */
#include "widgets/lists/plaingloss.h"

#include "widgets/style/setserver.h"

CPlainGloss::CPlainGloss() : m_style(CSetServer::Get()), m_flags(m_style ? m_style->GetFlags() : 0) {
    if (m_style) m_style->SetFlags(m_flags & ~kStyleGloss);
}

CPlainGloss::~CPlainGloss() {
    if (m_style) m_style->SetFlags(m_flags);
}
