// The templates make-templates writes, by family; each false when a file
// could not be written.
#pragma once

#include <string>

namespace templates {

// RegCasa.xlsx, ListPlat.xlsx
bool writeCashTemplates(const std::string& dir);
// The listings of "Liste si Formulare": Amenzi1, Scutiri, ListaAuto,
// Peste12, Cladiri, TE, SAnalitica and the registers RMTeren, RMCladiri, RMAuto,
// MatricTot, PazaPSI.
bool writeListingTemplates(const std::string& dir);
// The collection centralisers: BordRCInc, ModConTot, ChitRam.
bool writeCentraliserTemplates(const std::string& dir);
// The arrears and collection lists: ModelRam, CenRes, Grad.
bool writeArrearsTemplates(const std::string& dir);
// The debit bordereaux: BDBS.
bool writeBordereauTemplates(const std::string& dir);

}  // namespace templates
