// The record row's edge cases: no records, two "#DBF" rows, no "#DBF" row, a date
// into a cell without a date format; a source that counts its records fills the
// sheet in blocks and saves it in pieces, to the same file as one read whole.
#include "sheet/list_template_fixture.h"
#include "sheet/record_rows.h"
#include "sheet/workbook.h"
#include "sheet/zip_package.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace sheet_test;
using sheet::FieldValue;

// The list template's record row sits at row 7 and the totals row just below it. With n records
// the totals row moves to row 7+n. With none, the record row is deleted and the totals row rises
// to row 7. Its SUM then covers only J6, and the formulas on both sheets that point at it follow
// it to J7.
TEST(RecordRows, NoRecordsDeletesTheTemplateRowAndTheTotalsShrink) {
  ScratchDir dir;
  writeListTemplate(dir / "model.xlsx");
  sheet::Workbook book((dir / "model.xlsx").string());
  sheet::Worksheet& lista = book.sheet(0);
  MemoryRecords none = numberedRecords(0);
  // The function returns the number of rows written, which is 0 here.
  EXPECT_EQ(sheet::fillRecordRows(lista, none), 0);
  EXPECT_EQ(lista.text(7, 9), "TOTAL");
  EXPECT_EQ(lista.formula(7, 10), "SUM(J6:J6)");
  EXPECT_EQ(lista.formula(9, 2), "J7*2");
  EXPECT_EQ(book.sheet(1).formula(1, 1), "Lista1!J7");
  book.save((dir / "out.xlsx").string());
  // the record row's validation and rule went with it, and no empty list is left
  const pugi::xml_document xml = readPart(dir / "out.xlsx", "xl/worksheets/sheet1.xml");
  EXPECT_FALSE(xml.child("worksheet").child("dataValidations"));
  EXPECT_FALSE(xml.child("worksheet").child("conditionalFormatting"));
  // The heading's A1:D1 merge is still the first merge left.
  EXPECT_STREQ(xml.child("worksheet").child("mergeCells").child("mergeCell").attribute("ref").value(), "A1:D1");
}

// Rows 4 and 6 both carry "#DBF" in column C. findRecordRow takes the later one.
TEST(RecordRows, OnlyTheLastMarkedRowIsRepeated) {
  ScratchDir dir;
  TemplateParts parts;
  parts.sheets = {{"Foaie1", "<sheetData>" + row(4, {textCell("A4", "#NUMEP"), textCell("B4", "sus"), textCell("C4", "#DBF")}) +
                                 row(6, {textCell("A6", "#NUMEP"), textCell("C6", "#DBF")}) + "</sheetData>"}};
  writeTemplate(dir / "model.xlsx", parts);
  sheet::Workbook book((dir / "model.xlsx").string());
  sheet::Worksheet& sheet = book.sheet(0);
  EXPECT_EQ(sheet::findRecordRow(sheet), 6);
  MemoryRecords records({"NUMEP"}, {{FieldValue::ofText("Ana")}, {FieldValue::ofText("Dan")}});
  EXPECT_EQ(sheet::fillRecordRows(sheet, records), 2);
  // The earlier marked row keeps its placeholders and text. Only its "#DBF" marker is cleared.
  EXPECT_EQ(sheet.text(4, 1), "#NUMEP");
  EXPECT_EQ(sheet.text(4, 2), "sus");
  EXPECT_EQ(sheet.value(4, 3).kind, sheet::CellValue::Kind::Empty);
  // The two records fill row 6 and one new row 7 below it.
  EXPECT_EQ(sheet.text(6, 1), "Ana");
  EXPECT_EQ(sheet.text(7, 1), "Dan");
  EXPECT_EQ(sheet.lastRow(), 7);
}

TEST(RecordRows, WithoutARecordRowNothingChanges) {
  ScratchDir dir;
  TemplateParts parts;
  parts.sheets = {{"Foaie1", "<sheetData>" + row(2, {textCell("A2", "#NUMEP")}) + "</sheetData>"}};
  writeTemplate(dir / "model.xlsx", parts);
  sheet::Workbook book((dir / "model.xlsx").string());
  MemoryRecords records({"NUMEP"}, {{FieldValue::ofText("Ana")}});
  // Without a "#DBF" row the call writes nothing and returns 0.
  EXPECT_EQ(sheet::fillRecordRows(book.sheet(0), records), 0);
  EXPECT_EQ(book.sheet(0).text(2, 1), "#NUMEP");
  EXPECT_EQ(book.sheet(0).lastRow(), 2);
}

TEST(RecordRows, ADateInACellWithoutDateFormatGetsOne) {
  ScratchDir dir;
  TemplateParts parts;
  // Format 0 is plain. Format 1 adds font 1 and border 1 but has no date format. Format 2 uses the
  // custom date format 165.
  parts.cellFormats = "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
                      "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"1\" applyBorder=\"1\"/>"
                      "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>";
  parts.numberFormats = "<numFmt numFmtId=\"165\" formatCode=\"[$-418]d\\ mmmm\\ yyyy\"/>";
  // A3 takes the date through format 1, which lacks a date format. B3 takes it through format 2,
  // which has one.
  parts.sheets = {{"Foaie1", "<sheetData>" +
                                 row(3, {textCell("A3", "#ZIUA", 1), textCell("B3", "#ZIUA", 2), textCell("C3", "#DBF")}) +
                                 "</sheetData>"}};
  writeTemplate(dir / "model.xlsx", parts);
  sheet::Workbook book((dir / "model.xlsx").string());
  MemoryRecords records({"ZIUA"}, {{FieldValue::ofDate(std::chrono::year{2014} / 1 / 1)}});
  sheet::fillRecordRows(book.sheet(0), records);
  book.save((dir / "out.xlsx").string());

  sheet::Workbook saved((dir / "out.xlsx").string());
  // A3's new format is index 3, appended after the template's three formats. That makes four in
  // all.
  const int plain = saved.sheet(0).style(3, 1);
  EXPECT_EQ(saved.sheet(0).style(3, 2), 2);  // its own date format is kept
  const pugi::xml_document styles = readPart(dir / "out.xlsx", "xl/styles.xml");
  const pugi::xml_node root = styles.child("styleSheet");
  std::vector<pugi::xml_node> xfs;
  for (pugi::xml_node xf : root.child("cellXfs").children("xf")) xfs.push_back(xf);
  ASSERT_EQ(xfs.size(), 4u);
  ASSERT_EQ(plain, 3);
  // the dated copy keeps the cell's font and border
  EXPECT_STREQ(xfs[3].attribute("fontId").value(), "1");
  EXPECT_STREQ(xfs[3].attribute("borderId").value(), "1");
  const std::string id = xfs[3].attribute("numFmtId").value();
  // The added number format is "dd.mm.yyyy". The numFmts count becomes 2: the template's 165 plus
  // this new one.
  EXPECT_STREQ(root.child("numFmts").find_child_by_attribute("numFmtId", id.c_str()).attribute("formatCode").value(),
               "dd.mm.yyyy");
  EXPECT_EQ(root.child("numFmts").attribute("count").as_int(), 2);
  EXPECT_EQ(saved.sheet(0).date(3, 1), std::chrono::year{2014} / 1 / 1);
}

// The same records, telling their number beforehand as the listings' sources do.
class CountedRecords : public sheet::RecordSource {
 public:
  explicit CountedRecords(int count) : records_(numberedRecords(count)), count_(static_cast<std::size_t>(count)) {}
  std::vector<std::string> fieldNames() const override { return records_.fieldNames(); }
  bool next() override { return records_.next(); }
  FieldValue field(std::size_t index) const override { return records_.field(index); }
  // The count is fixed at construction and does not go down as next() advances.
  std::optional<std::size_t> count() const override { return count_; }

 private:
  MemoryRecords records_;
  std::size_t count_;
};

TEST(RecordRows, CountedRecordsInBlocksGiveTheFileOfRecordsReadWhole) {
  ScratchDir dir;
  writeListTemplate(dir / "model.xlsx");
  // More records than a block of copies and than a piece of the saved part.
  constexpr int kRecords = 5000;
  sheet::Workbook whole((dir / "model.xlsx").string());
  MemoryRecords uncounted = numberedRecords(kRecords);
  // The uncounted fill is the reference that the block-filled file must match.
  EXPECT_EQ(sheet::fillRecordRows(whole.sheet(0), uncounted), kRecords);
  whole.save((dir / "whole.xlsx").string());
  sheet::Workbook blocks((dir / "model.xlsx").string());
  CountedRecords counted(kRecords);
  EXPECT_EQ(sheet::fillRecordRows(blocks.sheet(0), counted), kRecords);
  blocks.save((dir / "blocks.xlsx").string());

  const sheet::ZipPackage expected = sheet::ZipPackage::read((dir / "whole.xlsx").string());
  const sheet::ZipPackage got = sheet::ZipPackage::read((dir / "blocks.xlsx").string());
  // The listed parts must match byte for byte.
  for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/sharedStrings.xml",
                           "xl/workbook.xml", "xl/styles.xml"})
    EXPECT_EQ(got.part(part), expected.part(part)) << part;

  // The streamed part's local header carries its sizes, not a ZIP64 extra field.
  std::ifstream file(dir / "blocks.xlsx", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The header signature is built with an explicit length of 4 bytes.
  const std::string name = "xl/worksheets/sheet1.xml", localHeader("PK\x03\x04", 4);
  // A local header's fixed part is 30 bytes long, and the part's name follows right after it. The
  // loop steps past each header whose name differs, until it finds the header of sheet1.xml.
  std::size_t at = bytes.find(localHeader);
  while (at != std::string::npos && bytes.compare(at + 30, name.size(), name) != 0)
    at = bytes.find(localHeader, at + 4);
  ASSERT_NE(at, std::string::npos);
  // Reads a little-endian 16-bit field.
  const auto little16 = [&](std::size_t offset) {
    return static_cast<unsigned char>(bytes[offset]) | static_cast<unsigned char>(bytes[offset + 1]) << 8;
  };
  EXPECT_EQ(little16(at + 4), 20);   // version needed: 2.0, no ZIP64
  // Offset 28 holds the length of the extra field.
  EXPECT_EQ(little16(at + 28), 0);  // no extra field

  sheet::Workbook saved((dir / "blocks.xlsx").string());
  // Records start at row 7, so last is 7+5000-1 = 12006. The totals row is 12007, which gives
  // SUM(J6:J12006) and Lista1!J12007.
  const int last = 7 + kRecords - 1;
  EXPECT_EQ(saved.sheet(0).formula(last, 12), "J" + std::to_string(last) + "-K" + std::to_string(last));
  EXPECT_EQ(saved.sheet(0).number(last, 1), kRecords);
  EXPECT_EQ(saved.sheet(0).formula(last + 1, 10), "SUM(J6:J" + std::to_string(last) + ")");
  EXPECT_EQ(saved.sheet(1).formula(1, 1), "Lista1!J" + std::to_string(last + 1));
}

}  // namespace
