#include "enforce/compute_due.h"

namespace dajdor::enforce {
namespace {

// A fixed tax is due whole: its reduction is taken off the current amount.
void computeOtherTax(collect::OtherTaxLine& line) {
  line.CUR1 = line.SUMA - line.REDUC;
  line.REST1 = line.REST;
  line.DEPLATA = line.REST + line.CUR1;
}

std::int64_t reductionOffered(const collect::TaxLine& line, const DueTaxpayer& taxpayer, bool zeroReduction) {
  if (zeroReduction || line.SCUTIRE != 0 || !taxpayer.naturalPerson) return 0;
  return line.REDUC;
}

}  // namespace

std::int64_t ComputeDue(collect::Balance& rows, const DueTaxpayer& taxpayer, bool zeroReduction, const QDate& atDate,
                        int workYear) {
  rows.total = 0;
  for (collect::OtherTaxLine& line : rows.others) {
    computeOtherTax(line);
    rows.total += line.DEPLATA;
  }
  // Penalties on bought or increased debits run even for a taxpayer exempt
  // from penalties.
  for (collect::DebitLine& line : rows.debits) {
    collect::computeDebitLine(line, atDate);
    rows.total += line.DEPLATA;
  }
  for (collect::TaxLine& line : rows.taxes) {
    collect::computeTaxLineOffering(line, workYear, taxpayer.noPenalties, atDate,
                                    reductionOffered(line, taxpayer, zeroReduction));
    rows.total += line.DEPLATA;
  }
  return rows.total;
}

}  // namespace dajdor::enforce
