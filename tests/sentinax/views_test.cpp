// The real Qt windows, off screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>

#include "core/formatted.h"
#include "platform/settings.h"
#include "qttext/qttext.h"
#include "sentinax/model/configfile.h"
#include "sentinax/model/connectgates.h"
#include "sentinax/model/emailserver.h"
#include "sentinax/model/launcher.h"
#include "sentinax/model/replacefile.h"
#include "sentinax/model/serveraddress.h"
#include "sentinax/model/statuscode.h"
#include "sentinax/model/system.h"
#include "sentinax/program.h"
#include "sentinax/record_edit.h"
#include "sentinax/sentinaxdlg_peer.h"
#include "sentinax/sentinaxwindow_peer.h"
#include "sentinax/sortlistwidget_peer.h"
#include "sentinax/views/aboutdlgwindow.h"
#include "sentinax/views/emaillogdlgwindow.h"
#include "sentinax/views/emailsetdlgwindow.h"
#include "sentinax/views/errorsdlgwindow.h"
#include "sentinax/views/historydlgwindow.h"
#include "sentinax/views/sentinaxwindow.h"
#include "sentinax/views/sortlistwidget.h"
#include "sentinax/views/systemdlgwindow.h"
#include "support/file_faults.h"
#include "support/golden.h"
#include "support/modal_keys.h"
#include "support/painted_window.h"
#include "support/run_later.h"
#include "support/temp_dir.h"
#include "support/test_font.h"
#include "support/virtual_clock.h"
#include "support/wait.h"
#include "support/window_input.h"

// Fontconfig keeps caches for the life of the process, which Qt's fonts fill.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

// The list a window shows and the e-mail log window the main window has
// open, found among their widgets as the user finds them on the screen.
CSortListWidget* ListOf(QWidget& window) { return window.findChild<CSortListWidget*>(); }
CEmailLogDlgWindow* EmailLogOf(QWidget& window) { return window.findChild<CEmailLogDlgWindow*>(); }

// Selects exactly these rows of a list, as a user would.
void SelectRows(QTableView& list, const std::vector<int>& rows) {
    QAbstractItemModel& model = *list.model();
    QItemSelection selection;
    for (int row : rows) selection.select(model.index(row, 0), model.index(row, model.columnCount() - 1));
    list.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty())
        list.selectionModel()->setCurrentIndex(model.index(rows.front(), 0), QItemSelectionModel::NoUpdate);
}

// Customer Information's fields, found by the caption the user reads beside
// each, and its test mail's button.
constexpr char kNameCaption[] = "Customer Name";
constexpr char kAdapterCaption[] = "Protocol Adapter Address";
constexpr char kNotesCaption[] = "Notes";
constexpr char kCityCaption[] = "City";
constexpr char kPhoneCaption[] = "Phone";
constexpr char kTestMailButton[] = "Send Test Email";

template <class Field = QLineEdit>
Field* FieldCaptioned(const QWidget& dialog, const char* caption) {
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == caption) return qobject_cast<Field*>(label->buddy());
    ADD_FAILURE() << "no field captioned " << caption;
    return nullptr;
}

// The main window's systems in configuration order.
std::vector<SystemPtr> SystemsOf(CSentinaxDlgWindow& window) {
    return CSentinaxDlgTestPeer::Roster(CSentinaxDlgWindowTestPeer::Dialog(window)).GetSystems();
}

// The windows are drawn alike on every machine: the test font at a fixed
// size, the Fusion style with its own palette, one pixel per point.
void UseTestLook() {
    QApplication::setStyle("Fusion");
    QApplication::setPalette(QApplication::style()->standardPalette());
    const int id = QFontDatabase::addApplicationFont(testsupport::kTestFontFile);
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(12);
    QApplication::setFont(font);
}

QApplication& Application() {
    static int argc = 1;
    static char name[] = "sentinax_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        auto* created = new QApplication(argc, argv);
        UseTestLook();
        return created;
    }();
    return *application;
}

// A window's picture as the golden pictures hold them: what it painted once the event loop ran.
testsupport::Image565 Picture(QWidget& widget) {
    testsupport::ShowAndLetPaint(widget);
    return testsupport::ToImage565(testsupport::PaintedImage(widget));
}

// A window that opens a modal dialog would wait for a person: a modal dialog
// still open past the deadline fails the test and is closed, so a regression
// ends the test instead of hanging the test program. A test that is merely
// slow (a loaded machine, a sanitizer) is no failure.
class ModalWatchdog {
public:
    static constexpr int kDeadlineMs = static_cast<int>(testsupport::kWaitLimitMs);
    static constexpr int kCheckMs = 500;

    ModalWatchdog() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Check(); });
        m_timer.start(kCheckMs);
    }

private:
    void Check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != m_modal) {
            m_modal = modal;
            m_since.start();
            return;
        }
        if (!modal || m_since.elapsed() < kDeadlineMs) return;
        ADD_FAILURE() << "A modal dialog was still open after " << kDeadlineMs << " ms";
        while (QWidget* open = QApplication::activeModalWidget()) open->hide();
    }

    QTimer m_timer;
    QPointer<QWidget> m_modal;
    QElapsedTimer m_since;
};

class Views : public ::testing::Test {
protected:
    Views() { Application(); }
    ModalWatchdog watchdog;
    testsupport::TempDir dir;
    testsupport::ScopedEnv data{"ZAVORO_DATA_DIR", dir.Path().c_str()};
    CEmailServer email;
    CConnectGates gates;
};

// Three systems as a few refreshes left them.
void AddSampleSystems(CSentinaxDlg& dialog) {
    struct Sample {
        const char* name;
        const char* adapter;
        int status;
    } samples[] = {{"Hollis Residence", "Brenvik: 00-11-22", kStatusConnected},
                   {"Orchard Spa", "Brenvik: 00-11-23", kStatusCannotConnect},
                   {"Marsh Lane Pool", "Brenvik: 00-11-24", kStatusWorking}};
    for (const Sample& sample : samples) {
        auto system = std::make_shared<CSystem>();
        EditRecord(*system, [&](CSystemRecord& record) {
            record.name = sample.name;
            record.adapterName = sample.adapter;
            record.adapterVersion = "5.2 Build 738";
            record.modelName = "Corvanta 8";
            record.firmwareVersion = "2.140";
            record.status = sample.status;
            record.failureCount = 3;
            record.neverConnected = sample.status != kStatusConnected;
        });
        if (sample.status == kStatusConnected) {
            EditRecord(*system, [&](CSystemRecord& record) {
                record.airTemperature = 71;
                record.poolPump = 1;
                record.poolSetPoint = 82;
                record.poolTemperature = 79;
                record.poolHeatModeText = "Heater";
                record.poolHeatStatus = 2;
                record.spaPump = 0;
                record.lightsOn = 1;
                record.lightsTotal = 4;
                record.equipmentFlags = 0x8010;
                record.phValue = 748;
                record.orpValue = 690;
                record.acidTankLevel = 4;
                record.chlorineTankLevel = 7;
                record.saturationIndex = -12;
                record.warnings.emplace_back(kAlarmFreeze, 0);
            });
        }
        CSentinaxDlgTestPeer::Roster(dialog).AddSystem(system);
    }
}

// The three sample systems, added and shown in the list.
void ListSampleSystems(CSentinaxDlg& dialog) {
    AddSampleSystems(dialog);
    std::vector<CSystem*> rows;
    for (const SystemPtr& system : CSentinaxDlgTestPeer::Roster(dialog).GetSystems()) rows.push_back(system.get());
    dialog.List().Fill(rows);
}

TEST_F(Views, MainWindowShowsTheSystemsAndItsMenus) {
    CSentinaxDlgWindow window(email, gates, [](CSystem&, const CRefreshContext&) {});
    window.Start();
    AddSampleSystems(CSentinaxDlgWindowTestPeer::Dialog(window));
    window.setWindowState(Qt::WindowNoState);
    window.resize(1280, 420);
    window.show();
    QApplication::processEvents();
    // Refill and sort as after an added system.
    std::vector<CSystem*> rows;
    for (const SystemPtr& system : SystemsOf(window)) rows.push_back(system.get());
    CSystemList& shown = CSentinaxDlgWindowTestPeer::Dialog(window).List();
    shown.Fill(rows);
    shown.SetSortDescending(false);
    shown.Sort();
    SelectRows(*ListOf(window), {1});
    window.Command(ID_VIEW_DEFAULT_WIDTHS)->trigger();
    QApplication::processEvents();

    CSortListWidget* list = ListOf(window);
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(list->model()->index(0, 0).data().toString().toStdString(), "Hollis Residence");
    EXPECT_EQ(list->model()->index(1, 0).data().toString().toStdString(), "Marsh Lane Pool");
    EXPECT_EQ(list->model()->index(0, 26).data().toString().toStdString(), "Connected OK");
    EXPECT_EQ(list->model()->headerData(3, Qt::Horizontal).toString().toStdString(), "Model");
    EXPECT_TRUE(window.Command(ID_CUSTOMERS_EDIT)->isEnabled());
    EXPECT_TRUE(window.Command(ID_CUSTOMERS_CONNECT)->isEnabled());
    EXPECT_EQ(window.Command(ID_ABOUT)->text().toStdString(), "About Marquel Remote Control && Monitor...");
    // The program's own icon, drawn at the size asked for.
    ASSERT_FALSE(window.windowIcon().isNull());
    EXPECT_FALSE(window.windowIcon().pixmap(32, 32).isNull());
    // The header keeps the columns filling its width.
    int total = 0;
    for (int i = 0; i < list->Header()->count(); ++i) total += list->Header()->sectionSize(i);
    EXPECT_EQ(total, list->Header()->width() - 4);
    window.close();
}

// --- A few hundred systems in a 1400 x 900 window ---

constexpr int kManySystems = 300;

// The systems as CONFIG.DAT keeps them: names of many lengths.
std::vector<SystemPtr> ManySystems() {
    static const char* const kPlaces[] = {
        "Aspen Apartments",         "Birch Lane Pool", "Cedar Court",         "Dogwood Spa", "Elm Street Residence",
        "Fairway Villas Clubhouse", "Glenview",        "Harbor Point Condos", "Ivy Hall",    "Juniper Ridge HOA"};
    std::vector<SystemPtr> systems;
    for (int i = 0; i < kManySystems; ++i) {
        auto system = std::make_shared<CSystem>();
        EditRecord(*system, [&](CSystemRecord& record) {
            record.name = std::string(kPlaces[i % 10]) + " " + std::to_string(i / 10 + 1);
        });
        const std::string adapter = Formatted("Brenvik: 10-%02d-%02d", i / 100, i % 100);
        EditRecord(*system, [&](CSystemRecord& record) { record.adapterName = adapter; });
        systems.push_back(system);
    }
    return systems;
}

// What a refresh of the i-th system leaves: every status, readings in both
// units, alarm counts from none to eleven.
void ShowRefreshed(CSystem& s, int i) {
    static const int kStatuses[] = {
        kStatusConnected,     kStatusConnected,    kStatusCannotConnect, kStatusConnected,  kStatusNoConfiguration,
        kStatusSynchronizing, kStatusLoginRefused, kStatusConnected,     kStatusNotPosting, kStatusSystemMismatch};
    EditRecord(s, [&](CSystemRecord& record) {
        record.failureCount = i % 4;
        record.neverConnected = 0;
        record.adapterVersion = i % 3 ? "5.2 Build 738" : "4.1 Build 612";
        record.modelName = i % 4 ? "Corvanta 8" : "Corvanta m9+3";
        record.chlorinatorPresent = i % 5 == 0;
        record.chlorinatorModel = i % 5 == 0 ? "Salix 40" : "";
        record.saltLevel = 60 + i % 20;
        record.poolChlorineOutput = 50;
        record.spaChlorineOutput = 20;
        record.firmwareVersion = i % 2 ? "2.140" : "2.170";
        record.celsius = i % 7 == 0;
        record.airTemperature = i % 7 == 0 ? i % 30 : 60 + i % 30;
        record.poolPump = i % 3 == 0;
        record.poolSetPoint = 82;
        record.poolTemperature = 70 + i % 15;
        record.poolHeatModeText = i % 2 ? "Heater" : "Off";
        record.poolHeatStatus = i % 4;
        record.spaPump = i % 4 == 0;
        record.spaSetPoint = 102;
        record.spaTemperature = 90 + i % 12;
        record.spaHeatModeText = "Heater";
        record.spaHeatStatus = (i + 1) % 4;
        record.spaSideRemote = i % 2;
        record.lightsTotal = 4;
        record.lightsOn = i % 5;
        record.equipmentFlags = (i % 6 == 0 ? 0x8000u : 0u) | (i % 2 ? 0x10u : 0u);
        record.phValue = 740 + i % 20;
        record.orpValue = 650 + i % 50;
        record.acidTankLevel = 1 + i % 7;
        record.chlorineTankLevel = 1 + (i + 3) % 7;
        record.saturationIndex = -20 + i % 40;
        record.alarms.assign(static_cast<size_t>(i % 12), CSystemError(kAlarmSystem, 1));
    });
    // Last, as a refresh ends: the status marks the change for the idle work.
    s.SetStatus(kStatuses[i % 10]);
}

class ManyViews : public Views {
protected:
    ManyViews() { SaveSystems({}); }

    // CONFIG.DAT with the systems at 1400 x 900 and these widths (none: the
    // defaults).
    void SaveSystems(const std::vector<int32_t>& widths) {
        CMonitorConfig config;
        config.placementRead = true;
        config.width = 1400;
        config.height = 900;
        config.columnWidths = widths;
        config.systems = ManySystems();
        config.backupReminder = 0;
        ASSERT_TRUE(SaveConfig(GetConfigPath(), config, email));
    }

    // The main window as a start shows it.
    std::unique_ptr<CSentinaxDlgWindow> Start() {
        auto window = std::make_unique<CSentinaxDlgWindow>(email, gates, [](CSystem&, const CRefreshContext&) {});
        window->Start();
        window->resize(1400, 900);
        window->show();
        QApplication::processEvents();
        return window;
    }

    // Every row as a refresh left it, shown by the idle work.
    static void RefreshAll(CSentinaxDlgWindow& window) {
        CSystemList& list = CSentinaxDlgWindowTestPeer::Dialog(window).List();
        for (int row = 0; row < list.GetRowCount(); ++row) ShowRefreshed(*list.GetRowData(row), row);
        window.PostIdlePump();
        QApplication::processEvents();
    }
};

// The list's cells that would be cut, as "column/row"; and the first.
struct CutCells {
    int count = 0;
    std::string first;
};

CutCells CellsCut(CSortListWidget& list, int firstColumn, int lastColumn) {
    const QAbstractItemModel& shown = *list.model();
    const QFontMetrics cells(list.font());
    const auto measure = [&](const std::string& text) { return cells.horizontalAdvance(qttext::FromCp1252(text)); };
    CutCells cut;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const int width = list.Header()->sectionSize(column);
        for (int row = 0; row < shown.rowCount(); ++row) {
            const std::string text = qttext::ToCp1252(shown.index(row, column).data().toString());
            if (FitCellText(text, width, measure) == text) continue;
            if (cut.count++ == 0) cut.first = std::to_string(column) + "/" + std::to_string(row) + " \"" + text + "\"";
        }
    }
    return cut;
}

// Every cell and title shows whole, and there is nothing to scroll to.
void ExpectNothingCut(CSortListWidget& list) {
    const int columns = list.Header()->count();
    const std::vector<int>& readable = CSortListWidgetTestPeer::Measures(list).GetReadableWidths();
    ASSERT_EQ(static_cast<int>(readable.size()), columns);
    for (int column = 0; column < columns; ++column)
        EXPECT_GE(list.Header()->sectionSize(column), readable[static_cast<size_t>(column)])
            << "the title or a value of column " << column << " is cut";
    const CutCells cut = CellsCut(list, 0, columns - 1);
    EXPECT_EQ(cut.count, 0) << "first: " << cut.first;
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
}

// Every column is at least as wide as its title needs.
void ExpectTitlesWhole(CSortListWidget& list) {
    const std::vector<int>& titles = CSortListWidgetTestPeer::Measures(list).GetTitleWidths();
    ASSERT_EQ(static_cast<int>(titles.size()), list.Header()->count());
    for (int column = 0; column < list.Header()->count(); ++column)
        EXPECT_GE(list.Header()->sectionSize(column), titles[static_cast<size_t>(column)])
            << "the title of column " << column << " is cut";
}

// Status, the last column, lies inside the list and shows every row whole.
void ExpectStatusWhole(CSortListWidget& list) {
    const int status = list.Header()->count() - 1;
    const int left = list.Header()->sectionViewportPosition(status);
    EXPECT_GE(left, 0);
    EXPECT_LE(left + list.Header()->sectionSize(status), list.viewport()->width());
    const CutCells cut = CellsCut(list, status, status);
    EXPECT_EQ(cut.count, 0) << "first: " << cut.first;
}

// In the list's own font, the name column of many long thin names and a few
// names shorter in characters but wider (broad letters, letters set side by
// side in pairs) is as wide as measuring every name makes it, and shows every
// name whole, though only the names that could be the widest are measured.
TEST_F(Views, ANameShorterInCharactersButWiderShowsWhole) {
    std::vector<std::string> names(2000, std::string(30, 'i'));
    for (size_t i = 0; i < names.size(); ++i) names[i] += std::to_string(i % 10);
    names.insert(names.begin() + 700, "WWWWWWWWWW");
    names.insert(names.begin() + 1500, "AVAWAVAWAVAW");
    std::vector<std::unique_ptr<CSystem>> systems;
    std::vector<CSystem*> rows;
    for (const std::string& name : names) {
        systems.push_back(std::make_unique<CSystem>());
        EditRecord(*systems.back(), [&](CSystemRecord& record) { record.name = name; });
        rows.push_back(systems.back().get());
    }
    CSystemList list(nullptr, false);
    CSortListWidget widget(list);
    widget.resize(1400, 600);
    list.Fill(rows);
    list.ApplyDefaultWidths();
    const QFontMetrics cells(widget.font());
    int widest = 0;
    for (const std::string& name : names) widest = std::max(widest, cells.horizontalAdvance(qttext::FromCp1252(name)));
    // The fixture's point: a name shorter in characters is the widest, and no name is cut at the cap.
    ASSERT_GT(cells.horizontalAdvance("WWWWWWWWWW"), cells.horizontalAdvance(qttext::FromCp1252(names[0])));
    ASSERT_LT(widest + CSortListCtrl::kCellMargin + 1, CSystemList::kMaxReadableWidth);
    EXPECT_EQ(list.GetReadableWidths()[kColumnName], widest + CSortListCtrl::kCellMargin + 1);
    widget.show();
    widget.Header()->FitColumns();
    QApplication::processEvents();
    const CutCells cut = CellsCut(widget, kColumnName, kColumnName);
    EXPECT_EQ(cut.count, 0) << "first: " << cut.first;
}

TEST_F(ManyViews, AtStartEveryCellAndTitleShowsWhole) {
    auto window = Start();
    CSortListWidget* list = ListOf(*window);
    ASSERT_EQ(list->model()->rowCount(), kManySystems);
    {
        SCOPED_TRACE("no widths stored");
        ExpectNothingCut(*list);
    }
    EXPECT_TRUE(testsupport::MatchesGolden(Picture(*window), "sentinax_main_start"));
    // The default widths, stored at closing, are what the next start shows.
    window->Command(ID_VIEW_DEFAULT_WIDTHS)->trigger();
    QApplication::processEvents();
    ExpectNothingCut(*list);
    window->close();
    window.reset();
    CMonitorConfig stored;
    CEmailServer other;
    ASSERT_TRUE(LoadConfig(GetConfigPath(), stored, other));
    ASSERT_EQ(stored.columnWidths.size(), 27u);
    window = Start();
    SCOPED_TRACE("the default widths stored");
    ExpectNothingCut(*ListOf(*window));
}

// However long a refresh leaves a status, and however narrow the window, the
// Status column is in view and whole: the other columns are cut first.
TEST_F(ManyViews, RefreshedStatusStaysInViewAndWhole) {
    auto window = Start();
    RefreshAll(*window);
    {
        SCOPED_TRACE("1400 pixels");
        ExpectStatusWhole(*ListOf(*window));
    }
    window->Command(ID_VIEW_DEFAULT_WIDTHS)->trigger();
    QApplication::processEvents();
    {
        SCOPED_TRACE("default widths");
        ExpectStatusWhole(*ListOf(*window));
    }
    window->resize(800, 600);
    QApplication::processEvents();
    SCOPED_TRACE("800 pixels");
    ExpectStatusWhole(*ListOf(*window));
    EXPECT_FALSE(ListOf(*window)->horizontalScrollBar()->isVisible());
}

// The customers' names keep their column at the common screen widths, and a divider the user
// drags wider stays where it was left: the fit takes the room from the other columns, from
// their values before their titles, so that at 1280 pixels every title reads whole.
TEST_F(ManyViews, NamesKeepTheirColumnAndADraggedDividerStays) {
    for (int width : {1024, 1280}) {
        SCOPED_TRACE(width);
        auto window = Start();
        window->resize(width, 900);
        RefreshAll(*window);
        CSortListWidget* list = ListOf(*window);
        CZVHeaderView* header = list->Header();
        const CutCells cut = CellsCut(*list, 0, 0);
        EXPECT_EQ(cut.count, 0) << "first: " << cut.first;
        EXPECT_GE(header->sectionSize(0), CSortListWidgetTestPeer::Measures(*list).GetReadableWidths()[0]);
        if (width == 1280) ExpectTitlesWhole(*list);
        EXPECT_TRUE(testsupport::MatchesGolden(Picture(*window), "sentinax_main_" + std::to_string(width)));

        // Column 0's divider, dragged 60 pixels to the right on the shown window.
        const int before = header->sectionSize(0);
        const QPoint grip = header->viewport()->mapTo(
            window.get(), QPoint(header->sectionViewportPosition(1) - 1, header->height() / 2));
        QWindow* shown = window->windowHandle();
        QTest::mousePress(shown, Qt::LeftButton, {}, grip);
        QTest::mouseMove(shown, grip + QPoint(30, 0));
        QTest::mouseMove(shown, grip + QPoint(60, 0));
        QTest::mouseRelease(shown, Qt::LeftButton, {}, grip + QPoint(60, 0));
        QApplication::processEvents();
        EXPECT_EQ(header->sectionSize(0), before + 60);
        EXPECT_EQ(CSentinaxDlgWindowTestPeer::Dialog(*window).List().GetColumnWidths()[0], before + 60);
        window->close();
    }
}

// A poll thread's call for idle work runs it on the window's thread, when that
// thread next handles its events: a changed status is shown then.
TEST_F(ManyViews, APollThreadsCallRunsTheIdleWorkOnTheWindowsThread) {
    CSentinaxDlgWindow window(email, gates, [](CSystem&, const CRefreshContext&) {});
    // The systems without the idle timer: only the call runs the idle work.
    CSentinaxDlgWindowTestPeer::Dialog(window).OnInitDialog();
    CSystem& system = *CSentinaxDlgWindowTestPeer::Dialog(window).List().GetRowData(0);
    system.SetStatus(kStatusWorking);  // as a poll thread's refresh starts
    std::thread([&window] { window.PostIdlePump(); }).join();
    EXPECT_EQ(system.Snapshot().statusChanged, 1) << "the idle work ran before the window's thread handled events";
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_EQ(system.Snapshot().statusChanged, 0) << "the idle work did not run";
}

// A sort keeps the view where it was unless a selected row must be shown:
// Qt's focus mark on a row nobody selected moves nothing.
TEST_F(ManyViews, SortsScrollOnlyToASelectedRow) {
    auto window = Start();
    RefreshAll(*window);
    CSortListWidget* list = ListOf(*window);
    CSystemList& logic = CSentinaxDlgWindowTestPeer::Dialog(*window).List();
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(logic.IsFocused(0));
    ASSERT_TRUE(logic.GetSelectedRows().empty());
    for (int column = 0; column < logic.CSortListCtrl::GetColumnCount(); ++column) {
        if (!logic.IsSortableColumn(column)) continue;
        list->scrollToTop();
        list->Header()->RunCommand(CZVHeaderView::ID_SORT_ASCENDING, column);
        QApplication::processEvents();
        EXPECT_EQ(list->verticalScrollBar()->value(), 0) << "column " << column;
        EXPECT_TRUE(logic.GetSelectedRows().empty());
        EXPECT_TRUE(testsupport::MatchesGolden(Picture(*window), "sentinax_main_sorted_" + std::to_string(column)));
    }
    // A row selected far down is brought into view by the sort.
    SelectRows(*list, {250});
    list->scrollToTop();
    QApplication::processEvents();
    list->Header()->RunCommand(CZVHeaderView::ID_SORT_DESCENDING, 0);
    QApplication::processEvents();
    const std::vector<int> selected = logic.GetSelectedRows();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->model()->index(selected[0], 0))));
    EXPECT_TRUE(testsupport::MatchesGolden(Picture(*window), "sentinax_main_selected"));
}

// On its first start (no stored place) the window asks to be maximised; where nothing maximises it
// (no window manager) it shows at the width its columns need, within the screen, never wider:
// the columns need more than the 800 pixels of the offscreen screen.
TEST_F(Views, TheFirstStartFitsItsColumnsWithinTheScreen) {
    CSentinaxDlgWindow window(email, gates, [](CSystem&, const CRefreshContext&) {});
    window.Start();
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
    ListSampleSystems(CSentinaxDlgWindowTestPeer::Dialog(window));
    ASSERT_TRUE(testsupport::ShowAndLetPaint(window));
    EXPECT_EQ(window.width(), window.screen()->availableGeometry().width());
    EXPECT_EQ(window.height(), 500);
    ExpectStatusWhole(*ListOf(window));
    window.close();
}

// A stored place is fitted to the screen the window opens on: a size no
// screen holds never makes the window (and its backing store) that large,
// and a place on a removed screen comes back into view.
TEST_F(Views, AStoredPlaceIsFittedToTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const CScreenArea stored[] = {{0, 0, 100000, 100000}, {3000, 2000, 640, 480}, {0, 0, 32767, 32767}};
    for (const CScreenArea& place : stored) {
        CMonitorConfig config;
        config.left = place.left;
        config.top = place.top;
        config.width = place.width;
        config.height = place.height;
        ASSERT_TRUE(SaveConfig(GetConfigPath(), config, email));
        CSentinaxDlgWindow window(email, gates, [](CSystem&, const CRefreshContext&) {});
        window.Start();
        window.show();
        QApplication::processEvents();
        // The window system may add its frame around the place given.
        const QRect shown = window.geometry();
        EXPECT_TRUE(shown.width() <= screen.width() && shown.height() <= screen.height() &&
                    screen.contains(shown.topLeft()))
            << place.left << "," << place.top << " " << place.width << "x" << place.height << " became " << shown.x()
            << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        window.close();
    }
}

// A stored place is the frame's: the title bar is where the place says, on the screen even for a
// place at the screen's top, and the place saved when the window closes is the one it took.
TEST_F(Views, AStoredPlaceIsTheFramesAndIsSavedAsTaken) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    CMonitorConfig stored;
    stored.left = screen.left() + 100;
    stored.top = screen.top();
    stored.width = 640;
    stored.height = 480;
    ASSERT_TRUE(SaveConfig(GetConfigPath(), stored, email));
    {
        CSentinaxDlgWindow window(email, gates, [](CSystem&, const CRefreshContext&) {});
        window.Start();
        ASSERT_TRUE(testsupport::ShowAndLetPaint(window));
        ASSERT_NE(window.frameGeometry(), window.geometry()) << "the window system draws no frame";
        EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(stored.left, stored.top));
        EXPECT_TRUE(screen.contains(window.frameGeometry().topLeft()));
        EXPECT_EQ(window.size(), QSize(stored.width, stored.height));
        window.close();
    }
    CMonitorConfig saved;
    ASSERT_TRUE(ReadConfig(GetConfigPath(), saved, email));
    EXPECT_EQ(std::tie(saved.left, saved.top, saved.width, saved.height),
              std::tie(stored.left, stored.top, stored.width, stored.height));
}

// "Connect to System Now" starts the configuration program for a system before version 5; the
// window collects it once it has ended, not only at the next Connect: it stays no zombie.
TEST_F(Views, AnEndedConfigurationProgramIsCollected) {
    testsupport::TempDir programs;
    ASSERT_EQ(symlink(ZV_ARGV_STUB, programs.File(kBasinSetupProgram).c_str()), 0);
    testsupport::ScopedEnv path{"PATH", programs.Path().c_str()};
    const std::string pids = dir.File("pids.txt");
    testsupport::ScopedEnv pidLog{"ZV_ARGV_STUB_PIDS", pids.c_str()};
    CSentinaxDlgWindow window(email, gates, [](CSystem&, const CRefreshContext&) {});
    window.Start();
    ListSampleSystems(CSentinaxDlgWindowTestPeer::Dialog(window));
    ASSERT_TRUE(testsupport::ShowAndLetPaint(window));
    SelectRows(*ListOf(window), {0});
    QAction* connect = nullptr;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "&Connect to System Now...") connect = action;
    ASSERT_TRUE(connect && connect->isEnabled());
    connect->trigger();
    pid_t started = 0;
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        started = static_cast<pid_t>(std::atoi(testsupport::ReadFileText(pids).c_str()));
        return started > 0;
    }));
    // A zombie still takes signals; a collected process is gone.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return kill(started, 0) != 0; },
                                       [] {
                                           QApplication::processEvents();
                                           return false;
                                       }))
        << "the ended program " << started << " was never collected";
    window.close();
}

TEST_F(Views, HeaderSortsFromItsMenuCommands) {
    CSentinaxDlgWindow window(email, gates, [](CSystem&, const CRefreshContext&) {});
    window.Start();
    ListSampleSystems(CSentinaxDlgWindowTestPeer::Dialog(window));
    ListOf(window)->Header()->RunCommand(CZVHeaderView::ID_SORT_DESCENDING, 0);
    EXPECT_EQ(ListOf(window)->model()->index(0, 0).data().toString().toStdString(), "Orchard Spa");
    ListOf(window)->Header()->RunCommand(CZVHeaderView::ID_SORT_ASCENDING, 26);
    EXPECT_EQ(ListOf(window)->model()->index(0, 26).data().toString().toStdString(), "Cannot Connect");
    window.close();
}

// The "Discovery" section of the settings names the service the program
// asks, from its start.
TEST_F(Views, TheProgramReadsItsDiscoverySettingsAtStart) {
    // A copy, not a reference: the run changes the settings, which are put back after it.
    const CDiscoveryConfig saved = GetDiscoveryConfig();  // NOLINT(performance-unnecessary-copy-initialization)
    testsupport::ScopedEnv config("ZAVORO_CONFIG_DIR", dir.Path().c_str());
    ASSERT_TRUE(platform::WriteSettingString("Discovery", "Host", "127.0.0.2"));
    ASSERT_TRUE(platform::WriteSettingInt("Discovery", "Port", 4321));
    CDiscoveryConfig seen;
    RunSentinax([&seen](CSentinaxDlgWindow&) {
        seen = GetDiscoveryConfig();
        testsupport::RunLater(&QCoreApplication::quit);
    });
    SetDiscoveryConfig(saved);
    EXPECT_EQ(seen.host, "127.0.0.2");
    EXPECT_EQ(seen.port, 4321);
}

// An interrupt or SIGTERM closes the program as its window's close does: open dialogs go, the
// run ends and the configuration is saved.
TEST_F(Views, ATerminationSignalClosesTheProgramAndSavesItsConfiguration) {
    testsupport::ScopedEnv config("ZAVORO_CONFIG_DIR", dir.Path().c_str());
    for (int signal : {SIGTERM, SIGINT}) {
        const std::string saved = GetConfigPath();
        unlink(saved.c_str());
        bool dialogClosed = false;
        RunSentinax([&](CSentinaxDlgWindow& window) {
            auto* dialog = new CAboutDlgWindow(&window);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(dialog, &QObject::destroyed, [&dialogClosed] { dialogClosed = true; });
            dialog->show();
            raise(signal);
        });
        EXPECT_TRUE(dialogClosed) << signal;
        EXPECT_EQ(access(saved.c_str(), F_OK), 0) << signal;
    }
}

// So does it while Customer Information runs its own loop in front of the e-mail log, as after a
// test mail.
TEST_F(Views, ATerminationSignalEndsTheProgramFromADialogInFrontOfTheLog) {
    testsupport::ScopedEnv config("ZAVORO_CONFIG_DIR", dir.Path().c_str());
    bool ended = true;
    RunSentinax([&ended](CSentinaxDlgWindow& window) {
        window.Command(ID_EMAIL_LOG)->trigger();
        testsupport::RunLater([&window] {
            testsupport::RunLater([] { raise(SIGTERM); });
            window.Command(ID_CUSTOMERS_ADD)->trigger();
        });
        // A run the signal did not end is ended here, as a failure.
        auto* deadline = new QTimer(&window);
        deadline->setSingleShot(true);
        QObject::connect(deadline, &QTimer::timeout, [&ended] {
            ended = false;
            while (QWidget* open = QApplication::activeModalWidget()) open->hide();
            QCoreApplication::exit(1);
        });
        deadline->start(ModalWatchdog::kDeadlineMs);
    });
    EXPECT_TRUE(ended);
}

// On a full disk the "could not be saved" message waits for its OK; a termination request ends
// the program all the same, without an answer, and the configuration saved before stays as it was.
TEST_F(Views, ATerminationSignalEndsTheProgramThoughASaveFailureWaitsForItsOk) {
    testsupport::ScopedEnv config("ZAVORO_CONFIG_DIR", dir.Path().c_str());
    testsupport::FileFaults faults;
    std::string saved;
    std::string told;
    bool ended = true;
    std::optional<testsupport::ModalKeys> answers;
    RunSentinax([&](CSentinaxDlgWindow& window) {
        ASSERT_TRUE(CSentinaxDlgWindowTestPeer::Dialog(window).SaveConfig());
        saved = testsupport::ReadFileText(GetConfigPath());
        faults.FillDiskAfter(0);
        answers.emplace(window);
        answers->Add(Qt::Key_Return, [](QWidget& dialog) {
            FieldCaptioned(dialog, kNameCaption)->setText("Second Pool");
            FieldCaptioned(dialog, kAdapterCaption)->setText("00-11-99");
        });
        answers->Add(testsupport::ModalKeys::kNoKey, [&told](QWidget& box) {
            if (auto* message = qobject_cast<QMessageBox*>(&box)) told = message->text().toStdString();
            raise(SIGTERM);
        });
        // A run the signal did not end is ended here, as a failure.
        auto* deadline = new QTimer(&window);
        deadline->setSingleShot(true);
        QObject::connect(deadline, &QTimer::timeout, [&ended] {
            ended = false;
            while (QWidget* open = QApplication::activeModalWidget()) open->hide();
            QCoreApplication::exit(1);
        });
        deadline->start(ModalWatchdog::kDeadlineMs);
        testsupport::RunLater([&window] { window.Command(ID_CUSTOMERS_ADD)->trigger(); });
    });
    answers.reset();
    EXPECT_TRUE(ended);
    EXPECT_NE(told.find("could not be saved"), std::string::npos) << told;
    faults.Clear();
    EXPECT_EQ(testsupport::ReadFileText(GetConfigPath()), saved);
}

// Escape held on Customer Information, opened in front of the e-mail log, ends that dialog with
// its press; its repeats, which the window system then hands to the log, leave the log open.
TEST_F(Views, AKeyHeldOnADialogIsNoCommandForTheWindowBehind) {
    testsupport::ScopedEnv config("ZAVORO_CONFIG_DIR", dir.Path().c_str());
    bool customerClosed = false;
    bool logOpen = false;
    RunSentinax([&](CSentinaxDlgWindow& window) {
        window.Command(ID_EMAIL_LOG)->trigger();
        const QPointer<CEmailLogDlgWindow> log = window.findChild<CEmailLogDlgWindow*>();
        ASSERT_NE(log, nullptr);
        testsupport::RunLater([&window, &customerClosed, &logOpen, log] {
            testsupport::RunLater([&customerClosed] {
                auto* customer = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(customer, nullptr);
                QObject::connect(customer, &QDialog::finished, [&customerClosed] { customerClosed = true; });
                testsupport::PressHeld(*customer->windowHandle(), Qt::Key_Escape);
            });
            window.Command(ID_CUSTOMERS_ADD)->trigger();
            testsupport::RepeatAndRelease(*log, Qt::Key_Escape, 3);
            logOpen = log && log->isVisible();
            window.close();
        });
    });
    EXPECT_TRUE(customerClosed);
    EXPECT_TRUE(logOpen);
}

TEST_F(Views, AboutBoxShowsTheVersion) {
    CAboutDlgWindow about(nullptr);
    EXPECT_EQ(about.windowTitle().toStdString(), "About Sentinax");
    EXPECT_EQ(about.findChild<QLabel*>("version")->text().toStdString(), "5.2 Build 738.0 Rel");
}

TEST_F(Views, CustomerInformationRoundTrip) {
    CSystem system;
    EditRecord(system, [&](CSystemRecord& record) {
        record.adapterName = "Brenvik: 00-11-22";
        record.emailList = {"b@example.com", "a@example.com"};
    });
    CSystemList columns(nullptr, false);
    CSystemDlgWindow dialog(nullptr, system, email, columns, [] {});
    EXPECT_EQ(FieldCaptioned(dialog, kAdapterCaption)->text().toStdString(), "00-11-22");
    EXPECT_EQ(dialog.findChild<QListWidget*>()->item(0)->text().toStdString(), "a@example.com");
    FieldCaptioned(dialog, kNameCaption)->setText("Caf\u00e9 Pool");
    FieldCaptioned(dialog, kAdapterCaption)->setText("445566");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(system.Snapshot().name, "Caf\xE9 Pool");
    EXPECT_EQ(system.Snapshot().adapterName, "Brenvik: 44-55-66");
    EXPECT_EQ(system.Snapshot().emailList, (std::vector<std::string>{"a@example.com", "b@example.com"}));
}

// "Send Test Email" keeps the dialog open in front of the log with what was
// typed: OK stores it, Cancel changes nothing, and the main window takes a
// click at once afterwards.
TEST_F(Views, SendTestEmailKeepsTheDialogAndWhatWasTyped) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        CSentinaxDlgWindow window(email, gates, [](CSystem&, const CRefreshContext&) {});
        window.Start();
        ListSampleSystems(CSentinaxDlgWindowTestPeer::Dialog(window));
        window.setWindowState(Qt::WindowNoState);
        window.resize(1000, 400);
        window.show();
        QApplication::processEvents();
        CSortListWidget* list = ListOf(window);
        SelectRows(*list, {0});
        CSystem* system = CSentinaxDlgWindowTestPeer::Dialog(window).List().GetRowData(0);
        EditRecord(*system, [&](CSystemRecord& record) { record.phone = "555-0100"; });

        // The test mail is sent in one turn of the dialog's event loop; the
        // next turn finds the dialog still open, or gone.
        QPointer<CSystemDlgWindow> dialog;
        bool openAfterTest = false;
        testsupport::RunLater([&] {
            dialog = dynamic_cast<CSystemDlgWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            FieldCaptioned(*dialog, kPhoneCaption)->setText("555-9999");
            testsupport::ButtonNamed(*dialog, kTestMailButton)->click();
            testsupport::RunLater([&] {
                openAfterTest = dialog && dialog->isVisible() && QApplication::activeModalWidget() == dialog;
                if (!dialog) return;
                if (ok)
                    dialog->accept();
                else
                    dialog->reject();
            });
        });
        window.Command(ID_CUSTOMERS_EDIT)->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(openAfterTest);
        ASSERT_NE(EmailLogOf(window), nullptr);
        EXPECT_TRUE(EmailLogOf(window)->isVisible());
        EXPECT_EQ(system->Snapshot().phone, ok ? "555-9999" : "555-0100");

        QApplication::processEvents();
        const int row = 2;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
        const QModelIndexList selected = list->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.front().row(), row);
        window.close();
    }
}

// The main window started, listing the three sample systems, shown and painted.
bool ShowWithSamples(CSentinaxDlgWindow& window) {
    window.Start();
    ListSampleSystems(CSentinaxDlgWindowTestPeer::Dialog(window));
    return testsupport::ShowAndLetPaint(window);
}

// "Add New" with an adapter another system monitors is refused while the dialog is open, with
// everything typed kept; another address is then taken.
TEST_F(Views, AddNewRefusesAMonitoredAdapterAndKeepsTheForm) {
    CSentinaxDlgWindow window(email, gates, [](CSystem&, const CRefreshContext&) {});
    ASSERT_TRUE(ShowWithSamples(window));
    std::string refusal;
    std::string cityKept;
    testsupport::ModalKeys answers(window);
    answers.Add(Qt::Key_Return, [&](QWidget& dialog) {
        FieldCaptioned(dialog, kNameCaption)->setText("Second Pool");
        FieldCaptioned(dialog, kAdapterCaption)->setText("00-11-22");  // Hollis Residence's adapter
        FieldCaptioned(dialog, kCityCaption)->setText("Aspen");
    });
    answers.Add(Qt::Key_Return, [&](QWidget& box) {
        if (auto* message = qobject_cast<QMessageBox*>(&box)) refusal = message->text().toStdString();
    });
    answers.Add(Qt::Key_Return, [&](QWidget& dialog) {
        cityKept = FieldCaptioned(dialog, kCityCaption)->text().toStdString();
        FieldCaptioned(dialog, kAdapterCaption)->setText("00-11-99");
    });
    window.Command(ID_CUSTOMERS_ADD)->trigger();
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(refusal, "The Protocol Adapter 00-11-22 is already monitored as another system.");
    EXPECT_EQ(cityKept, "Aspen");
    const std::vector<SystemPtr> systems = SystemsOf(window);
    ASSERT_EQ(systems.size(), 4u);
    EXPECT_EQ(systems.back()->Snapshot().name, "Second Pool");
    EXPECT_EQ(systems.back()->Snapshot().adapterName, "Brenvik: 00-11-99");
    EXPECT_EQ(systems.back()->Snapshot().city, "Aspen");
    window.close();
}

// "Send Test Email" tells its result in the dialog itself, which stays in front of the log; the
// button stays where it was clicked.
TEST_F(Views, TestEmailResultShowsInTheDialog) {
    CSentinaxDlgWindow window(email, gates, [](CSystem&, const CRefreshContext&) {});
    ASSERT_TRUE(ShowWithSamples(window));
    SelectRows(*ListOf(window), {0});
    EditRecord(*CSentinaxDlgWindowTestPeer::Dialog(window).List().GetRowData(0),
               [](CSystemRecord& record) { record.emailList = {"amy@example.com"}; });
    std::string shown;
    bool buttonStayed = false;
    std::optional<testsupport::Image565> picture;
    testsupport::ModalKeys answers(window);
    answers.Add(Qt::Key_Escape, [&](QWidget& dialog) {
        auto& customer = dynamic_cast<CSystemDlgWindow&>(dialog);
        QWidget* test = testsupport::ButtonNamed(customer, kTestMailButton);
        const QPoint clicked = test->mapTo(&dialog, test->rect().center());
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, clicked);
        // No SMTP server is set: the sender gives up at once, and the dialog says why.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return customer.findChild<QLabel*>("testResult")->text().contains("not sent"); }));
        shown = customer.findChild<QLabel*>("testResult")->text().toStdString();
        QApplication::processEvents();
        buttonStayed = test->mapTo(&dialog, test->rect().center()) == clicked;
        picture = Picture(dialog);
    });
    ASSERT_TRUE(window.Command(ID_CUSTOMERS_EDIT)->isEnabled());
    window.Command(ID_CUSTOMERS_EDIT)->trigger();
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(shown, std::string("Test Email: not sent to amy@example.com: ") + kNoSmtpServer);
    EXPECT_TRUE(buttonStayed);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(testsupport::MatchesGolden(*picture, "sentinax_customer_test_result"));
    window.close();
}

// Every edit opens at the start of its text, where a long name begins.
TEST_F(Views, CustomerInformationEditsOpenAtTheirStart) {
    CSystem system;
    EditRecord(system, [&](CSystemRecord& record) {
        record.name = "Backyard Demo (sample gateway)";
        record.adapterName = "Brenvik: 00-11-22";
        record.address = "1200 Long Meadow Parkway, Building C";
    });
    CSystemList columns(nullptr, false);
    CSystemDlgWindow dialog(nullptr, system, email, columns, [] {});
    dialog.show();
    QApplication::processEvents();
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        EXPECT_EQ(edit->cursorPosition(), 0) << edit->text().toStdString();
    EXPECT_TRUE(testsupport::MatchesGolden(Picture(dialog), "sentinax_customer"));
}

// The default recipient's edit lines up with the account's three.
TEST_F(Views, SmtpSettingsShareOneLabelColumn) {
    email.SetSmtpServer("mail.example.com");
    email.SetSenderAddress("monitor@example.com");
    email.SetDefaultRecipient("service@example.com");
    CEmailSetDlgWindow dialog(nullptr, email);
    dialog.show();
    QApplication::processEvents();
    const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 4);
    for (QLineEdit* edit : edits)
        EXPECT_EQ(edit->mapTo(&dialog, QPoint(0, 0)).x(), edits[0]->mapTo(&dialog, QPoint(0, 0)).x());
    EXPECT_TRUE(testsupport::MatchesGolden(Picture(dialog), "sentinax_smtp"));
}

TEST_F(Views, SmallDialogsAsDrawn) {
    CAboutDlgWindow about(nullptr);
    about.show();
    QApplication::processEvents();
    EXPECT_TRUE(testsupport::MatchesGolden(Picture(about), "sentinax_about"));

    CSystem system;
    EditRecord(system, [&](CSystemRecord& record) {
        record.name = "Hollis Residence";
        record.alarms = {CSystemError(kAlarmSystem, 1)};
        record.warnings = {CSystemError(kAlarmFreeze, 0)};
    });
    CErrorsDlgWindow errors(nullptr, system);
    errors.show();
    QApplication::processEvents();
    EXPECT_TRUE(testsupport::MatchesGolden(Picture(errors), "sentinax_errors"));
}

TEST_F(Views, EmailLogAsDrawn) {
    testsupport::VirtualClock clock;
    email.AddLogLine("Sending Mail to service@example.com...");
    email.AddLogLine("ERROR: No SMTP Server is set; Mail to office@example.com not sent");
    CEmailLogDlgWindow log(nullptr, email, [] {});
    log.Logic().Refresh();
    log.show();
    QApplication::processEvents();
    ASSERT_EQ(log.findChild<QListWidget*>()->count(), 2);
    EXPECT_TRUE(testsupport::MatchesGolden(Picture(log), "sentinax_email_log"));
}

// Hollis Residence with the records of as many refreshes, an hour apart, in its history file.
bool StoreHistory(CSystem& system, int records, testsupport::VirtualClock& clock) {
    EditRecord(system, [&](CSystemRecord& record) {
        record.name = "Hollis Residence";
        record.adapterName = "Brenvik: 00-11-22";
    });
    for (int i = 1; i <= records; ++i) {
        ShowRefreshed(system, i);
        if (!system.AppendHistory()) return false;
        clock.Advance(3600000);
    }
    return true;
}

// The history window measures its columns once the records are in, and
// "Delete Entries" stays grey until a row is selected.
TEST_F(Views, HistoryShowsItsRecordsWholeAndDeletesOnlyASelection) {
    testsupport::VirtualClock clock;
    CSystem system;
    ASSERT_TRUE(StoreHistory(system, 5, clock));
    CHistoryDlgWindow history(system);
    history.setWindowState(Qt::WindowNoState);
    history.resize(1100, 440);
    history.show();
    ListOf(history)->setFocus();
    QApplication::processEvents();
    // Qt's focus mark on the first row selects nothing.
    ListOf(history)->selectionModel()->setCurrentIndex(ListOf(history)->model()->index(0, 0),
                                                       QItemSelectionModel::NoUpdate);
    QAction* remove = nullptr;
    for (QAction* action : history.findChildren<QAction*>())
        if (action->text() == "Delete Entries") remove = action;
    ASSERT_NE(remove, nullptr);
    EXPECT_FALSE(remove->isEnabled());
    ASSERT_EQ(ListOf(history)->model()->rowCount(), 5);
    ExpectNothingCut(*ListOf(history));
    EXPECT_TRUE(testsupport::MatchesGolden(Picture(history), "sentinax_history"));
    SelectRows(*ListOf(history), {1});
    EXPECT_TRUE(remove->isEnabled());
}

// After a damaged record the history is rewritten without it and the file as it was is kept
// aside: the window that shows the history names that copy, which alone holds the records that
// followed the damage.
TEST_F(Views, HistoryNamesTheCopyKeptAfterDamage) {
    testsupport::VirtualClock clock;
    CSystem system;
    ASSERT_TRUE(StoreHistory(system, 3, clock));
    const std::string log = system.GetHistoryFileName(false);
    // A record cut short, as a write broken off half-way leaves it.
    testsupport::WriteFileText(log, testsupport::ReadFileText(log) + std::string("\x5C\x01\x00", 3));
    ASSERT_TRUE(system.AppendHistory());
    CHistoryDlgWindow history(system);
    ASSERT_TRUE(testsupport::ShowAndLetPaint(history));
    const QLabel* notice = nullptr;
    for (const QLabel* label : history.findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(QString::fromStdString(log + kDamagedCopySuffix)))
            notice = label;
    EXPECT_NE(notice, nullptr) << "the window does not name " << log << kDamagedCopySuffix;
    EXPECT_EQ(ListOf(history)->model()->rowCount(), 4);
}

// --- Keys and clicks on the dialogs' shown windows, their own loops running ---

using testsupport::ClickOn;
using testsupport::DialogInput;
using testsupport::ModalKeys;
using testsupport::PressOn;
using testsupport::TypeOn;

void ClickButtonNamed(QWidget& dialog, const char* text) {
    QAbstractButton* button = testsupport::ButtonNamed(dialog, text);
    ASSERT_NE(button, nullptr) << text;
    ClickOn(*button);
}

// Clicks into the field and types the text over what it held.
void RetypeField(QWidget& field, const char* text) {
    ClickOn(field);
    PressOn(field, Qt::Key_A, Qt::ControlModifier);
    TypeOn(field, text);
}

struct CustomerInputCase {
    const char* name;
    std::vector<DialogInput> answers;  // Customer Information's, then those of the dialogs it opens
    int result;
    const char* phone;
    const char* notes;
    std::vector<std::string> emails;
};

void PrintTo(const CustomerInputCase& c, std::ostream* os) { *os << c.name; }

class CustomerInput : public Views, public ::testing::WithParamInterface<CustomerInputCase> {};

// Enter is OK and Escape Cancel, except in the notes, where Enter starts a new line; the
// recipients' buttons and the dialog for a new one work by click and key.
TEST_P(CustomerInput, StoresWhatTheKeysAndClicksSay) {
    const CustomerInputCase& c = GetParam();
    CSystem system;
    EditRecord(system, [](CSystemRecord& record) {
        record.name = "Hollis Residence";
        record.adapterName = "Brenvik: 00-11-22";
        record.phone = "555-0100";
        record.emailList = {"a@example.com", "b@example.com"};
    });
    CSystemList columns(nullptr, false);
    CSystemDlgWindow dialog(nullptr, system, email, columns, [] {});
    EXPECT_EQ(testsupport::RunAnswered(c.answers, [&] { return dialog.exec(); }), c.result);
    const CSystemRecord stored = system.Snapshot();
    EXPECT_EQ(stored.phone, c.phone);
    EXPECT_EQ(stored.notes, c.notes);
    EXPECT_EQ(stored.emailList, c.emails);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CustomerInput,
    ::testing::Values(
        CustomerInputCase{
            "EnterIsOK",
            {{[](QWidget& d) { RetypeField(*FieldCaptioned(d, kPhoneCaption), "555-9999"); }, Qt::Key_Return}},
            QDialog::Accepted,
            "555-9999",
            "",
            {"a@example.com", "b@example.com"}},
        CustomerInputCase{
            "EscapeIsCancel",
            {{[](QWidget& d) { RetypeField(*FieldCaptioned(d, kPhoneCaption), "555-9999"); }, Qt::Key_Escape}},
            QDialog::Rejected,
            "555-0100",
            "",
            {"a@example.com", "b@example.com"}},
        CustomerInputCase{"EnterInTheNotesIsANewLine",
                          {{[](QWidget& d) {
                                RetypeField(*FieldCaptioned<QWidget>(d, kNotesCaption), "gate");
                                PressOn(d, Qt::Key_Return);
                                TypeOn(d, "code");
                                ClickButtonNamed(d, "OK");
                            },
                            ModalKeys::kNoKey}},
                          QDialog::Accepted,
                          "555-0100",
                          "gate\r\ncode",
                          {"a@example.com", "b@example.com"}},
        CustomerInputCase{"AddNewTakesTheTypedAddress",
                          {{[](QWidget& d) { ClickButtonNamed(d, "Add New"); }, Qt::Key_Return},
                           {[](QWidget& add) { TypeOn(add, "c@example.com"); }, Qt::Key_Return}},
                          QDialog::Accepted,
                          "555-0100",
                          "",
                          {"a@example.com", "b@example.com", "c@example.com"}},
        CustomerInputCase{"AddNewEscapedAddsNothing",
                          {{[](QWidget& d) { ClickButtonNamed(d, "Add New"); }, Qt::Key_Return},
                           {[](QWidget& add) { TypeOn(add, "c@example.com"); }, Qt::Key_Escape}},
                          QDialog::Accepted,
                          "555-0100",
                          "",
                          {"a@example.com", "b@example.com"}},
        CustomerInputCase{"DeleteRemovesTheChosenAddress",
                          {{[](QWidget& d) {
                                testsupport::ClickRow(*d.findChild<QListWidget*>(), 0);
                                ClickButtonNamed(d, "Delete");
                            },
                            Qt::Key_Return}},
                          QDialog::Accepted,
                          "555-0100",
                          "",
                          {"b@example.com"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The dialogs open in their first field with its text selected, as a person expects to type over
// it: the offered name of a new system, the mail server of the account.
TEST_F(Views, TypingReplacesTheFirstFieldsText) {
    CSentinaxDlgWindow window(email, gates, [](CSystem&, const CRefreshContext&) {});
    ASSERT_TRUE(ShowWithSamples(window));
    testsupport::ModalKeys answers(window);
    answers.Add(Qt::Key_Return, [](QWidget& dialog) {
        TypeOn(dialog, "Sample House");
        PressOn(dialog, Qt::Key_Tab);
        TypeOn(dialog, "001199");
    });
    window.Command(ID_CUSTOMERS_ADD)->trigger();
    EXPECT_TRUE(answers.Done());
    const std::vector<SystemPtr> systems = SystemsOf(window);
    ASSERT_EQ(systems.size(), 4u);
    EXPECT_EQ(systems.back()->Snapshot().name, "Sample House");
    EXPECT_EQ(systems.back()->Snapshot().adapterName, "Brenvik: 00-11-99");

    email.SetSmtpServer("mail.example.com");
    answers.Add(Qt::Key_Return, [](QWidget& dialog) { TypeOn(dialog, "smtp.example.org"); });
    window.Command(ID_EMAIL_SMTP)->trigger();
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(email.GetSmtpServer(), "smtp.example.org");
    window.close();
}

// "Show Email Log" from the menu gives the log the keys: Escape, pressed where the keys go,
// closes it.
TEST_F(Views, EmailLogFromTheMenuTakesEscape) {
    CSentinaxDlgWindow window(email, gates, [](CSystem&, const CRefreshContext&) {});
    ASSERT_TRUE(ShowWithSamples(window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Command(ID_EMAIL_LOG)->trigger();
    ASSERT_NE(EmailLogOf(window), nullptr);
    QWindow* log = EmailLogOf(window)->windowHandle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == log; }));
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return EmailLogOf(window) == nullptr; }));
    window.close();
}

// Picks the item of the window's menu by the mouse: a click on the menu's title in the menu bar,
// a click on the item.
void ChooseFromMenu(QMainWindow& window, const QString& menuTitle, const QString& itemText) {
    QMenuBar* bar = window.menuBar();
    for (QAction* menu : bar->actions()) {
        if (menu->text().remove('&') != menuTitle) continue;
        ClickOn(*bar, bar->actionGeometry(menu).center());
        QMenu* items = menu->menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(items));
        for (QAction* item : items->actions())
            if (item->text().remove('&') == itemText) return ClickOn(*items, items->actionGeometry(item).center());
        FAIL() << "no item " << itemText.toStdString();
    }
    FAIL() << "no menu " << menuTitle.toStdString();
}

// "Show Email Log" while the log is open behind the main window brings that log to the front
// with the keys (Escape then closes it), and opens no second one.
TEST_F(Views, EmailLogAskedForAgainComesToTheFront) {
    CSentinaxDlgWindow window(email, gates, [](CSystem&, const CRefreshContext&) {});
    ASSERT_TRUE(ShowWithSamples(window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ChooseFromMenu(window, "Email", "Show Email Log");
    ASSERT_NE(EmailLogOf(window), nullptr);
    QPointer<CEmailLogDlgWindow> log = EmailLogOf(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == log->windowHandle(); }));

    // The user goes back to the main window; the log stays open behind it.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); }));
    ChooseFromMenu(window, "Email", "Show Email Log");
    EXPECT_EQ(EmailLogOf(window), log.data());
    EXPECT_EQ(window.findChildren<CEmailLogDlgWindow*>().size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == log->windowHandle(); }));
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return EmailLogOf(window) == nullptr; }));
    window.close();
}

// The account settings: Enter stores what was typed, Escape keeps what was set.
TEST_F(Views, SmtpSettingsTakeEnterAndEscape) {
    email.SetSmtpServer("mail.example.com");
    const struct {
        Qt::Key key;
        int result;
        const char* kept;
    } cases[] = {{Qt::Key_Escape, QDialog::Rejected, "mail.example.com"},
                 {Qt::Key_Return, QDialog::Accepted, "smtp.example.org"}};
    for (const auto& c : cases) {
        CEmailSetDlgWindow dialog(nullptr, email);
        const std::vector<DialogInput> answers{
            {[](QWidget& d) { RetypeField(*d.findChildren<QLineEdit*>().value(0), "smtp.example.org"); }, c.key}};
        EXPECT_EQ(testsupport::RunAnswered(answers, [&] { return dialog.exec(); }), c.result);
        EXPECT_EQ(email.GetSmtpServer(), c.kept);
    }
}

// The About box closes by its OK button's Enter and by Escape; the errors list, which has no
// button, by Escape.
TEST_F(Views, AboutAndErrorsCloseByKey) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        CAboutDlgWindow about(nullptr);
        EXPECT_EQ(testsupport::RunAnswered({{{}, key}}, [&] { return about.exec(); }),
                  key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
    }
    CSystem system;
    EditRecord(system, [](CSystemRecord& record) { record.name = "Hollis Residence"; });
    CErrorsDlgWindow errors(nullptr, system);
    EXPECT_EQ(testsupport::RunAnswered({{{}, Qt::Key_Escape}}, [&] { return errors.exec(); }), QDialog::Rejected);
}

// Escape on the e-mail log, as its close box, asks its owner to close it.
TEST_F(Views, EmailLogClosesOnEscape) {
    bool closed = false;
    CEmailLogDlgWindow log(nullptr, email, [&] { closed = true; });
    ASSERT_TRUE(testsupport::ShowAndLetPaint(log));
    testsupport::RunLater([&] { PressOn(log, Qt::Key_Escape); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }));
}

constexpr int kHistoryAlarmsColumn = 14;

// A right click on a record's alarms shows its errors; a click on a record, then "Delete
// Entries" from the window's menu, by the mouse: the record is gone from the file and the list.
TEST_F(Views, HistoryDeletesTheClickedRecordFromItsMenu) {
    testsupport::VirtualClock clock;
    CSystem system;
    ASSERT_TRUE(StoreHistory(system, 3, clock));
    CHistoryDlgWindow history(system);
    std::string errorsTitle;
    const std::vector<DialogInput> answers{
        {[](QWidget& window) {
             auto& shown = dynamic_cast<CHistoryDlgWindow&>(window);
             CSortListWidget& list = *ListOf(shown);
             const QModelIndex alarms = list.model()->index(0, kHistoryAlarmsColumn);
             list.scrollTo(alarms);
             QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                               list.viewport()->mapTo(&window, list.visualRect(alarms).center()));
             testsupport::ClickRow(list, 1);
             QMenuBar* bar = shown.findChild<QMenuBar*>();
             ASSERT_NE(bar, nullptr);
             QAction* menu = bar->actions().value(0);
             ASSERT_NE(menu, nullptr);
             ClickOn(*bar, bar->actionGeometry(menu).center());
             QMenu* items = menu->menu();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(items));
             QAction* remove = items->actions().value(0);
             ASSERT_EQ(remove->text().toStdString(), "Delete Entries");
             ClickOn(*items, items->actionGeometry(remove).center());
         },
         Qt::Key_Escape},
        {[&](QWidget& errors) { errorsTitle = errors.windowTitle().toStdString(); }, Qt::Key_Escape}};
    EXPECT_TRUE(testsupport::RunAnswered(answers, [&] { return history.exec(); }).has_value());
    EXPECT_EQ(errorsTitle, "Hollis Residence Errors");
    EXPECT_EQ(ListOf(history)->model()->rowCount(), 2);
}

}  // namespace
