/*
 * Turns the header and the declared vehicles into the namespaced Patrimoniu XML, held in a byte
 * array. Writer wraps a QXmlStreamWriter over the output buffer and passes every text attribute
 * through xmlSafe. The root element carries the town hall, the declarant and the vehicle count.
 * After that comes one Auto element per vehicle, holding an empty Registru, Date_auto and
 * Proprietar element. Each attribute call must directly follow the writeEmptyElement or
 * writeStartElement it belongs to, because QXmlStreamWriter attaches attributes to the element it
 * opened last.
 */
#include "reports/patrimven_xml.h"

#include "store/text_rules.h"

#include <QXmlStreamWriter>

namespace dajdor::reports {
namespace {

const QString kNamespace = QStringLiteral("mfp:anaf:patrimoniu:v1");
const QString kSchemaInstance = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kStreet = QStringLiteral("PRINCIPALA");

// Replaces every character below 0x20, tab and newline included, with a space. QXmlStreamWriter
// still escapes markup characters such as & and <.
QString xmlSafe(QString text) {
  for (QChar& c : text)
    if (c.unicode() < 0x20) c = QLatin1Char(' ');
  return text;
}

class Writer {
 public:
  explicit Writer(QByteArray& out) : xml_(&out) { xml_.setAutoFormatting(true); }

  QXmlStreamWriter& xml() { return xml_; }
  void attribute(const QString& name, const QString& value) { xml_.writeAttribute(name, xmlSafe(value)); }
  void attribute(const QString& name, qint64 value) { xml_.writeAttribute(name, QString::number(value)); }
  // An empty value leaves the attribute out entirely instead of writing it blank.
  void optional(const QString& name, const QString& value) {
    if (!value.isEmpty()) attribute(name, value);
  }

 private:
  QXmlStreamWriter xml_;
};

void writeRegister(Writer& w, const PatrimVenHeader& h, const VehicleOwner& o) {
  w.xml().writeEmptyElement(QStringLiteral("Registru"));
  w.attribute("Id_Registru", o.role);
  w.attribute("Rec", "0");
  w.attribute("Den_loc_prop", h.locality);
  w.attribute("Tip_loc", "Com");
  w.attribute("Cod_loc_prop", "0");
  w.attribute("Tip_artera", "Str");
  w.attribute("Den_art_prop", kStreet);
  w.optional("Nr_postal_prop", o.address);
}

void writeOwnerIdentity(Writer& w, const VehicleOwner& o) {
  // Without a code, none of the identity attributes is written, not even the name.
  if (o.code.isEmpty()) return;
  w.attribute("Cnp_cui", o.code);
  if (!o.naturalPerson) {
    w.attribute("denumire_firma", o.name);
    return;
  }
  // A natural person's name is split with FirstWord into nume and AfterFirstWord into prenume. A
  // company gets its whole name as denumire_firma.
  w.attribute("nume", FirstWord(o.name));
  w.attribute("prenume", AfterFirstWord(o.name));
}

void writeOwner(Writer& w, const PatrimVenHeader& h, const VehicleOwner& o) {
  w.xml().writeEmptyElement(QStringLiteral("Proprietar"));
  w.attribute("Id_proprietar", o.role);
  w.attribute("Tip_prop", "1");
  w.attribute("Denumire_judet", h.county);
  w.attribute("Denumire_localitate", h.locality);
  w.attribute("Tip_loc", "Com");
  w.attribute("Cod_localitate", "0");
  w.attribute("Cod_artera", "0");
  w.attribute("Tip_artera", "Str");
  w.attribute("Denumire_artera", kStreet);
  w.optional("Nr_postal", o.address);
  w.attribute("Cota", "100");
  writeOwnerIdentity(w, o);
  // The vehicle counts as acquired on the last day of the previous year; work year 2024 gives
  // "31.12.2023".
  w.attribute("Data_dobandire", "31.12." + QString::number(h.workYear - 1));
  // An owner with exempt vehicles is declared 100 percent exempt, and everyone else 0.
  w.attribute("Proc_scu_transport", o.exemptVehicles ? "100" : "0");
}

void writeVehicle(Writer& w, const PatrimVenHeader& h, const DeclaredVehicle& v) {
  // Auto is the only element here that has children, so it needs the matching writeEndElement
  // below.
  w.xml().writeStartElement(QStringLiteral("Auto"));
  writeRegister(w, h, v.owner);
  w.xml().writeEmptyElement(QStringLiteral("Date_auto"));
  w.attribute("Tip_mijloc_auto", v.type);
  w.attribute("Capacitate_cilindrica", v.capacity);
  writeOwner(w, h, v.owner);
  w.xml().writeEndElement();
}

}  // namespace

QByteArray patrimVenXml(const PatrimVenHeader& header, const QList<DeclaredVehicle>& vehicles) {
  QByteArray out;
  Writer w(out);
  w.xml().writeStartDocument(QStringLiteral("1.0"));
  w.xml().writeDefaultNamespace(kNamespace);
  w.xml().writeNamespace(kSchemaInstance, QStringLiteral("xsi"));
  // The root is in the default namespace declared just above, so the child elements written
  // without a namespace fall in it too.
  w.xml().writeStartElement(kNamespace, QStringLiteral("Patrimoniu"));
  w.attribute("Cui_primarie", header.fiscalCode);
  // The format has no leading zeros, so 5 March 2024 is written "5.3.2024".
  w.attribute("Data_raportarii", header.reportDate.toString(QStringLiteral("d.M.yyyy")));
  w.attribute("nume_declar", header.declarant.name);
  w.attribute("prenume_declar", header.declarant.firstName);
  w.attribute("functie_declar", header.declarant.function);
  // totalPlata_A holds the number of vehicles, which is also the number of Auto elements that
  // follow.
  w.attribute("totalPlata_A", vehicles.size());
  for (const DeclaredVehicle& v : vehicles) writeVehicle(w, header, v);
  w.xml().writeEndElement();
  w.xml().writeEndDocument();
  return out;
}

}  // namespace dajdor::reports
