/*
 * Builds the first setup page and links it to m_logic, which reads the gateway, checks input and
 * decides when the step ends. Controls that the logic addresses are registered by id in
 * m_controls. Values travel in bulk through PutValues and GetValues, and m_putting marks the
 * program's own changes so that they are not taken for the user's. Run starts the logic and then
 * enters the event loop, and EndDialog leaves it with the step's result. The e-mail and password
 * dialogs are opened from here as modal windows.
 */
#include "basinsetup/views/step1dlgview.h"

#include <limits>
#include <utility>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "basinsetup/model/basinsetupdlg.h"
#include "basinsetup/model/dialogview.h"
#include "basinsetup/model/setupitems.h"
#include "basinsetup/model/ziplookup.h"
#include "basinsetup/views/controlname.h"
#include "basinsetup/views/emaildlgview.h"
#include "basinsetup/views/setpassdlgview.h"
#include "basinsetup/views/topmostmessage.h"
#include "platform/process.h"
#include "qttext/qttext.h"

namespace {

// The position in texts becomes the combo index, which is what PutValues and GetValues exchange,
// so the order of the choices is part of the data.
QComboBox* ListOf(const std::vector<std::string>& texts) {
    auto* list = new QComboBox;
    for (const std::string& text : texts) list->addItem(qttext::FromCp1252(text));
    return list;
}

// Auto-default is switched off so that a focused button does not take Enter away from "Next >>",
// the dialog's default.
QPushButton* Button(const char* text) {
    auto* button = new QPushButton(text);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// m_model must be set before m_logic, which moves from the same parameter; a copy made after that
// move would be null. An empty zipFile falls back to the shipped zip.csv.
CStep1DlgView::CStep1DlgView(QWidget* parent, CZVServer& server, std::shared_ptr<CBasinSetup> model,
                             const std::string& adapterName, const std::string& zipFile)
    : QDialog(parent),
      m_model(model),
      m_logic(server, *this, std::move(model), adapterName,
              zipFile.empty() ? platform::ShippedFilePath("zip.csv") : zipFile) {
    setWindowTitle("General Settings (Step 1 of 5)");
    Build();
    // Only connected here; the timer runs once the logic calls StartTimer.
    connect(&m_timer, &QTimer::timeout, this, [this] { m_logic.OnTimer(); });
}

// Creates the widgets, registers them in m_controls, lays them out and connects them last. Nothing
// is read from the gateway here; that begins with Open.
void CStep1DlgView::Build() {
    m_date = new QDateEdit;
    m_date->setCalendarPopup(true);
    m_hour = ListOf(HourChoices());
    m_minute = ListOf(MinuteChoices());
    m_daylightSaving = new QCheckBox("Automatically Adjust for DST");
    auto* clock = new QGroupBox("Date and Time");
    auto* clockLayout = new QFormLayout(clock);
    clockLayout->addRow("Date", m_date);
    auto* time = new QHBoxLayout;
    time->addWidget(new QLabel("Hour"));
    time->addWidget(m_hour);
    time->addWidget(new QLabel("Min"));
    time->addWidget(m_minute);
    clockLayout->addRow(time);
    clockLayout->addRow(m_daylightSaving);

    m_fahrenheit = new QRadioButton("Fahrenheit");
    m_celsius = new QRadioButton("Celsius");
    // The group makes the two scales exclusive, so checking one clears the other, and ShowScale
    // and PutValues need to set only one.
    auto* scaleGroup = new QButtonGroup(this);
    scaleGroup->addButton(m_fahrenheit);
    scaleGroup->addButton(m_celsius);
    auto* scale = new QGroupBox("Temperature Scale");
    auto* scaleLayout = new QHBoxLayout(scale);
    scaleLayout->addWidget(m_fahrenheit);
    scaleLayout->addWidget(m_celsius);

    m_priority = new QCheckBox("Manual OP Priority");
    auto* priority = new QGroupBox("Priority");
    (new QVBoxLayout(priority))->addWidget(m_priority);

    m_homePage = new QComboBox;
    m_zip = new QLineEdit;
    // The limit also cuts text set by the program, so a longer ZIP passed to PutValues is
    // shortened in the field.
    m_zip->setMaxLength(kZipLength);
    m_latitude = new QLineEdit;
    m_longitude = new QLineEdit;
    m_timeZone = ListOf(TimeZoneChoices());
    auto* location = new QGroupBox("Location");
    auto* locationLayout = new QFormLayout(location);
    locationLayout->addRow("Home Page", m_homePage);
    locationLayout->addRow("ZIP Code", m_zip);
    locationLayout->addRow("Latitude (North)", m_latitude);
    locationLayout->addRow("Longitude (West)", m_longitude);
    locationLayout->addRow("Time Zone", m_timeZone);

    auto* sensors = new QGroupBox("Calibrate Sensors");
    auto* sensorLayout = new QVBoxLayout(sensors);
    // The air row passes 0 as its label id, which SensorRow takes as no entry, so its caption
    // cannot be hidden or renamed by id.
    sensorLayout->addWidget(
        SensorRow("Air", 0, IDC_STEP1_AIR_VALUE, IDC_STEP1_AIR_UP, IDC_STEP1_AIR_DOWN, CStep1Dlg::kAir));
    sensorLayout->addWidget(SensorRow("Pool", IDC_STEP1_POOL_LABEL, IDC_STEP1_POOL_VALUE, IDC_STEP1_POOL_UP,
                                      IDC_STEP1_POOL_DOWN, CStep1Dlg::kPool));
    sensorLayout->addWidget(SensorRow("Spa", IDC_STEP1_SPA_LABEL, IDC_STEP1_SPA_VALUE, IDC_STEP1_SPA_UP,
                                      IDC_STEP1_SPA_DOWN, CStep1Dlg::kSpa));

    QPushButton* password = Button("Set Remote Password...");
    QPushButton* email = Button("Email Alert Settings...");
    QPushButton* back = Button("<< Back");
    QPushButton* next = Button("Next >>");
    QPushButton* finish = Button("Finish");
    // Makes Enter press this button, even though Button() turned its auto-default off.
    next->setDefault(true);

    // The sensor rows have already registered themselves, and insert adds to them. "<< Back" gets
    // no id, so ShowControl and EnableControl cannot reach it. The priority frame has its own id
    // beside the check box, so that the box can be hidden with its title.
    m_controls.insert({{IDC_STEP1_DATE, m_date},
                       {IDC_STEP1_HOUR, m_hour},
                       {IDC_STEP1_MINUTE, m_minute},
                       {IDC_STEP1_DST, m_daylightSaving},
                       {IDC_STEP1_FAHRENHEIT, m_fahrenheit},
                       {IDC_STEP1_CELSIUS, m_celsius},
                       {IDC_STEP1_PRIORITY, m_priority},
                       {IDC_STEP1_PRIORITY_GROUP, priority},
                       {IDC_STEP1_HOME_PAGE, m_homePage},
                       {IDC_STEP1_ZIP, m_zip},
                       {IDC_STEP1_LATITUDE, m_latitude},
                       {IDC_STEP1_LONGITUDE, m_longitude},
                       {IDC_STEP1_TIME_ZONE, m_timeZone},
                       {IDC_STEP1_SET_PASSWORD, password},
                       {IDC_STEP1_EMAIL, email},
                       {IDC_OK, next},
                       {IDC_STEP_FINISH, finish}});

    auto* left = new QVBoxLayout;
    left->addWidget(clock);
    left->addWidget(scale);
    left->addWidget(priority);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(location);
    right->addWidget(sensors);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* row = new QHBoxLayout;
    row->addWidget(password);
    row->addWidget(email);
    row->addStretch();
    row->addWidget(back);
    row->addWidget(next);
    row->addWidget(finish);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(row);

    // Wraps a CStep1Dlg method so that it runs only for changes the user makes. m_putting is
    // tested when the signal arrives, not when it is connected. Without the test, setText and
    // setDate in PutValues would emit their change signals and report loaded values as edits.
    auto userChange = [this](auto handler) {
        return [this, handler] {
            if (!m_putting) (m_logic.*handler)();
        };
    };
    connect(m_fahrenheit, &QRadioButton::clicked, this, userChange(&CStep1Dlg::OnScaleChanged));
    connect(m_celsius, &QRadioButton::clicked, this, userChange(&CStep1Dlg::OnScaleChanged));
    // dateChanged also fires for setDate, so this one depends on the m_putting test; the combos
    // below use activated, which only the user triggers.
    connect(m_date, &QDateEdit::dateChanged, this, userChange(&CStep1Dlg::OnClockChanged));
    connect(m_hour, &QComboBox::activated, this, userChange(&CStep1Dlg::OnClockChanged));
    connect(m_minute, &QComboBox::activated, this, userChange(&CStep1Dlg::OnClockChanged));
    connect(m_zip, &QLineEdit::textChanged, this, userChange(&CStep1Dlg::OnZipChanged));
    connect(password, &QPushButton::clicked, this, [this] { m_logic.OnSetPassword(); });
    connect(email, &QPushButton::clicked, this, [this] { m_logic.OnEmailSettings(); });
    connect(back, &QPushButton::clicked, this, [this] { m_logic.OnBack(); });
    connect(next, &QPushButton::clicked, this, [this] { m_logic.OnNext(); });
    connect(finish, &QPushButton::clicked, this, [this] { m_logic.OnFinish(); });
    // Comes after every control has been registered, as it works from the finished map.
    NameControls(m_controls);
}

// Builds a caption, a reading and two buttons in one widget and registers them by id. For the spa
// the caption's id is pointed at the whole row instead, so ShowControl on it hides the reading and
// buttons too.
QWidget* CStep1DlgView::SensorRow(const char* name, int labelId, int valueId, int upId, int downId,
                                  CStep1Dlg::Sensor sensor) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    // Without inner margins the rows line up as if they stood in the frame directly.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(name);
    auto* value = new QLabel;
    // Holds the width so that the buttons do not shift as the reading changes length.
    value->setMinimumWidth(60);
    QPushButton* up = Button("Up");
    QPushButton* down = Button("Dn");
    layout->addWidget(label);
    layout->addWidget(value);
    layout->addWidget(up);
    layout->addWidget(down);
    // For the spa this entry is replaced by the row a few lines further down.
    if (labelId) m_controls[labelId] = label;
    m_controls[valueId] = value;
    m_controls[upId] = up;
    m_controls[downId] = down;
    // The spa's row goes as a whole where the controller has no spa.
    if (sensor == CStep1Dlg::kSpa) m_controls[labelId] = row;
    // "Up" sends 1 and "Dn" sends -1 for the sensor captured here; the shown reading changes only
    // when the logic sets new text.
    connect(up, &QPushButton::clicked, this, [this, sensor] { m_logic.OnCalibrate(sensor, 1); });
    connect(down, &QPushButton::clicked, this, [this, sensor] { m_logic.OnCalibrate(sensor, -1); });
    return row;
}

// Gives null for an id that was not registered, which the callers take as nothing to do.
QWidget* CStep1DlgView::Control(int id) const {
    auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

// NOLINTNEXTLINE(bugprone-virtual-near-miss): starts reading the gateway; QDialog::open would show the step
void CStep1DlgView::Open() { m_logic.OnInitDialog(); }

// The step ends only from its event loop: what ends it unread is told from there too.
int CStep1DlgView::Run() {
    // Must come before exec(), which blocks. If the logic called EndDialog in here, exec() would
    // still open the window afterwards, so an early end has to be put off until the loop runs.
    Open();
    return exec();
}

// An unknown id is ignored, so the logic may name controls this page does not register.
void CStep1DlgView::ShowControl(int id, bool shown) {
    if (QWidget* control = Control(id)) control->setVisible(shown);
}

void CStep1DlgView::EnableControl(int id, bool on) {
    if (QWidget* control = Control(id)) control->setEnabled(on);
}

void CStep1DlgView::SetControlText(int id, const std::string& text) {
    // Most text goes straight into a label. The spa's caption id names a row widget, so the cast
    // fails and the row's first QLabel is used: the caption, because SensorRow adds it before the
    // reading. A control with no label in it stays as it is.
    if (auto* label = qobject_cast<QLabel*>(Control(id)))
        label->setText(qttext::FromCp1252(text));
    else if (QWidget* row = Control(id))
        if (auto* first = row->findChild<QLabel*>()) first->setText(qttext::FromCp1252(text));
}

void CStep1DlgView::SetHomePages(const std::vector<CHomePage>& pages) {
    m_putting = true;
    m_homePage->clear();
    // The page id is stored with the item, but PutValues and GetValues exchange the position in
    // this list, so the order of pages matters.
    for (const CHomePage& page : pages) m_homePage->addItem(qttext::FromCp1252(page.name), page.id);
    m_putting = false;
}

// Writes all fields with m_putting set, so the clock and ZIP handlers stay quiet. SetHomePages has
// to be called first, or the home page index has no item to select.
void CStep1DlgView::PutValues(const CStep1Values& values) {
    m_putting = true;
    // QDateEdit ignores an invalid date and keeps the one it shows.
    m_date->setDate(QDate(values.year, values.month, values.day));
    // Hour, minute and time zone are positions in their choice lists, not values parsed from the
    // text.
    m_hour->setCurrentIndex(values.hour);
    m_minute->setCurrentIndex(values.minute);
    m_daylightSaving->setChecked(values.daylightSaving != 0);
    (values.celsius ? m_celsius : m_fahrenheit)->setChecked(true);
    m_priority->setChecked(values.manualPriority != 0);
    m_homePage->setCurrentIndex(values.homePage);
    m_zip->setText(qttext::FromCp1252(values.zip));
    // Four decimals are all that survive the form: 33.123456 shows as 33.1235, and GetValues reads
    // back 33.1235. QString::number writes a decimal point in every locale, as ReadDegrees
    // expects.
    m_latitude->setText(QString::number(values.latitude, 'f', 4));
    m_longitude->setText(QString::number(values.longitude, 'f', 4));
    m_timeZone->setCurrentIndex(values.timeZone);
    m_putting = false;
}

// A text that is no number reads as NaN, which no range takes.
double CStep1DlgView::ReadDegrees(const QLineEdit& edit) {
    bool read = false;
    const double degrees = edit.text().trimmed().toDouble(&read);
    return read ? degrees : std::numeric_limits<double>::quiet_NaN();
}

// Copies the form as it stands without checking it: the degrees may be NaN, and a combo with
// nothing selected gives -1. The receiver has to test both.
void CStep1DlgView::GetValues(CStep1Values& values) {
    const QDate date = m_date->date();
    values.year = date.year();
    values.month = date.month();
    values.day = date.day();
    values.hour = m_hour->currentIndex();
    values.minute = m_minute->currentIndex();
    values.daylightSaving = m_daylightSaving->isChecked() ? 1 : 0;
    values.celsius = m_celsius->isChecked() ? 1 : 0;
    values.manualPriority = m_priority->isChecked() ? 1 : 0;
    values.homePage = m_homePage->currentIndex();
    values.zip = qttext::ToCp1252(m_zip->text());
    values.latitude = ReadDegrees(*m_latitude);
    values.longitude = ReadDegrees(*m_longitude);
    values.timeZone = m_timeZone->currentIndex();
}

// Moves only the radio buttons. Readings already on the page keep their text until the logic sets
// them again.
void CStep1DlgView::ShowScale(bool celsius) {
    m_putting = true;
    (celsius ? m_celsius : m_fahrenheit)->setChecked(true);
    m_putting = false;
}

void CStep1DlgView::ShowMessage(const std::string& text) { ShowTopmostMessage(this, text); }

// Repeats at this interval until stopped; a call while it runs restarts it with the new interval.
void CStep1DlgView::StartTimer(uint32_t intervalMs) { m_timer.start(static_cast<int>(intervalMs)); }

void CStep1DlgView::StopTimer() { m_timer.stop(); }

void CStep1DlgView::ShowWaiting(bool waiting) { ShowWaitingOn(*this, waiting); }

void CStep1DlgView::CallSoon(std::function<void()> call) { m_soon.Post(std::move(call)); }

// Stops the timer before closing so that no tick reaches the logic after the end. The result is
// what Run returns.
void CStep1DlgView::EndDialog(int result) {
    m_timer.stop();
    done(result);
}

// Escape and the close box arrive here, so they stop the timer as well and make Run return
// kStepCancel.
void CStep1DlgView::reject() { EndDialog(kStepCancel); }

// The temporary dialog lives until exec() returns, which blocks this call but still lets m_timer
// tick if it is running. The result is not used.
void CStep1DlgView::RunEmailSettings(const std::string& adapterName) {
    CEmailDlgView(adapterName, EmailLocatorPort()).exec();
}

// The link is fetched through m_model at this moment, which is why the view keeps its own pointer
// to the model beside the one given to m_logic.
void CStep1DlgView::RunSetPassword() { CSetPassDlgView(m_model->Link()).exec(); }
