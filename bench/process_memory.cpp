/*
 * Reads this process's resident, peak and anonymous memory from /proc/self/status, and restarts
 * the peak count through /proc/self/clear_refs.
 */
#include "process_memory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace bench {

ProcessMemory currentMemory() {
  ProcessMemory m;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    std::istringstream fields(line);
    std::string key;
    std::int64_t kilobytes = 0;
    fields >> key >> kilobytes;
    // The file gives kilobytes, so "VmRSS: 2048 kB" becomes 2097152 bytes; a key that never
    // appears leaves its field at 0.
    if (key == "VmRSS:") m.residentBytes = kilobytes * 1024;
    if (key == "VmHWM:") m.peakBytes = kilobytes * 1024;
    if (key == "RssAnon:") m.anonymousBytes = kilobytes * 1024;
  }
  return m;
}

bool resetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  // Writing 5 asks the kernel to reset the peak resident size of the process.
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

}  // namespace bench
