// The seven collection centralisers of bench-cash, each in a process of its own
// so its time and peak memory are the whole process's, as a user sees them.
#pragma once

#include <QString>

namespace bench {

// Runs `program DIR --centraliser N` for each report over the year of
// Chitante's documents and prints a Markdown table.
void printCentraliserTable(const QString& program, const QString& dir);
// The child's part: writes report N into a scratch folder, prints
// "<rows> <peak bytes>"; the exit code.
int runOneCentraliser(const QString& dir, int report);

}  // namespace bench
