/*
 * Runs the wizard step for clock, location, home page, temperature scale and sensor calibration.
 * Opening is a chain of four questions, each asked once the previous answer has been taken; the
 * timer drives it, since its Poll brings messages to OnMessage. Only after the last answer does
 * ShowOpened set m_opened, which starts the regular status requests and lets Save write. User
 * input is gathered in m_values, while m_info and the m_open fields hold what the gateway last
 * reported or accepted.
 */
#include "basinsetup/model/step1dlg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "basinsetup/model/basinsetupdlg.h"
#include "basinsetup/model/bitutils.h"
#include "basinsetup/model/dialogview.h"
#include "basinsetup/model/setupitems.h"
#include "basinsetup/model/tablechange.h"
#include "basinsetup/model/ziplookup.h"
#include "core/formatted.h"
#include "core/messages/setupmessages.h"
#include "platform/clock.h"

namespace {

// Entries of the configuration tables that the step shows.
constexpr int kScaleTable = 4;  // entry 2, bit 0: Celsius
constexpr int kScaleEntry = 2;
constexpr int kPriorityTable = 7;  // entry 5: manual operation priority
constexpr int kPriorityEntry = 5;
constexpr int kZipDigits = 5;

// The calibration buttons of the air, pool and spa sensors.
struct SensorButtons {
    int up, down;
};
// EnableCalibration indexes this array by Sensor, so the rows must stay in the order of that
// enumeration.
constexpr SensorButtons kSensorButtons[] = {{IDC_STEP1_AIR_UP, IDC_STEP1_AIR_DOWN},
                                            {IDC_STEP1_POOL_UP, IDC_STEP1_POOL_DOWN},
                                            {IDC_STEP1_SPA_UP, IDC_STEP1_SPA_DOWN}};

// What writes or asks the gateway: offered once the step has read it.
constexpr int kAskingControls[] = {IDC_OK, IDC_STEP_FINISH, IDC_STEP1_FAHRENHEIT, IDC_STEP1_CELSIUS,
                                   IDC_STEP1_SET_PASSWORD};

// ReadHomePages offers these when the adapter's type is not one that lists its own pages.
const CHomePage kFixedHomePages[] = {{0, "Weather Only"}, {1, "Pool Summary"}, {2, "Weather + Pool Summary"}};

// Configuration table n of the model (0 the firmware, 1 to 9 the writable ones).
uint8_t TableByte(const CBasinSetup& model, int table, int index) {
    return GetByteAt(model.GetTable(table + 1), model.GetTableCount(table + 1), index);
}

// Decides how the home page answer is read: for these types a count and the pages follow the
// current page's id.
bool ListsHomePages(int32_t adapterType) { return adapterType == 1 || adapterType == 6 || adapterType == 7; }

// Converts an offset to its position in TimeZoneChoices. An offset outside the list gives -1,
// which Save takes as a sign to leave the zone alone.
int TimeZoneEntry(int offset) {
    return offset >= kFirstGmtOffset && offset <= kLastGmtOffset ? offset - kFirstGmtOffset : -1;
}

}  // namespace

// An empty text passes, so a location without a code can be saved. The cast is needed because
// isalnum is undefined for negative char values.
bool IsPostalCode(const std::string& text) {
    return text.size() <= static_cast<size_t>(kZipLength) && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ' ' || c == '-';
           });
}

double LocationFromWire(int32_t tenThousandths) { return tenThousandths / 10000.0; }

// To the nearest step: a value read and written back unchanged stays as it was.
int32_t LocationToWire(double degrees) {
    // 47.3977 times 10000 may come out a hair below 473977, and a plain cast would then cut it to
    // 473976.
    const double scaled = std::round(degrees * 10000.0);
    // Written as a negation so that NaN, for which both comparisons are false, is caught too;
    // converting such a value to an integer would be undefined.
    if (!(scaled > INT32_MIN && scaled < INT32_MAX))
        return 0;  // not a place on earth: no number the gateway could hold
    return static_cast<int32_t>(scaled);
}

// Reads into a local copy, so a message that ends early leaves info untouched. The two dropped
// strings must still be read, or the fields after them would be taken from the wrong position.
int ReadSystemInfo(CZVMSG& answer, CSystemInfo& info) {
    CSystemInfo read;
    std::string dropped;
    const bool whole = answer.ReadInt(read.first) && answer.ReadInt(read.second) &&
                       answer.ReadString(read.adapterName) && answer.ReadString(read.zip) &&
                       answer.ReadInt(read.latitude) && answer.ReadInt(read.longitude) &&
                       answer.ReadInt(read.gmtOffset) && answer.ReadString(dropped) && answer.ReadInt(read.c) &&
                       answer.ReadInt(read.d) && answer.ReadString(read.e) && answer.ReadString(dropped) &&
                       answer.ReadInt(read.f) && answer.ReadString(read.g);
    if (!whole) return 0;
    info = read;
    return 1;
}

// The request is not the answer mirrored: the first number and the two dropped strings are left
// out. The order of the writes is the message layout.
void WriteSystemInfo(CZVMSG& request, const CSystemInfo& info) {
    request.WriteInt(info.second);
    request.WriteString(info.adapterName);
    request.WriteString(info.zip);
    request.WriteInt(info.latitude);
    request.WriteInt(info.longitude);
    request.WriteInt(info.gmtOffset);
    request.WriteInt(info.c);
    request.WriteInt(info.d);
    request.WriteString(info.e);
    request.WriteInt(info.f);
    request.WriteString(info.g);
}

std::vector<std::string> HourChoices() {
    std::vector<std::string> hours;
    hours.reserve(24);
    // Hour 0 becomes "12 AM", 12 becomes "12 PM" and 13 becomes "1 PM"; the position in the list
    // is the hour itself.
    for (int hour = 0; hour < 24; ++hour)
        hours.push_back(std::to_string(hour % 12 == 0 ? 12 : hour % 12) + (hour < 12 ? " AM" : " PM"));
    return hours;
}

std::vector<std::string> MinuteChoices() {
    std::vector<std::string> minutes;
    minutes.reserve(60);
    for (int minute = 0; minute < 60; ++minute) minutes.push_back(Formatted("%02d", minute));
    return minutes;
}

std::vector<std::string> TimeZoneChoices() {
    std::vector<std::string> zones;
    // Entry i stands for the offset kFirstGmtOffset + i, which TimeZoneEntry and Save rely on. An
    // offset of -5 reads "GMT -5" and 0 reads "GMT +0".
    for (int offset = kFirstGmtOffset; offset <= kLastGmtOffset; ++offset)
        zones.push_back(offset < 0 ? "GMT " + std::to_string(offset) : "GMT +" + std::to_string(offset));
    return zones;
}

// Removes the prefix and the spaces after it. A name that is only the prefix becomes empty, and
// one without it is returned whole.
std::string HomePageName(const std::string& name) {
    constexpr std::string_view kPrefix = "Brenvik:";
    if (name.compare(0, kPrefix.size(), kPrefix) != 0) return name;
    const size_t start = name.find_first_not_of(' ', kPrefix.size());
    return start == std::string::npos ? std::string() : name.substr(start);
}

CStep1Dlg::CStep1Dlg(CZVServer& server, CStep1View& view, std::shared_ptr<CBasinSetup> model, std::string adapterName,
                     std::string zipFile)
    : m_server(server),
      m_view(view),
      m_model(std::move(model)),
      m_adapterName(std::move(adapterName)),
      m_zipFile(std::move(zipFile)),
      m_sink(server, *this),
      m_statusTick(platform::GetTickCount()) {
    // The priority comes from the model's tables and not from the opening answers, so it can be
    // set before anything is asked.
    m_values.manualPriority = TableByte(*m_model, kPriorityTable, kPriorityEntry);
    m_server.RegisterSink(&m_sink);
}

CStep1Dlg::~CStep1Dlg() {
    // The sink may no longer have a server, in which case there is nothing to unregister from.
    if (CZVServer* server = m_sink.GetServer()) server->UnregisterSink(&m_sink);
}

void CStep1Dlg::OnInitDialog() {
    const uint8_t type = m_model->GetControllerType();
    if (type == 13 || type == 14) {
        m_view.ShowControl(IDC_STEP1_PRIORITY, false);
        m_view.ShowControl(IDC_STEP1_PRIORITY_GROUP, false);
    }
    // The step shows at once and takes input while it reads; nothing it would write back is
    // offered before it has read it all.
    OfferQuestions(false);
    m_view.ShowWaiting(true);
    // The answers arrive through the timer's Poll, so without the timer the first question would
    // stay open.
    m_view.StartTimer(kTimerInterval);
    Ask(Opening::kClock);
}

void CStep1Dlg::Ask(Opening opening) {
    // Indexed by Opening, so the order must match that enumeration. The version must come before
    // the home page, because it decides how that answer is read.
    static constexpr uint16_t kQuestions[] = {ZVM_SYSCONFIG_GETCLOCKQ, ZVM_SYSCONFIG_GETSYSTEMINFOQ,
                                              ZVM_SYSCONFIG_GETVERSIONQ, ZVM_LAYOUT_GETHOMEPAGEQ};
    m_opening = opening;
    if (!m_question.Ask(m_model->GetVariant(), kQuestions[static_cast<int>(opening)])) EndUnopened(false);
}

void CStep1Dlg::OnOpeningAnswer(CZVMSG& answer) {
    answer.ResetPosition();
    if (!TakeOpeningAnswer(answer, m_question.IsAnswer(answer))) {
        EndUnopened(false);
        return;
    }
    // The home page is the last stage; before it, adding 1 to the stage gives the next question.
    if (m_opening == Opening::kHomePage)
        ShowOpened();
    else
        Ask(static_cast<Opening>(static_cast<int>(m_opening) + 1));
}

// A step that cannot read what it would write back ends the wizard before anything is
// written; the adapter's version alone may go unread: its home pages are then the fixed ones.
bool CStep1Dlg::TakeOpeningAnswer(CZVMSG& answer, bool answered) {
    switch (m_opening) {
    case Opening::kClock: return answered && ReadClock(answer);
    case Opening::kSystemInfo:
        if (!answered || !ReadSystemInfo(answer, m_info)) return false;
        m_values.zip = m_info.zip;
        m_values.latitude = LocationFromWire(m_info.latitude);
        m_values.longitude = LocationFromWire(m_info.longitude);
        m_values.timeZone = TimeZoneEntry(m_info.gmtOffset);
        return true;
    case Opening::kVersion: {
        std::string text;
        // Stays -1 when there is no usable answer; ListsHomePages rejects that value, and the
        // fixed pages are used.
        int32_t type = -1;
        if (answered && answer.ReadString(text)) answer.ReadInt(type);
        m_homePagesListed = ListsHomePages(type);
        return true;
    }
    case Opening::kHomePage: return answered && ReadHomePages(answer);
    }
    return false;
}

void CStep1Dlg::WatchOpening() {
    // With no question waiting there is nothing to time out; this also holds after the opening has
    // failed.
    if (!m_question.IsWaiting()) return;
    if (!m_server.IsConnected()) {
        m_question.Forget();
        EndUnopened(false);
    } else if (m_question.GivesUp()) {
        EndUnopened(true);
    }
}

void CStep1Dlg::ShowOpened() {
    // The scale is taken from the model's table byte, as none of the four answers supplies it.
    m_values.celsius = GetBit(ScaleByte(), 0);
    m_view.PutValues(m_values);
    ShowSensorRows();
    EnableCalibration();
    m_opened = true;
    m_view.ShowWaiting(false);
    OfferQuestions(true);
}

// `unanswered`: the gateway left the last question unanswered. The message box opens from the
// window's event loop, not from the poll that brought the answer.
void CStep1Dlg::EndUnopened(bool unanswered) {
    // Stopping the timer first ends the polling, so no status request or further check runs while
    // the message is pending.
    m_view.StopTimer();
    m_view.ShowWaiting(false);
    const char* told = kWizardUnreadable;
    if (!m_server.IsConnected())
        told = kWizardLinkLost;
    else if (unanswered)
        told = kWizardNotAnswered.c_str();
    // The text is copied into the lambda, which runs after this method has returned. It also uses
    // the step itself, which must still exist then.
    m_view.CallSoon([this, told = std::string(told)] {
        m_view.ShowMessage(told);
        m_view.EndDialog(kStepCancel);
    });
}

void CStep1Dlg::OfferQuestions(bool on) {
    for (int id : kAskingControls) m_view.EnableControl(id, on);
}

bool CStep1Dlg::ReadClock(CZVMSG& clock) {
    CZVTime time;
    if (!clock.ReadTime(time)) return false;
    m_values.daylightSaving = 0;
    // A clock answer without the daylight saving number is still accepted: the value counts as 0
    // and the control is disabled.
    if (!clock.ReadInt(m_values.daylightSaving)) m_view.EnableControl(IDC_STEP1_DST, false);
    // Save compares the date and the daylight saving value with these copies. Hour and minute have
    // no such copy, so that comparison does not notice a change to them.
    m_openYear = m_values.year = time.GetYear();
    m_openMonth = m_values.month = time.GetMonth();
    m_openDay = m_values.day = time.GetDay();
    m_openDaylightSaving = m_values.daylightSaving;
    m_values.hour = time.GetHour();
    m_values.minute = time.GetMinute();
    return true;
}

bool CStep1Dlg::ReadHomePages(CZVMSG& answer) {
    int32_t current = 0;
    if (!answer.ReadInt(current)) return false;
    m_homePages.clear();
    if (m_homePagesListed) {
        // With an adapter that lists its own pages, the step does not offer to set the password.
        m_view.ShowControl(IDC_STEP1_SET_PASSWORD, false);
        int32_t count = 0;
        answer.ReadInt(count);
        // As many pages as the answer holds, however many it announces.
        for (int32_t i = 0; i < count; ++i) {
            CHomePage page;
            if (!answer.ReadInt(page.id) || !answer.ReadString(page.name)) break;
            page.name = HomePageName(page.name);
            m_homePages.push_back(page);
        }
    } else {
        m_homePages.assign(std::begin(kFixedHomePages), std::end(kFixedHomePages));
    }
    m_view.SetHomePages(m_homePages);
    // Holds a position in m_homePages, not a page id. It stays -1 when the current page is not in
    // the list, and Save then sends no home page.
    m_values.homePage = -1;
    for (size_t i = 0; i < m_homePages.size() && m_values.homePage < 0; ++i)
        if (m_homePages[i].id == current) m_values.homePage = static_cast<int>(i);
    return true;
}

void CStep1Dlg::ShowSensorRows() {
    // Only the low four bits count. A result of 5 or more keeps all rows, 3 or 4 hides the spa
    // row, and 2 or less also renames the pool row.
    const int bodies = m_model->GetControllerType() & 0x0F;
    if (bodies >= 5) return;
    for (int id : {IDC_STEP1_SPA_LABEL, IDC_STEP1_SPA_UP, IDC_STEP1_SPA_DOWN, IDC_STEP1_SPA_VALUE})
        m_view.ShowControl(id, false);
    if (bodies <= 2) m_view.SetControlText(IDC_STEP1_POOL_LABEL, "Water");
}

void CStep1Dlg::OnTimer() {
    if (!m_opened) {
        WatchOpening();
        m_server.Poll(nullptr, CZVServer::kEverySink);
        return;
    }
    // ShowLinkLost clears m_statusRead, so this runs once for each loss and not at every tick.
    if (!m_server.IsConnected() && m_statusRead) ShowLinkLost();
    if (platform::TicksSince(m_statusTick) > kStatusInterval) {
        CZVMSG request(m_sink.GetId(), ZVM_POOL_GETSTATUSQ, 0, 1, m_model->GetVariant());
        request.WriteInt(0);
        m_server.Send(&request);
        m_statusTick = platform::GetTickCount();
    }
    m_server.Poll(nullptr, CZVServer::kEverySink);
}

int CStep1Dlg::Reading(Sensor sensor) const {
    if (sensor == kAir) return m_model->GetAirTemp();
    // The pool is body 0 and the spa body 1; a body the model does not have reads as 0.
    const CPoolBody* body = m_model->GetBody(sensor == kPool ? 0 : 1);
    return body ? body->temperature : 0;
}

void CStep1Dlg::OnMessage(CZVMSG& message) {
    // Answers to the opening questions are taken here first, so they do not reach the status
    // handling below.
    if (m_question.Takes(message)) {
        OnOpeningAnswer(message);
        return;
    }
    if (message.GetId() != ZVM_POOL_GETSTATUSA) return;
    message.ResetPosition();
    if (m_model->ReadStatus(message)) m_statusRead = true;
    static constexpr int kLabels[] = {IDC_STEP1_AIR_VALUE, IDC_STEP1_POOL_VALUE, IDC_STEP1_SPA_VALUE};
    // A sensor being calibrated keeps its "Wait..." until the reading equals its target. With a
    // target of 81, a status that still says 80 changes nothing on that label, while the other
    // sensors are refreshed.
    for (Sensor sensor : {kAir, kPool, kSpa})
        if (m_targets[sensor] == kNoTarget || Reading(sensor) == m_targets[sensor])
            ShowSensorValue(kLabels[sensor], Reading(sensor));
    for (Sensor sensor : {kAir, kPool, kSpa})
        if (m_targets[sensor] != kNoTarget && Reading(sensor) == m_targets[sensor]) m_targets[sensor] = kNoTarget;
    if (!Waiting()) EnableCalibration();
}

bool CStep1Dlg::Waiting() const {
    return std::any_of(std::begin(m_targets), std::end(m_targets), [](int target) { return target != kNoTarget; });
}

// One pending calibration blocks all three sensors, so at most one target is open at a time.
bool CStep1Dlg::CanCalibrate(Sensor sensor) const { return m_statusRead && !Waiting() && Reading(sensor) != kNotRead; }

void CStep1Dlg::ShowSensorValue(int label, int value) {
    m_view.SetControlText(label, m_model->GetTempText(value));
    m_view.EnableControl(label, true);
}

void CStep1Dlg::WaitForCalibration() {
    for (int label : {IDC_STEP1_AIR_VALUE, IDC_STEP1_POOL_VALUE, IDC_STEP1_SPA_VALUE})
        m_view.SetControlText(label, "Wait...");
    for (const SensorButtons& buttons : kSensorButtons) {
        m_view.EnableControl(buttons.up, false);
        m_view.EnableControl(buttons.down, false);
    }
}

// Readings of a link that is gone are no readings: the sensors' values and
// buttons stay disabled until a status comes again.
void CStep1Dlg::ShowLinkLost() {
    // Must be cleared before EnableCalibration, which disables the buttons because CanCalibrate
    // then fails.
    m_statusRead = false;
    for (int label : {IDC_STEP1_AIR_VALUE, IDC_STEP1_POOL_VALUE, IDC_STEP1_SPA_VALUE})
        m_view.EnableControl(label, false);
    EnableCalibration();
}

// A sensor is calibrated from a reading the gateway sent: before the first
// status, or with a sensor not read, the wanted value would be made up.
void CStep1Dlg::EnableCalibration() {
    for (Sensor sensor : {kAir, kPool, kSpa}) {
        m_view.EnableControl(kSensorButtons[sensor].up, CanCalibrate(sensor));
        m_view.EnableControl(kSensorButtons[sensor].down, CanCalibrate(sensor));
    }
}

void CStep1Dlg::OnCalibrate(Sensor sensor, int step) {
    if (!CanCalibrate(sensor)) return;
    m_model->AdjustSensor(sensor, step);
    WaitForCalibration();
    // Read after AdjustSensor, so the target is the value the model holds once adjusted; OnMessage
    // waits for a status that reports the same.
    m_targets[sensor] = Reading(sensor);
}

uint8_t CStep1Dlg::ScaleByte() const { return TableByte(*m_model, kScaleTable, kScaleEntry); }

// The scale, and with it the manual priority, as one table write. A refused
// write leaves the model and the scale's buttons as the gateway has them.
bool CStep1Dlg::WriteTables(bool withPriority) {
    CTableChange change(*m_model);
    // Starts from the stored byte so that only bit 0 changes: 0x06 with Celsius chosen becomes
    // 0x07.
    uint8_t scale = ScaleByte();
    SetBit(scale, 0, m_values.celsius);
    change.Set(kScaleTable, kScaleEntry, scale);
    if (withPriority) change.Set(kPriorityTable, kPriorityEntry, static_cast<uint8_t>(m_values.manualPriority));
    // A change with nothing in it counts as success and is not sent.
    if (change.IsEmpty() || change.Write()) return true;
    m_values.celsius = GetBit(ScaleByte(), 0);
    m_values.manualPriority = TableByte(*m_model, kPriorityTable, kPriorityEntry);
    m_view.ShowScale(m_values.celsius != 0);
    return false;
}

void CStep1Dlg::OnScaleChanged() {
    m_view.GetValues(m_values);
    if (!WriteTables(false)) m_view.ShowMessage(kChangeRefused);
}

void CStep1Dlg::OnZipChanged() {
    m_view.GetValues(m_values);
    // Shorter or longer codes are left alone without a message, so nothing is looked up while the
    // user is still typing.
    if (m_values.zip.size() != kZipDigits) return;
    int zone = 0;
    // The code is looked up as a number, so "02139" is searched as 2139. A code that is not found
    // leaves the displayed values as they are.
    if (!LookupZip(std::atoi(m_values.zip.c_str()), m_values.latitude, m_values.longitude, zone)) return;
    m_values.timeZone = TimeZoneEntry(zone);
    m_view.PutValues(m_values);
}

int CStep1Dlg::LookupZip(int zip, double& latitude, double& longitude, int& zone) const {
    return LookupZipInFile(m_zipFile, zip, latitude, longitude, zone);
}

void CStep1Dlg::OnEmailSettings() {
    // No status is requested and no message polled by this step until the email settings return.
    m_view.StopTimer();
    m_view.RunEmailSettings(m_adapterName);
    m_view.StartTimer(kTimerInterval);
}

void CStep1Dlg::OnNext() {
    if (Save()) m_view.EndDialog(kStepNext);
}

void CStep1Dlg::OnFinish() {
    // Finish saves just as Next does; kStepCancel only ends the wizard and takes nothing back.
    if (Save()) m_view.EndDialog(kStepCancel);
}

// Inside its range, NaN excluded; the postal code one that can exist.
bool CStep1Dlg::ValuesInRange() {
    if (!(std::fabs(m_values.latitude) <= kLatitudeLimit)) {
        m_view.ShowMessage(kLatitudeOutOfRange);
        return false;
    }
    if (!(std::fabs(m_values.longitude) <= kLongitudeLimit)) {
        m_view.ShowMessage(kLongitudeOutOfRange);
        return false;
    }
    if (!IsPostalCode(m_values.zip)) {
        m_view.ShowMessage(kZipNotValid);
        return false;
    }
    return true;
}

// Returns false in every case, so callers can report and fail in one return statement.
bool CStep1Dlg::Refused() {
    m_view.ShowMessage(kChangeRefused);
    return false;
}

// Writes the clock, system information, home page and tables in that order and stops at the first
// refusal. What was accepted before it stays written, and the step stays open for another try.
bool CStep1Dlg::Save() {
    if (!m_opened) return true;  // the step ended as it opened: nothing of it is written
    m_view.GetValues(m_values);
    if (!ValuesInRange()) return false;
    // The flag is only set here and cleared after an accepted write, so a refused clock is sent
    // again at the next attempt even if the user has put the old date back.
    if (m_values.year != m_openYear || m_values.month != m_openMonth || m_values.day != m_openDay ||
        m_values.daylightSaving != m_openDaylightSaving)
        m_clockChanged = true;
    CGatewayLink& link = m_model->Link();
    const ZVVariant variant = m_model->GetVariant();
    if (m_clockChanged) {
        CZVTime time;
        time.Set(m_values.year, m_values.month, 0, m_values.day, m_values.hour, m_values.minute, 0,
                 time.GetMilliseconds());
        time.Normalize();  // the day of the week that goes with the date
        CZVMSG request(0, ZVM_SYSCONFIG_SETCLOCKQ, 0, 1, variant);
        request.WriteTime(time);
        request.WriteInt(m_values.daylightSaving);
        if (!link.Ask(request, kDefaultQueryTimeout)) return Refused();
        // Clearing the flag and renewing the copies keeps a later attempt, after a refusal further
        // down, from setting the clock again to a time that has since passed.
        m_clockChanged = false;
        m_openYear = m_values.year;
        m_openMonth = m_values.month;
        m_openDay = m_values.day;
        m_openDaylightSaving = m_values.daylightSaving;
    }
    // Starts from what was read, so the fields that this step does not show go back unchanged.
    CSystemInfo info = m_info;
    info.zip = m_values.zip;
    info.latitude = LocationToWire(m_values.latitude);
    info.longitude = LocationToWire(m_values.longitude);
    // A zone the list cannot show stays as the gateway had it.
    if (m_values.timeZone >= 0) info.gmtOffset = m_values.timeZone + kFirstGmtOffset;
    CZVMSG systemInfo(0, ZVM_SYSCONFIG_SETSYSTEMINFOQ, 0, 1, variant);
    WriteSystemInfo(systemInfo, info);
    if (!link.Ask(systemInfo, kDefaultQueryTimeout)) return Refused();
    // Updated only after the gateway has answered, so a refused write leaves the last known state
    // in m_info.
    m_info = info;
    // Without a chosen page the gateway keeps the one it has.
    if (m_values.homePage >= 0 && static_cast<size_t>(m_values.homePage) < m_homePages.size()) {
        CZVMSG homePage(0, ZVM_LAYOUT_SETHOMEPAGEQ, 0, 1, variant);
        homePage.WriteInt(m_homePages[static_cast<size_t>(m_values.homePage)].id);
        if (!link.Ask(homePage, kDefaultQueryTimeout)) return Refused();
    }
    // Refused runs only when WriteTables fails, and by then the scale and priority have been reset
    // to the model's values.
    return WriteTables(true) || Refused();
}
