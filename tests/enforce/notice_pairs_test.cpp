// The pairs of one notice: heading, group blocks with their credit rule, items,
// fixed taxes and debits, each with its placeholder when there is nothing.
#include "enforce/notice_pairs.h"

#include <gtest/gtest.h>

namespace dajdor::enforce {
namespace {

// Keys in the order of the pairs, with repeated keys kept.
QList<QByteArray> keys(const NoticePairs& pairs) {
  QList<QByteArray> k;
  for (const auto& pair : pairs) k.append(pair.first);
  return k;
}

// Every value given to one key, in order, since a key such as [Judet] or [Detalii1] can appear
// more than once.
QList<QByteArray> valuesOf(const NoticePairs& pairs, const QByteArray& key) {
  QList<QByteArray> values;
  for (const auto& [k, value] : pairs)
    if (k == key) values.append(value.rtf());
  return values;
}

// A computed tax line whose amount to pay is the sum of its three parts.
collect::TaxLine computed(const char* group, std::int64_t arrears, std::int64_t current, std::int64_t penalties) {
  collect::TaxLine line;
  line.GRUPA = group;
  line.RAM1 = arrears;
  line.CUR1 = current;
  line.MAJOR1 = penalties;
  line.DEPLATA = arrears + current + penalties;
  return line;
}

const NoticeHeading kHeading{{"Brasov", "Primaria Dealu", "4384206", "Dealu"}, "DEALU", QDate(2014, 5, 2)};
// A natural person, which gives the C.N.P. label.
const NoticeTaxpayer kPerson{5, "12", "POPESCU ION", "1700101123456", "FIZICA", "NU"};

TEST(NoticePairsTest, AGroupShowsItsCreditOnlyWhenArrearsAndCurrentAreNegative) {
  struct Case {
    std::int64_t arrears, current;
    QByteArray sold, rest, curent;
  };
  // When arrears plus current fall below zero, the credit goes to SOLD and REST and CURENT show 0.
  // For example, -130 + 100 = -30 gives SOLD 30. A sum of exactly 0, as in -100 + 100, leaves the
  // raw figures.
  const Case cases[] = {
      {-30, 100, "0", "-30", "100"},  // a credit smaller than the year's amount only lowers it
      {-130, 100, "30", "0", "0"},
      {20, 0, "0", "20", "0"},
      {-100, 100, "0", "-100", "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrears);
    collect::Balance due;
    due.taxes = {computed("Impozit pe cladiri", c.arrears, c.current, 0)};
    const NoticePairs pairs = noticePairs(kHeading, kPerson, 1, due, {});
    EXPECT_EQ(valuesOf(pairs, "[SOLD1]"), QList<QByteArray>{c.sold});
    EXPECT_EQ(valuesOf(pairs, "[REST1]"), QList<QByteArray>{c.rest});
    EXPECT_EQ(valuesOf(pairs, "[CURENT1]"), QList<QByteArray>{c.curent});
  }
}

TEST(NoticePairsTest, HeadingGroupsItemsTaxesAndDebitsInModelOrder) {
  collect::Balance due;
  due.taxes = {computed("Impozit pe cladiri", 0, 100, 2), computed("Impozit pe mijloace de transport", 10, 0, 0)};
  collect::OtherTaxLine paidTax, tax;
  paidTax.DENUM = "Taxa firma";
  tax.DENUM = "Taxa salubrizare";
  tax.DOCJUS = "Decizia 4";
  tax.DINDATA = QDate(2014, 2, 1);
  tax.DEPLATA = 40;
  due.others = {paidTax, tax};
  collect::DebitLine debit;
  debit.DENUM = "Autoturism";
  debit.DOCJUS = "Contract 9";
  debit.DINDATA = QDate(2014, 3, 31);
  debit.SUMAC = 200;
  debit.MAJOR = 8;
  debit.DEPLATA = 208;
  due.debits = {debit};
  // Set to 102 + 10 + 40 + 208 = 360, which is what [Total] shows.
  due.total = 102 + 10 + 40 + 208;
  // Items go to the block of their group in list order. The transport group has none and gets "- -
  // -".
  const QList<NoticeItem> items = {{"Impozit pe cladiri", "Casa   : 80mp;"},
                                   {"Impozit pe teren intravilan", "Curte   : 500mp;"},
                                   {"Impozit pe cladiri", "Anexa   : 12.5mp;"}};

  const NoticePairs pairs = noticePairs(kHeading, kPerson, 7, due, items);

  // Heading keys come first, with [Judet] again after [Localitate], then [Total], then each
  // group's six figures followed by its details, and finally [Taxe] and [DEBITE].
  const QList<QByteArray> expectedKeys = {
      "[Judet]",   "[PRIMARIA]", "[Nr]",       "[Data]",     "[CUI]",     "[NumeP]",    "[CNP]",
      "[TIPCNP]",  "[ROL]",      "[Localitate]", "[Judet]",  "[Total]",   "[GRUPA1]",   "[SOLD1]",
      "[REST1]",   "[CURENT1]",  "[PENAL1]",   "[TOTAL1]",   "[Detalii1]", "[Detalii1]", "[GRUPA2]",
      "[SOLD2]",   "[REST2]",    "[CURENT2]",  "[PENAL2]",   "[TOTAL2]",  "[Detalii2]", "[Taxe]",
      "[DEBITE]"};
  EXPECT_EQ(keys(pairs), expectedKeys);
  EXPECT_EQ(valuesOf(pairs, "[Nr]"), QList<QByteArray>{"7"});
  EXPECT_EQ(valuesOf(pairs, "[Data]"), QList<QByteArray>{"02.05.2014"});
  EXPECT_EQ(valuesOf(pairs, "[TIPCNP]"), QList<QByteArray>{"C.N.P."});
  EXPECT_EQ(valuesOf(pairs, "[Total]"), QList<QByteArray>{"360"});
  // TOTAL1 is the line's DEPLATA: 0 + 100 + 2.
  EXPECT_EQ(valuesOf(pairs, "[TOTAL1]"), QList<QByteArray>{"102"});
  EXPECT_EQ(valuesOf(pairs, "[PENAL1]"), QList<QByteArray>{"2"});
  EXPECT_EQ(valuesOf(pairs, "[Detalii1]"), (QList<QByteArray>{"Casa   : 80mp;", "Anexa   : 12.5mp;"}));
  EXPECT_EQ(valuesOf(pairs, "[Detalii2]"), QList<QByteArray>{"- - -"});
  // The tax with nothing set is left out, so only the waste collection tax is listed, with its
  // document and date.
  EXPECT_EQ(valuesOf(pairs, "[Taxe]"), QList<QByteArray>{R"(Taxa salubrizare Decizia 4 din 01.02.2014  : \tab 40 lei.)"});
  EXPECT_EQ(valuesOf(pairs, "[DEBITE]"),
            QList<QByteArray>{
                R"(Autoturism Contract 9 / 31.03.2014  : \tab restanta : 200\tab majorari : 8\tab total :208 lei.)"});
}

TEST(NoticePairsTest, NothingToListGivesTheSinglePlaceholderValues) {
  collect::Balance due;
  collect::OtherTaxLine paid;
  // Default-constructed lines in others and debits, with no groups at all, make a notice that has
  // nothing to list.
  due.others = {paid};
  collect::DebitLine settled;
  due.debits = {settled};
  // A legal person, labelled C.F. instead of C.N.P.
  const NoticeTaxpayer company{6, "13", "SC DEALU SRL", "RO123", "JURIDICA", "NU"};
  const NoticePairs pairs = noticePairs(kHeading, company, 1, due, {});
  EXPECT_EQ(valuesOf(pairs, "[TIPCNP]"), QList<QByteArray>{"C.F."});
  EXPECT_EQ(valuesOf(pairs, "[Taxe]"), QList<QByteArray>{" - "});
  // With nothing to debit, [DEBITE] is dropped and the pairs end with [Debite] holding the
  // placeholder instead.
  EXPECT_TRUE(valuesOf(pairs, "[DEBITE]").isEmpty());
  EXPECT_EQ(valuesOf(pairs, "[Debite]"), QList<QByteArray>{" - "});
  EXPECT_EQ(keys(pairs).last(), "[Debite]");
}

}  // namespace
}  // namespace dajdor::enforce
