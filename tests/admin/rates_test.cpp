/*
 * Checks how Rates turns the text stored under a name into typed values. Numbers fall back to a
 * per-name initial value. Options read DA/NU text. Each year has its own closed flag. Zone and
 * rank have fixed defaults. The daily import time reads as midnight when its text is not a valid
 * time.
 */
#include "admin/rates.h"

#include <gtest/gtest.h>

using namespace dajdor::admin;

namespace {

TEST(Rates, NumbersFallBackToTheInputsInitialValue) {
  struct Case {
    const char* name;
    const char* text;
    double value;
  };
  // Trimmed digits are kept. Empty, non-numeric, negative, exponent and comma text all give the
  // name's initial value: 7 for ERED, 40 for EC1ZA, 0.1 for CotaMajC. Lookups ignore case, and an
  // unknown name falls back to 0.
  const Case cases[] = {
      {"ERED", "12", 12},      {"ERED", "", 7},           {"ERED", "abc", 7},
      {"ERED", "-3", 7},       {"ERED", " 9 ", 9},        {"EC1ZA", "1e3", 40},
      {"CotaMajC", "0.25", 0.25}, {"CotaMajC", "0,25", 0.1}, {"cotamajc", ".5", 0.5},
      {"NoSuchRate", "x", 0},  {"NoSuchRate", "3.5", 3.5},
  };
  for (const Case& c : cases) {
    Rates rates;
    rates.setText(c.name, c.text);
    EXPECT_DOUBLE_EQ(rates.value(c.name), c.value) << c.name << " '" << c.text << "'";
  }
  Rates rates;
  rates.setText("ICZAR4", "2.5");
  // whole() rounds the stored 2.5 up to 3, and names differing only in case reach the same entry.
  EXPECT_EQ(rates.whole("iczar4"), 3);
  EXPECT_EQ(rates.value("ICZAR4"), rates.value("ICZar4"));
}

TEST(Rates, OptionsAndTimeOfTheDailyImport) {
  Rates rates;
  EXPECT_TRUE(rates.previewReceipts());  // the check box starts checked
  EXPECT_FALSE(rates.bonusUnder50());
  // Option text is trimmed and compared without case, so " da " switches the option on.
  rates.setText("BONIF50", " da ");
  rates.setText("REDUCERE_JURIDICE", "NU");
  rates.setText(Rates::closedYearKey(2014), "DA");
  EXPECT_TRUE(rates.bonusUnder50());
  EXPECT_FALSE(rates.bonusLegalPersons());
  EXPECT_TRUE(rates.yearClosed(2014));
  EXPECT_FALSE(rates.yearClosed(2015));
  EXPECT_EQ(rates.defaultZone(), "A");
  EXPECT_EQ(rates.defaultRank(), "IV");

  const QList<QPair<QString, QTime>> times = {{"07:30:00", QTime(7, 30)},
                                              {"7:05", QTime(7, 5)},
                                              {"25:00", QTime(0, 0)},
                                              {"", QTime(0, 0)},
                                              {"ora 8", QTime(0, 0)}};
  for (const auto& [text, time] : times) {
    rates.setText("ORAAUTORA", text);
    EXPECT_EQ(rates.autoImportTime(), time) << text.toStdString();
  }
}

}  // namespace
