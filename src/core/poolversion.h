#pragma once
// Which program reads the pool controller and which gateway answers it: a
// field that a gateway version brought is read by the configuration and
// monitor programs only from that version on; the tablet reads every field.
#include <cstdint>

#include "core/zvvariant.h"

class CPoolVersion {
public:
    CPoolVersion(ZVVariant variant, uint16_t major, uint16_t minor)
        : m_variant(variant), m_major(major), m_minor(minor) {}

    ZVVariant GetVariant() const { return m_variant; }
    bool IsTablet() const { return m_variant == ZVVariant::Tablet; }
    bool IsMonitor() const { return m_variant == ZVVariant::Monitor; }
    // The gateway's major version is above major, or equal with a build of
    // at least minor.
    bool IsAtLeast(int major, int minor) const { return m_major > major || (m_major == major && m_minor >= minor); }
    // Whether a field that version major.minor brought is read.
    int Gate(int major, int minor) const { return IsTablet() || IsAtLeast(major, minor); }

private:
    ZVVariant m_variant;
    uint16_t m_major;
    uint16_t m_minor;
};
