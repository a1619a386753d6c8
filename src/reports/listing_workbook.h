// The page the listings laid out in a new workbook share: margins of 0.6, 0.4,
// 0.3 and 0.4 inch (left, right, top, bottom), no page header or footer, and
// Arial fonts given by their character height on screen, numbered as listed.
#pragma once

#include "sheet/workbook_writer.h"

#include <QString>

#include <initializer_list>
#include <string>

namespace dajdor::reports {

struct ScreenFont {
  int pixels = 12;
  bool bold = false;
};

// The fonts of the notices form: 0 regular and 1 bold of 12 pixels, 2 bold of 16.
inline constexpr std::initializer_list<ScreenFont> kNoticeFonts{{12, false}, {12, true}, {16, true}};

void setUpListingPage(sheet::WorkbookWriter& out, std::initializer_list<ScreenFont> fonts);

// A text as the workbook writer takes it.
inline std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace dajdor::reports
