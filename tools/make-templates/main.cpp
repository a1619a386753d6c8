// make-templates DIR: writes the spreadsheet templates the program embeds
// (resources/*.xlsx) into DIR.
#include "template_formats.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "make-templates DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  using namespace templates;
  for (bool (*write)(const std::string&) :
       {writeRegister, writePayments, writeAccountNameCentraliser, writeAccountTotals, writeArrearsCollected})
    if (!write(dir)) {
      std::fprintf(stderr, "Templates could not be written into %s\n", argv[1]);
      return 1;
    }
  return 0;
}
