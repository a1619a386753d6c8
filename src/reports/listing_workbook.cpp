#include "reports/listing_workbook.h"

namespace dajdor::reports {

// Fonts are added in the order given, so each font's number is its position in the list.
void setUpListingPage(sheet::WorkbookWriter& out, std::initializer_list<ScreenFont> fonts) {
  for (const ScreenFont& font : fonts) out.addFont({"Arial", sheet::pointsFromPixels(font.pixels), font.bold});
  out.setMargins(0.6, 0.4, 0.3, 0.4);
  out.setHeader("");
  out.setFooter("");
}

}  // namespace dajdor::reports
