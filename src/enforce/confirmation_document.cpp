/*
 * Prints the "Confirmare de primire a debitelor" for one confirmation. It fills the RTF model in
 * the data directory with the confirmation's fields and the local settings through TRTFReplace.
 * The order is fixed: check that the model exists, read the confirmation, set the source, then
 * WriteHeader, the pairs, AppendBody, CloseDocument and OpenDocument. Every failure is reported
 * through interaction and returns false.
 */
#include "enforce/confirmation_document.h"

#include "enforce/confirmations.h"
#include "store/text_rules.h"

#include <QFileInfo>

namespace dajdor::enforce {

QString confirmationModelPath(const QString& dataDir) { return dataDir + "/ConfirmareD.rtf"; }

bool PrintConfirmation(TRTFReplace& document, const EnforcementContext& context, std::int64_t IDCONF,
                       Interaction& interaction) {
  const QString title = QStringLiteral("Listare Confirmare de primire a debitelor");
  const QString model = confirmationModelPath(context.dataDir);
  // The model's existence is checked before anything is read from the database.
  if (!QFileInfo(model).isFile()) {
    interaction.error(title, "Fisierul \\DATA\\ConfirmareD.rtf nu exista!\rActualizati programul!");
    return false;
  }
  const auto c = readConfirmation(context.data, context.dataDir, IDCONF);
  if (!c) {
    interaction.error(title, QStringLiteral("Nu exista confirmarea cu IDCONF %1.").arg(IDCONF));
    return false;
  }
  document.setRTFSursa(model);
  // The county, locality and fiscal-code labels are read from rates and trimmed.
  const auto setting = [&](const char* name) { return context.rates.text(QString::fromLatin1(name)).trimmed(); };
  const auto number = [](std::int64_t n) { return QString::number(n); };
  // The && chain stops at the first step that fails, so a failed append does not go on to close or
  // open the document.
  const bool written = [&] {
    if (!document.WriteHeader()) return false;
    document.AddPair("[JUDET]", setting("JudetulLab"));
    document.AddPair("[LOCALITATEA]", setting("LocalitateaLab"));
    document.AddPair("[CF]", setting("CUILab"));
    document.AddPair("[NRCONF]", number(c->NRCONF));
    document.AddPair("[DATACONF]", documentDate(c->DATACONF));
    document.AddPair("[BORDNR]", number(c->BORDNR));
    document.AddPair("[BORDATA]", documentDate(c->BORDATA));
    document.AddPair("[CODCL]", c->CODCL);
    document.AddPair("[NUMEDEST]", c->NUMEDEST);
    document.AddPair("[ADRDEST]", c->ADRDEST);
    document.AddPair("[ROL]", c->ROL);
    document.AddPair("[NUMEP]", c->NUMEP);
    document.AddPair("[ADRESA]", c->ADRESA);
    document.AddPair("[LOCDEST]", c->LOCDEST);
    document.AddPair("[SUMA]", number(c->SUMA));
    // The amount in words is built from the same decimal text that fills [SUMA].
    document.AddPair("[SUMATEXT]", AmountInWords(number(c->SUMA)));
    document.AddPair("[ADRNR]", number(c->ADRNR));
    document.AddPair("[ADRDATA]", documentDate(c->ADRDATA));
    document.AddPair("[NATCL]", c->NATCL);
    document.AddPair("[SATUL]", c->SATUL);
    return document.AppendBody(1) && document.CloseDocument() && document.OpenDocument();
  }();
  // errorText is shown for a failure at any of the document's steps.
  if (!written) interaction.error(title, document.errorText());
  return written;
}

}  // namespace dajdor::enforce
