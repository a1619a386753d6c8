// The preview window shows the laid-out pages through the same painter routine
// as the PDF, large enough to read and with the program's Romanian texts;
// printing without a printer is reported, not pretended.
#include "report/ui/report_preview_dialog.h"

#include "report/receipt_fixture.h"
#include "report/receipt_report.h"
#include "store/qt_printers.h"
#include "support/screenshots.h"
#include "widgets/program_setup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>
#include <QPrinterInfo>
#include <QTimer>

namespace dajdor::report {
namespace {

TEST(ReportPreviewDialog, ShowsTheReceiptLargeEnoughToReadWithRomanianToolsAndClosesWithoutPrinting) {
  setUpProgram(*qApp, "Dajdor 2014");
  QString seenTitle;
  QString seenName;
  QSize seenSize;
  // Starting from CustomZoom means the FitToWidth check below can only pass if the dialog itself
  // chose that mode.
  QPrintPreviewWidget::ZoomMode seenZoom = QPrintPreviewWidget::CustomZoom;
  QStringList seenTips;
  // The preview is modal, so previewReport blocks in its own event loop; this zero-delay timer is
  // queued before that call and runs inside that loop, once the dialog is the active modal window.
  QTimer::singleShot(0, [&] {
    // The lambda stores what it sees in the locals captured by reference, and the checks run on
    // them only after previewReport has returned.
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seenTitle = dialog->windowTitle();
    seenName = dialog->objectName();
    seenSize = dialog->size();
    seenZoom = dialog->findChild<QPrintPreviewWidget*>()->zoomMode();
    // Collects the tooltip of each toolbar action that is not a separator and has one, keeping
    // toolbar order, so the expected list checks both the Romanian wording and the order of the
    // tools.
    for (const QToolBar* bar : dialog->findChildren<QToolBar*>())
      for (const QAction* action : bar->actions())
        if (!action->isSeparator() && !action->toolTip().isEmpty()) seenTips.append(action->toolTip());
    // Lets the pending layout and paint events run so the screenshot shows the rendered receipt,
    // not an empty frame.
    QApplication::processEvents();
    dajdor::testing::screenshot(*dialog, "report_preview.png");
    // Closing as with the cancel button ends the modal loop, so previewReport returns and nothing
    // is sent to a printer.
    dialog->reject();
  });
  // A preview that the user closes without printing still counts as success.
  EXPECT_TRUE(previewReport(layOutReceipt(testing::sampleReceipt(3)), nullptr));
  EXPECT_EQ(seenTitle, "Chitanta");
  EXPECT_EQ(seenName, "ReportPreview");
  // The dialog must fill at least 80% of the available screen in each direction, using integer
  // division; an available area of 1920×1040 needs at least 1536×832.
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  EXPECT_GE(seenSize.width(), screen.width() * 8 / 10);
  EXPECT_GE(seenSize.height(), screen.height() * 8 / 10);
  EXPECT_EQ(seenZoom, QPrintPreviewWidget::FitToWidth);
  EXPECT_EQ(seenTips, QStringList({"Cat latimea ferestrei", "Pagina intreaga", "Micsoreaza", "Mareste", "Portret",
                                   "Peisaj", "Prima pagina", "Pagina anterioara", "Pagina urmatoare", "Ultima pagina",
                                   "O singura pagina", "Doua pagini alaturate", "Toate paginile", "Asezare in pagina",
                                   "Listeaza"}));
}

// Every caption, label, choice and tooltip a dialog shows.
QStringList shownTexts(const QWidget& dialog) {
  // The window title comes first; each button adds both its text and its tooltip, so many entries
  // are empty until the removal below.
  QStringList texts{dialog.windowTitle()};
  for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) texts << b->text() << b->toolTip();
  for (const QLabel* l : dialog.findChildren<QLabel*>()) texts << l->text();
  for (const QGroupBox* g : dialog.findChildren<QGroupBox*>()) texts << g->title();
  for (const QComboBox* c : dialog.findChildren<QComboBox*>())
    for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
  // QString comparison goes by content, so this drops null and empty entries alike, for example
  // the tooltip of a button that has none.
  texts.removeAll(QString());
  return texts;
}

TEST(ReportPreviewDialog, ThePrintingAndPageSetupDialogsOfThePreviewSpeakRomanian) {
  setUpProgram(*qApp, "Dajdor 2014");
  // The dialogs are shown without exec(), so the test carries on at once and reads their widgets
  // while they are open.
  QPrinter printer;
  QPrintDialog printing(&printer);
  printing.show();
  dajdor::testing::screenshot(printing, "print_dialog.png");
  const QStringList printingTexts = shownTexts(printing);
  // QStringList::contains matches whole entries, so each expected text must equal a caption
  // exactly, including the mnemonic ampersand, as in "&Nume:".
  for (const char* romanian : {"Listare", "Imprimanta", "&Nume:", "Ce se listeaza", "Numar de exemplare:", "&Listeaza",
                               "Renunt", "&Optiuni >>", "Toate paginile"})
    EXPECT_TRUE(printingTexts.contains(romanian)) << romanian;
  // Checking that the English captions are absent shows that the Romanian texts replaced them
  // rather than being added next to them.
  for (const char* english : {"Printer", "Copies:", "Print range", "&Print", "Cancel", "All Pages"})
    EXPECT_FALSE(printingTexts.contains(english)) << english;

  QPageSetupDialog setup(&printer);
  setup.show();
  dajdor::testing::screenshot(setup, "page_setup_dialog.png");
  const QStringList setupTexts = shownTexts(setup);
  for (const char* romanian : {"Hartia", "Formatul:", "Orientarea", "Portret", "Peisaj", "Marginile", "Milimetri (mm)"})
    EXPECT_TRUE(setupTexts.contains(romanian)) << romanian;
  for (const char* english : {"Paper", "Page size:", "Orientation", "Portrait", "Margins", "Millimeters (mm)"})
    EXPECT_FALSE(setupTexts.contains(english)) << english;
}

TEST(ReportPreviewDialog, PrintingWithoutAPrinterFails) {
  // With a default printer present, printReport could really print, so the test runs only where
  // none is installed and then expects failure.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  EXPECT_FALSE(printReport(layOutReceipt(testing::sampleReceipt(1))));
}

}  // namespace
}  // namespace dajdor::report
