// make-templates DIR: writes the spreadsheet templates the program embeds into
// DIR. Each is a plain A4 page: the header markers, a bordered table whose
// record row carries "#DBF" beyond its last column, and a totals row whose SUM
// ranges start at the heading so they grow over every inserted record.
#include "templates.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "make-templates DIR\n");
    return 2;
  }
  if (!templates::writeCashTemplates(argv[1]) || !templates::writeListingTemplates(argv[1]) ||
      !templates::writeCentraliserTemplates(argv[1]) || !templates::writeArrearsTemplates(argv[1]) ||
      !templates::writeBordereauTemplates(argv[1])) {
    std::fprintf(stderr, "Templates could not be written into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
