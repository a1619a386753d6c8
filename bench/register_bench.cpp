// bench-register DIR: the taxpayer register on a data directory made by
// gen-commune, with the domain alone and through the window (offscreen):
// opening the register, choosing a village, typing a name prefix and typing a
// role, one keystroke at a time. The directory is not modified: the register's
// tables are copied into a scratch folder first.
#include "register/register_list.h"
#include "register/ui/register_window.h"
#include "session/app_context.h"
#include "store/lists.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace {

using dajdor::reg::RegisterList;
using dajdor::reg::SearchInput;

// Goals each row is judged against, by its worst sample: under 300 ms to open the register, under
// 30 ms for a village choice or a keystroke.
constexpr double kOpenGoalMs = 300;
constexpr double kKeystrokeGoalMs = 30;

// Wall time of one call in milliseconds, from the timer's nanoseconds: 2,500,000 ns gives 2.5 ms.
double millis(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// One row of the printed table: its label, every timing taken for it, and the goal all of them
// must stay under.
struct Row {
  std::string what;
  std::vector<double> samples;
  double goal;
  // Upper median of a sorted copy: samples 1, 2, 3, 9 give index 2, so 3; a row with no samples
  // gives 0.
  double median() const {
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[sorted.size() / 2];
  }
  // The slowest sample decides whether the goal is met; an empty row gives 0.
  double worst() const { return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end()); }
};

// What an operator types: the first letters of a name in the middle of a
// village, and a role of that village, one character at a time.
struct Typing {
  QString village;
  QString name;
  QString role;
};

// One typing per village whose filtered list is not empty: the taxpayer in the middle of that list
// gives the first six letters of its name and its role. Villages with no rows are skipped. The
// filter is cleared at the end, so the list is left unfiltered.
std::vector<Typing> typingsFor(RegisterList& list, const QStringList& villages) {
  std::vector<Typing> typings;
  for (const QString& village : villages) {
    list.setFilter(village, {});
    if (list.count() == 0) continue;
    const dajdor::reg::Taxpayer t = list.taxpayer(list.count() / 2);
    typings.push_back({village, t.name.left(6), t.role});
  }
  list.setFilter({}, {});
  return typings;
}

// Prints a Markdown table; a row whose worst sample reaches its goal sets status to 1, which main
// returns, and status is never set back to 0 here.
void print(const char* title, const std::vector<Row>& rows, int& status) {
  std::cout << "\n| " << title << " | Median | Worst | Goal |\n|---|---:|---:|---|\n";
  for (const Row& row : rows) {
    const bool met = row.worst() < row.goal;
    if (!met) status = 1;
    // snprintf cuts a line longer than the buffer rather than writing past it.
    char line[200];
    std::snprintf(line, sizeof line, "| %s | %.2f ms | %.2f ms | under %.0f ms: %s |\n", row.what.c_str(),
                  row.median(), row.worst(), row.goal, met ? "met" : "MISSED");
    std::cout << line;
  }
}

// Times RegisterList with no window: a first open, five more opens of the same list on the same
// database, then for each typing one village search and one search per typed prefix, so a
// six-letter name gives six name samples, from one letter to six.
std::vector<Row> domainRows(const QString& dataDir, const QStringList& villages) {
  Row cold{"open the register (first statement on the table)", {}, kOpenGoalMs};
  Row warm{"open the register again", {}, kOpenGoalMs};
  Row village{"choose a village", {}, kKeystrokeGoalMs};
  Row name{"type a name, per keystroke", {}, kKeystrokeGoalMs};
  Row role{"type a role, per keystroke", {}, kKeystrokeGoalMs};
  auto db = std::make_unique<engine::Database>(dataDir.toStdString());
  RegisterList list;
  // The first open runs on a freshly made list and database, so it is kept in a row of its own.
  cold.samples.push_back(millis([&] { list.open(*db, dataDir); }));
  for (int i = 0; i < 5; ++i) warm.samples.push_back(millis([&] { list.open(*db, dataDir); }));
  for (const Typing& t : typingsFor(list, villages)) {
    village.samples.push_back(millis([&] { list.search(SearchInput::Village, {t.village, {}, {}}); }));
    for (int n = 1; n <= t.name.size(); ++n)
      name.samples.push_back(millis([&] { list.search(SearchInput::Name, {t.village, t.name.left(n), {}}); }));
    for (int n = 1; n <= t.role.size(); ++n)
      role.samples.push_back(millis([&] { list.search(SearchInput::Role, {t.village, {}, t.role.left(n)}); }));
  }
  return {cold, warm, village, name, role};
}

// Times the window offscreen through its own widgets: building it once, opening the register five
// times, then choosing villages and clicking real keys into the page's inputs.
std::vector<Row> windowRows(const QString& appDir, const QStringList& villages) {
  Row build{"build the window (once per run)", {}, 2000};
  Row open{"open the register", {}, kOpenGoalMs};
  Row village{"choose a village", {}, kKeystrokeGoalMs};
  Row name{"type a name, per keystroke", {}, kKeystrokeGoalMs};
  Row role{"type a role, per keystroke", {}, kKeystrokeGoalMs};
  dajdor::AppContext context;
  context.paths = dajdor::Paths::forAppDir(appDir);
  context.database = std::make_unique<engine::Database>(context.paths.dataDir.toStdString());
  context.villages = villages;
  std::unique_ptr<dajdor::reg::RegisterWindow> window;
  build.samples.push_back(millis([&] { window = std::make_unique<dajdor::reg::RegisterWindow>(context); }));
  for (int i = 0; i < 5; ++i) {
    // Every open but the first follows a close, so each measured open starts from a closed
    // register.
    if (i > 0) window->close();
    open.samples.push_back(millis([&] {
      window->openRegister();
      // Processing pending events inside the timed work also counts what the open queues, such as
      // repaints.
      QApplication::processEvents();
    }));
  }
  // A separate list on the same database, used only to choose the typings.
  RegisterList list;
  list.open(*context.database, context.paths.dataDir);
  // The page and its inputs are found by their object names under the window.
  QWidget* page = window->findChild<QWidget*>("IdentificareP");
  auto* combo = page->findChild<QComboBox*>("SatCombo");
  auto* nameEdit = page->findChild<QLineEdit*>("CapGosp");
  auto* roleEdit = page->findChild<QLineEdit*>("ROLEd");
  const auto keystroke = [](QLineEdit* edit, QChar c) {
    return millis([&] {
      // A character with no Latin-1 form (toLatin1 gives 0) is typed as 'X'.
      QTest::keyClick(edit, c.toLatin1() ? c.toLatin1() : 'X');
      QApplication::processEvents();
    });
  };
  for (const Typing& t : typingsFor(list, villages)) {
    village.samples.push_back(millis([&] {
      combo->setCurrentIndex(combo->findText(t.village));
      // activated is emitted by hand because Qt sends it only on user interaction, and
      // setCurrentIndex does not.
      emit combo->activated(combo->currentIndex());
      QApplication::processEvents();
    }));
    // Each input is cleared outside the timing, so the typed prefix grows from empty.
    nameEdit->clear();
    for (const QChar c : t.name) name.samples.push_back(keystroke(nameEdit, c));
    roleEdit->clear();
    for (const QChar c : t.role) role.samples.push_back(keystroke(roleEdit, c));
  }
  return {build, open, village, name, role};
}

}  // namespace

int main(int argc, char** argv) {
  // The window needs a platform even with no display; a platform already set in the environment is
  // kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Exit code 2 for wrong arguments, 1 when the scratch folder cannot be made, otherwise the
  // status the tables leave.
  if (argc != 2 || !QDir(argv[1]).exists()) {
    std::cerr << "Utilizare: bench-register DIRECTOR\n"
                 "  DIRECTOR: un director de date scris de gen-commune (nu este modificat).\n";
    return 2;
  }
  QTemporaryDir appDir;
  if (!appDir.isValid() || !QDir().mkpath(appDir.filePath("Data"))) {
    std::cerr << "bench-register: nu pot crea un director temporar.\n";
    return 1;
  }
  // User settings are sent into the scratch folder, so the run writes none of the user's own.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, appDir.filePath("machine"));
  const QDir source(QString::fromLocal8Bit(argv[1]));
  const QString dataDir = appDir.filePath("Data");
  // Only these two tables are copied into the scratch Data folder, so all the register's writes
  // land there.
  for (const QString& file : {QStringLiteral("Gospodar.dbf"), QStringLiteral("DefZone.dbf")})
    QFile::copy(source.filePath(file), dataDir + "/" + file);

  QStringList villages;
  {
    // The database lives only in this block and is destroyed before the timed parts build their
    // own.
    engine::Database db(dataDir.toStdString());
    villages = dajdor::FillVillageList(db, dataDir);
  }
  int status = 0;
  std::cout << "\nRegister on " << argv[1] << " (" << villages.size() << " villages)\n";
  print("Domain", domainRows(dataDir, villages), status);
  print("Window, offscreen", windowRows(appDir.path(), villages), status);
  return status;
}
