#pragma once
// CAudioZone: a zone of the zone list, with the sources it can play.
#include <vector>

#include "gfx/zvstring.h"

struct CAudioSource {
    CAudioSource(int id, int kind, const CZVString& name, const CZVString& iconName)
        : id(id), kind(kind), name(name), iconName(iconName) {}

    int id;
    int kind;
    CZVString name;      // the button's caption
    CZVString iconName;  // the gateway icon of the button, empty for none
};

class CAudioZone {
public:
    // Zone id 0 is the source preview entry; no settings layout is 0x7FFF.
    static constexpr int kPreviewZone = 0;
    static constexpr int kNoSettingsLayout = 0x7FFF;

    CAudioZone(int id, const CZVString& name, int kind, int settingsLayout, int extraControl)
        : m_id(id), m_name(name), m_kind(kind), m_settingsLayout(settingsLayout), m_extraControl(extraControl) {}
    virtual ~CAudioZone() = default;

    void AddSource(int id, int kind, const CZVString& name, const CZVString& iconName);
    int GetSourceCount() const { return static_cast<int>(m_sources.size()); }
    // Null (reported) outside 0..count - 1.
    const CAudioSource* GetSource(int index) const;

    int GetId() const { return m_id; }
    CZVString GetName() const { return m_name; }
    int GetKind() const { return m_kind; }
    int GetSettingsLayout() const { return m_settingsLayout; }
    bool HasExtraControl() const { return m_extraControl != 0; }

private:
    int m_id;
    CZVString m_name;
    int m_kind;
    int m_settingsLayout;
    int m_extraControl;
    std::vector<CAudioSource> m_sources;
};
