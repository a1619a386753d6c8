#include "store/engine/codepage.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace engine::codepage {
namespace {

// Code points of bytes 0x80..0xFF.
constexpr std::array<char32_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

const std::unordered_map<char32_t, unsigned char>& reverseTable() {
  static const auto table = [] {
    std::unordered_map<char32_t, unsigned char> t;
    for (unsigned i = 0; i < kHigh.size(); ++i) t.emplace(kHigh[i], static_cast<unsigned char>(0x80 + i));
    // Windows-1250 lacks the comma-below letters; Romanian text uses the cedilla forms.
    t.emplace(U'\u0218', 0xAA);  // Ș -> Ş
    t.emplace(U'\u0219', 0xBA);  // ș -> ş
    t.emplace(U'\u021A', 0xDE);  // Ț -> Ţ
    t.emplace(U'\u021B', 0xFE);  // ț -> ţ
    return t;
  }();
  return table;
}

// The UTF-8 length of a Windows-1250 byte: its code point is below 0x800 or not.
std::size_t utf8Length(unsigned char b) { return b < 0x80 ? 1 : kHigh[b - 0x80] < 0x800 ? 2 : 3; }

// Writes the UTF-8 form of a code point below 0x10000; returns the end.
char* writeUtf8(char* out, char32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Decodes one UTF-8 sequence at `i`; returns its length, 0 when invalid.
std::size_t decodeOne(std::string_view s, std::size_t i, char32_t& c) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  return len;
}

}  // namespace

std::string toUtf8(std::string_view cp1250) {
  // Most stored text is plain ASCII (checked eight bytes at a time), the same
  // bytes in both encodings; the rest is sized first, then written in place.
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t ascii = 0;
  for (std::uint64_t word = 0; ascii + 8 <= cp1250.size(); ascii += 8) {
    std::memcpy(&word, cp1250.data() + ascii, 8);
    if (word & kHighBits) break;
  }
  std::size_t size = ascii;
  for (std::size_t i = ascii; i < cp1250.size(); ++i) size += utf8Length(static_cast<unsigned char>(cp1250[i]));
  if (size == cp1250.size()) return std::string(cp1250);
  std::string out(size, '\0');
  char* at = out.data();
  for (const char ch : cp1250) {
    const auto b = static_cast<unsigned char>(ch);
    at = b < 0x80 ? writeUtf8(at, b) : writeUtf8(at, kHigh[b - 0x80]);
  }
  return out;
}

bool fromUtf8(std::string_view utf8, std::string& out, std::string& bad) {
  const auto& reverse = reverseTable();
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    if (b0 < 0x80) {
      out += utf8[i++];
      continue;
    }
    char32_t c = 0;
    const std::size_t len = decodeOne(utf8, i, c);
    if (len == 0) {
      bad = "\\x";
      const char* hex = "0123456789ABCDEF";
      bad += hex[b0 >> 4];
      bad += hex[b0 & 0xF];
      return false;
    }
    const auto found = reverse.find(c);
    if (found == reverse.end()) {
      bad = std::string(utf8.substr(i, len));
      return false;
    }
    out += static_cast<char>(found->second);
    i += len;
  }
  return true;
}

}  // namespace engine::codepage
