/*
 * Shows genres beside the stations of the selected genre and tunes to a station on request.
 * Selecting a genre row clears and refills the station list by the genre's id, and a station's
 * tune button sends that station's id with the audio zone. Both lists are filled through the same
 * query and entry reader, and the rows' records carry the ids from one step to the next.
 */
#include "vistrel/media/tuner/tunergenre.h"

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "gfx/zvdc.h"
#include "vistrel/media/tuner/tunerlist.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"

namespace {

constexpr double kGenreShare = 0.4;
constexpr int kHeadingHeight = 25;
constexpr int kHeadingFont = 18;
constexpr int kListFont = 18;
constexpr int kGenreRowHeight = 34;
constexpr int kRowButtonWidth = 50;
// A genre or station on the wire: its id and an empty name.
constexpr int kMinEntryBytes = 8;

}  // namespace

CTunerGenrePage::CTunerGenrePage(CZVWindow* parent, CZVRect rect, int styleClass, CZVServer& server, int kindWord,
                                 COLORREF tuneIconColour)
    : CZVWindow(parent, rect, styleClass), m_server(server), m_kindWord(kindWord) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    const int w = GetWidth();
    const int h = GetHeight();
    const int genreWidth = static_cast<int>(w * kGenreShare);
    // Each heading is cut from its column first, and the list then takes what is left of the same
    // rectangle.
    CZVRect genreColumn(0, 0, genreWidth, h);
    CZVRect stationColumn(genreWidth, 0, w - genreWidth, h);
    AddLabel(this, genreColumn.CutTop(kHeadingHeight, 0), "Genre", kHeadingFont)->SetTextFormat(kTextLeftCentred);
    AddLabel(this, stationColumn.CutTop(kHeadingHeight, 0), "Station", kHeadingFont)->SetTextFormat(kTextLeftCentred);
    m_genres = &AddChild<CTunerStationList>(genreColumn, kGenreSelectedId, server, kListFont, kGenreRowHeight);
    m_stations = &AddChild<CTunerStationList>(stationColumn, kStationSelectedId, server, kListFont, kGenreRowHeight);
    m_stations->SetTuneButton(kTuneStationId, kRowButtonWidth, tuneIconColour);
    LoadGenres();
    m_genres->SelectIndex(0, false);
    // Fills the stations of the first genre directly, without a redraw. With no genres there is no
    // selected record, and the station list stays empty.
    HandleCommand(kGenreSelectedId, 0);
}

int CTunerGenrePage::OnCommand(int id) {
    HandleCommand(id, 1);
    return 1;
}

// Only the genres are asked for with the query's cache on; stations are queried with it off.
int CTunerGenrePage::LoadGenres() { return Load(m_genres, ZVM_TUNER_GETGENRESQ, m_kindWord, true); }

int CTunerGenrePage::LoadStations(int genreId) { return Load(m_stations, ZVM_TUNER_GETSTATIONSQ, genreId, false); }

int CTunerGenrePage::Load(CTunerStationList* list, uint16_t request, int32_t value, bool useCache) {
    // Cleared before the query, so a failed one leaves an empty list and not the stations of the
    // genre chosen before.
    list->ClearRows();
    CZVQuery query(m_server, useCache);
    CZVMSG* answer = nullptr;
    if (!query.QueryAnswer1(&answer, request, value) || !answer) return 0;
    return ReadStationEntries(*answer, list);
}

int ReadStationEntries(CZVMSG& answer, CTunerStationList* list) {
    int32_t count = 0;
    if (!answer.ReadInt(count)) return 0;
    // The count comes from the message, so it is bounded by the minimum entry size before the loop
    // trusts it. A cut count still adds the rows that can be read, but the result is 0.
    const CBoundCount bound = BoundCount(count, answer, kMinEntryBytes);
    count = bound.count;
    for (int i = 0; i < count; ++i) {
        CStationRecord record;
        if (!CMsgReader(answer).Int(record.id).String(record.name)) return 0;
        // The text is copied first because the record, name included, is moved away in the same
        // call.
        const std::string text = record.name;
        list->AddStation(text, std::move(record));
    }
    return bound.cut ? 0 : 1;
}

void CTunerGenrePage::HandleCommand(int id, bool redraw) {
    if (id == kGenreSelectedId) {
        // The record belongs to the genre list, which LoadStations does not touch; it clears only
        // the stations.
        const CStationRecord* genre = m_genres->SelectedRecord();
        if (!genre) return;
        LoadStations(genre->id);
        if (redraw) m_stations->Redraw();
    } else if (id == kTuneStationId) {
        const CStationRecord* station = m_stations->SelectedRecord();
        if (!station) return;
        CZVQuery query(m_server);
        query.Command2(ZVM_TUNER_TUNESTATIONQ, GatewayOf(this).GetAudioZone(), station->id);
    }
}
