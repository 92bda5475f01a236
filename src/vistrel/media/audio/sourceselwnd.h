#pragma once
// CSourceSelWnd: the source selector of an audio zone, "Off" and one option
// per source of the zone. CSourceRadioWnd and CSourceListWnd lay them out. A
// choice sends the selector's command to its parent, which reads
// GetSelectedItem.
#include <memory>
#include <vector>

#include "vistrel/media/audio/audiozone.h"
#include "widgets/buttons/zvchkbutton.h"

// What an option stands for; "Off" is source -1.
struct CSourceOption {
    static constexpr int kOff = -1;

    int sourceId = kOff;
    int value = kOff;  // the source kind
    CZVString name;
    CZVString iconName;
};

class CSourceSelWnd : public CZVWindow {
public:
    static constexpr int kCommand = 6000;
    // The options' group command and the open list's dismissal.
    static constexpr int kOptionChosen = 1200;
    static constexpr int kListDismissed = 1201;

    CSourceSelWnd(CZVWindow* parent, CZVRect rect, int commandId);

    // Shows the zone's sources; a null zone builds nothing.
    virtual void Build(const CAudioZone* zone) = 0;
    // Marks the source's option (none for an id no option has).
    virtual void SetSelection(int sourceId, int detail, bool redraw) = 0;
    // The record of the first option that is on; null when none is.
    virtual const CSourceOption* GetSelectedItem() const;

    // The window was built for exactly these sources (ids, kinds, names and
    // icon names in order) and the same "Off" choice.
    bool IsSameSourceList(const CAudioZone* zone) const;

    int GetOptionCount() const { return static_cast<int>(m_options.size()); }
    CZVCheckButton* GetOption(int index) const { return m_options[static_cast<size_t>(index)].get(); }
    const CSourceOption& GetOptionRecord(int index) const { return *m_records[static_cast<size_t>(index)]; }

protected:
    // An option button under `parent` (not added as its child) carrying the record.
    CZVCheckButton* AddOption(CZVWindow* parent, CZVRect rect, const CSourceOption& record);
    // Remembers what Build was given, for IsSameSourceList.
    void NoteBuiltFrom(const CAudioZone* zone);
    // The selector's command to the parent.
    void SendChoice();
    // The font size of the options' captions.
    int CaptionFontSize();

private:
    std::vector<std::unique_ptr<CSourceOption>> m_records;
    // Drawn by the selector, outside its children; they carry pointers to the records, so go first.
    std::vector<std::unique_ptr<CZVCheckButton>> m_options;
    std::vector<CAudioSource> m_builtSources;
    bool m_built = false;
    bool m_builtWithOff = false;
    int m_commandId;
};
