/*
 * Words the pending jump for a trace, and hands it over while putting an empty target in its
 * place.
 */
#include "vistrel/shell/webjump.h"

#include <utility>

std::string CWebJump::Describe() const {
    return "Jump to Web URL:" + m_target.url + " NoNav " + std::to_string(m_target.noNavigation);
}

CWebJump::Target CWebJump::Take() { return std::exchange(m_target, Target{}); }
