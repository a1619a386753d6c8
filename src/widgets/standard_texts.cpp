/*
 * Gives Qt's own widgets Romanian texts and its calendars a Romanian locale. The texts come from a
 * constant table that RomanianStandardTexts loads into a hash keyed by context and source text; as
 * an installed translator, it is asked whenever a Qt widget translates a string.
 * RomanianCalendars, an application-wide event filter, sets the locale of each calendar widget as
 * it is polished and leaves every other widget's locale alone. installRomanianStandardTexts
 * creates both as children of the application, so they live as long as it does, and creates them
 * only on its first call.
 */
#include "widgets/standard_texts.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLocale>
#include <QTranslator>

namespace dajdor {
namespace {

// One row of the table. context is the class name Qt passes when it asks for a text, and english
// must equal Qt's source text exactly, with its '&' mnemonics, '%1' places and line breaks, or the
// row is never found. romanian is read as Latin-1 in the constructor, so it must keep to that set;
// the rows use plain letters without diacritics.
struct Text {
  const char* context;
  const char* english;
  const char* romanian;
};

// Qt's source texts, as its widgets ask for them, and what the clerk reads.
constexpr Text kTexts[] = {
    // The standard buttons of every dialog.
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Renunt"},
    {"QPlatformTheme", "&Yes", "&Da"},
    {"QPlatformTheme", "&No", "&Nu"},
    {"QPlatformTheme", "Yes to &All", "Da la &toate"},
    {"QPlatformTheme", "N&o to All", "N&u la toate"},
    {"QPlatformTheme", "Save", "Salveaza"},
    {"QPlatformTheme", "Save All", "Salveaza tot"},
    {"QPlatformTheme", "Open", "Deschide"},
    {"QPlatformTheme", "Close", "Inchide"},
    {"QPlatformTheme", "Apply", "Aplica"},
    {"QPlatformTheme", "Reset", "Reseteaza"},
    {"QPlatformTheme", "Help", "Ajutor"},
    {"QPlatformTheme", "Discard", "Nu salva"},
    {"QPlatformTheme", "Abort", "Abandoneaza"},
    {"QPlatformTheme", "Retry", "Reincearca"},
    {"QPlatformTheme", "Ignore", "Ignora"},
    {"QPlatformTheme", "Restore Defaults", "Valorile initiale"},
    // The folder and file choosers.
    {"QFileDialog", "Look in:", "Cauta in:"},
    {"QFileDialog", "Back", "Inapoi"},
    {"QFileDialog", "Forward", "Inainte"},
    {"QFileDialog", "Parent Directory", "Directorul parinte"},
    {"QFileDialog", "Create New Folder", "Director nou"},
    {"QFileDialog", "List View", "Lista"},
    {"QFileDialog", "Detail View", "Detalii"},
    {"QFileDialog", "File &name:", "&Nume fisier:"},
    {"QFileDialog", "Files of type:", "Fisiere de tipul:"},
    {"QFileDialog", "Directory:", "Director:"},
    {"QFileDialog", "&Choose", "&Alege"},
    {"QFileDialog", "&Open", "&Deschide"},
    {"QFileDialog", "&Save", "&Salveaza"},
    {"QFileDialog", "Open", "Deschide"},
    {"QFileDialog", "Save As", "Salveaza ca"},
    {"QFileDialog", "Find Directory", "Alegeti directorul"},
    {"QFileDialog", "All Files (*)", "Toate fisierele (*)"},
    {"QFileDialog", "Directories", "Directoare"},
    {"QFileDialog", "Recent Places", "Locuri recente"},
    {"QFileDialog", "&Rename", "&Redenumeste"},
    {"QFileDialog", "&Delete", "&Sterge"},
    {"QFileDialog", "Show &hidden files", "Arata fisierele &ascunse"},
    {"QFileDialog", "&New Folder", "Director &nou"},
    {"QFileDialog", "New Folder", "Director nou"},
    {"QFileDialog", "Folder", "Director"},
    {"QFileDialog", "File", "Fisier"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Sigur stergeti '%1'?"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 exista deja.\nIl inlocuim?"},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nDirectorul nu exista.\nVerificati numele directorului."},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFisierul nu exista.\nVerificati numele fisierului."},
    {"QFileSystemModel", "Name", "Nume"},
    {"QFileSystemModel", "Size", "Marime"},
    {"QFileSystemModel", "Type", "Tip"},
    {"QFileSystemModel", "Kind", "Tip"},
    {"QFileSystemModel", "Date Modified", "Modificat la"},
    {"QFileSystemModel", "My Computer", "Calculatorul meu"},
    {"QFileSystemModel", "Computer", "Calculator"},
    // The menus of text inputs.
    {"QLineEdit", "&Undo", "&Anuleaza"},
    {"QLineEdit", "&Redo", "&Refa"},
    {"QLineEdit", "Cu&t", "&Taie"},
    {"QLineEdit", "&Copy", "&Copiaza"},
    {"QLineEdit", "&Paste", "&Lipeste"},
    {"QLineEdit", "Delete", "Sterge"},
    {"QLineEdit", "Select All", "Selecteaza tot"},
    {"QWidgetTextControl", "&Copy", "&Copiaza"},
    {"QWidgetTextControl", "Select All", "Selecteaza tot"},
    {"QAbstractSpinBox", "&Select All", "&Selecteaza tot"},
    {"QAbstractSpinBox", "&Step up", "&Creste"},
    {"QAbstractSpinBox", "Step &down", "&Scade"},
    // The print preview and its toolbar.
    {"QPrintPreviewDialog", "Print Preview", "Previzualizare"},
    {"QPrintPreviewDialog", "Next page", "Pagina urmatoare"},
    {"QPrintPreviewDialog", "Previous page", "Pagina anterioara"},
    {"QPrintPreviewDialog", "First page", "Prima pagina"},
    {"QPrintPreviewDialog", "Last page", "Ultima pagina"},
    {"QPrintPreviewDialog", "Fit width", "Cat latimea ferestrei"},
    {"QPrintPreviewDialog", "Fit page", "Pagina intreaga"},
    {"QPrintPreviewDialog", "Zoom in", "Mareste"},
    {"QPrintPreviewDialog", "Zoom out", "Micsoreaza"},
    {"QPrintPreviewDialog", "Portrait", "Portret"},
    {"QPrintPreviewDialog", "Landscape", "Peisaj"},
    {"QPrintPreviewDialog", "Show single page", "O singura pagina"},
    {"QPrintPreviewDialog", "Show facing pages", "Doua pagini alaturate"},
    {"QPrintPreviewDialog", "Show overview of all pages", "Toate paginile"},
    {"QPrintPreviewDialog", "Print", "Listeaza"},
    {"QPrintPreviewDialog", "Page setup", "Asezare in pagina"},
    {"QPrintPreviewDialog", "Page Setup", "Asezare in pagina"},
    // The printing dialog.
    {"QPrintDialog", "Print", "Listare"},
    {"QPrintDialog", "&Print", "&Listeaza"},
    {"QPrintDialog", "&Options >>", "&Optiuni >>"},
    {"QPrintDialog", "&Options <<", "&Optiuni <<"},
    {"QPrintDialog", "Print to File (PDF)", "Listare in fisier (PDF)"},
    {"QPrintDialog", "Local file", "Fisier local"},
    {"QPrintDialog", "Write PDF file", "Scrie un fisier PDF"},
    {"QPrintDialog", "All Pages", "Toate paginile"},
    {"QPrintDialog", "Odd Pages", "Paginile impare"},
    {"QPrintDialog", "Even Pages", "Paginile pare"},
    {"QPrintDialog", "Left to Right, Top to Bottom", "De la stanga la dreapta, de sus in jos"},
    {"QPrintDialog", "Left to Right, Bottom to Top", "De la stanga la dreapta, de jos in sus"},
    {"QPrintDialog", "Right to Left, Bottom to Top", "De la dreapta la stanga, de jos in sus"},
    {"QPrintDialog", "Right to Left, Top to Bottom", "De la dreapta la stanga, de sus in jos"},
    {"QPrintDialog", "Bottom to Top, Left to Right", "De jos in sus, de la stanga la dreapta"},
    {"QPrintDialog", "Bottom to Top, Right to Left", "De jos in sus, de la dreapta la stanga"},
    {"QPrintDialog", "Top to Bottom, Left to Right", "De sus in jos, de la stanga la dreapta"},
    {"QPrintDialog", "Top to Bottom, Right to Left", "De sus in jos, de la dreapta la stanga"},
    {"QPrintWidget", "Printer", "Imprimanta"},
    {"QPrintWidget", "&Name:", "&Nume:"},
    {"QPrintWidget", "P&roperties", "P&roprietati"},
    {"QPrintWidget", "Location:", "Locul:"},
    {"QPrintWidget", "Preview", "Previzualizare"},
    {"QPrintWidget", "Type:", "Tip:"},
    {"QPrintWidget", "Output &file:", "&Fisierul:"},
    {"QPrintSettingsOutput", "Print range", "Ce se listeaza"},
    {"QPrintSettingsOutput", "Print all", "Tot"},
    {"QPrintSettingsOutput", "Pages from", "Paginile de la"},
    {"QPrintSettingsOutput", "to", "pana la"},
    {"QPrintSettingsOutput", "Pages", "Paginile"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Paginile sau intervalele, despartite prin virgula; un interval este dat de doua numere legate prin "
     "cratima. De exemplu: 3,5-7,9 listeaza paginile 3, 5, 6, 7 si 9."},
    {"QPrintSettingsOutput", "Current Page", "Pagina curenta"},
    {"QPrintSettingsOutput", "Selection", "Selectia"},
    {"QPrintSettingsOutput", "Page Set:", "Care pagini:"},
    {"QPrintSettingsOutput", "Output Settings", "Exemplare"},
    {"QPrintSettingsOutput", "Copies:", "Numar de exemplare:"},
    {"QPrintSettingsOutput", "Collate", "Exemplar dupa exemplar"},
    {"QPrintSettingsOutput", "Reverse", "In ordine inversa"},
    {"QPrintSettingsOutput", "Copies", "Exemplare"},
    {"QPrintSettingsOutput", "Color Mode", "Culori"},
    {"QPrintSettingsOutput", "Color", "Color"},
    {"QPrintSettingsOutput", "Grayscale", "Tonuri de gri"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Fata-verso"},
    {"QPrintSettingsOutput", "Off", "Nu"},
    {"QPrintSettingsOutput", "Long side binding", "Intoarcere pe latura lunga"},
    {"QPrintSettingsOutput", "Short side binding", "Intoarcere pe latura scurta"},
    {"QPrintSettingsOutput", "Options", "Optiuni"},
    // The page setup.
    {"QPageSetupWidget", "Paper", "Hartia"},
    {"QPageSetupWidget", "Page size:", "Formatul:"},
    {"QPageSetupWidget", "Width:", "Latimea:"},
    {"QPageSetupWidget", "Height:", "Inaltimea:"},
    {"QPageSetupWidget", "Paper source:", "Sursa hartiei:"},
    {"QPageSetupWidget", "Orientation", "Orientarea"},
    {"QPageSetupWidget", "Portrait", "Portret"},
    {"QPageSetupWidget", "Landscape", "Peisaj"},
    {"QPageSetupWidget", "Reverse landscape", "Peisaj intors"},
    {"QPageSetupWidget", "Reverse portrait", "Portret intors"},
    {"QPageSetupWidget", "Margins", "Marginile"},
    {"QPageSetupWidget", "top margin", "marginea de sus"},
    {"QPageSetupWidget", "left margin", "marginea din stanga"},
    {"QPageSetupWidget", "right margin", "marginea din dreapta"},
    {"QPageSetupWidget", "bottom margin", "marginea de jos"},
    {"QPageSetupWidget", "Page Layout", "Asezarea paginilor"},
    {"QPageSetupWidget", "Page order:", "Ordinea paginilor:"},
    {"QPageSetupWidget", "Pages per sheet:", "Pagini pe foaie:"},
    {"QPageSetupWidget", "Millimeters (mm)", "Milimetri (mm)"},
    {"QPageSetupWidget", "Inches (in)", "Inchi (in)"},
    {"QPageSetupWidget", "Points (pt)", "Puncte (pt)"},
    {"QPageSetupWidget", "Custom", "Alt format"},
};

// A translator with no translation file: it answers from the table alone, so nothing has to be
// found on disk at run time.
class RomanianStandardTexts : public QTranslator {
 public:
  explicit RomanianStandardTexts(QObject* parent) : QTranslator(parent) {
    // Each row is inserted under its joined key, so two rows with the same context and source text
    // would leave only the later one. Rows that differ only in case, such as 'Page setup' and
    // 'Page Setup' of the print preview, are separate keys. So are equal texts in different
    // contexts, such as 'Portrait' of the preview and of the page setup.
    for (const Text& t : kTexts) texts_.insert(key(t.context, t.english), QString::fromLatin1(t.romanian));
  }

  // Disambiguation and plural count are not looked at: a source text maps to one answer. A pair
  // not in the table gives a null string, which Qt takes as no translation, so it shows the
  // English source text.
  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    return texts_.value(key(context, sourceText));
  }
  // QTranslator reports itself empty when it has loaded no file, which is always the case here;
  // answering false makes Qt count this translator as holding texts.
  bool isEmpty() const override { return false; }

 private:
  // Context and text are joined by the unit separator 0x1f, which occurs in none of the table's
  // contexts or texts, so no two pairs make the same key: ('QLineEdit', '&Copy') gives
  // 'QLineEdit', 0x1f, '&Copy'. The context, a class name, is read as Latin-1 and the text as
  // UTF-8.
  static QString key(const char* context, const char* text) {
    return QLatin1String(context) + QLatin1Char('\x1f') + QString::fromUtf8(text);
  }

  // Filled once in the constructor; translate only reads it.
  QHash<QString, QString> texts_;
};

// Month and day names come from a calendar's locale, not from translations.
// Only calendars get the Romanian one: elsewhere numbers keep their '.'.
class RomanianCalendars : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    // QEvent::Polish reaches a widget before it is first shown, so each calendar has Romanian
    // month and day names before it paints, including calendars created later. The filter sits on
    // the application, so it sees this event for every object.
    if (event->type() == QEvent::Polish)
      if (auto* calendar = qobject_cast<QCalendarWidget*>(watched))
        calendar->setLocale(QLocale(QLocale::Romanian, QLocale::Romania));
    // Never consumes the event: polishing goes on as usual for the calendar and for every other
    // object.
    return false;
  }
};

}  // namespace

void installRomanianStandardTexts(QCoreApplication& app) {
  // The translator is looked for by type among the application's direct children. Both objects are
  // made together on the first call, so finding it means the filter exists too. Without this
  // check, a second call would add another translator and a second filter doing the same work.
  if (app.findChild<RomanianStandardTexts*>(QString(), Qt::FindDirectChildrenOnly)) return;
  // Installed through the static call, which puts it ahead of translators installed earlier, so
  // its texts are asked for first.
  QCoreApplication::installTranslator(new RomanianStandardTexts(&app));
  // Parented to the application like the translator, so both are deleted with it.
  app.installEventFilter(new RomanianCalendars(&app));
}

}  // namespace dajdor
