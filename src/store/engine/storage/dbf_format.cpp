/*
 * Reads and writes the fixed dBase layout: parse checks a whole-file image's header, descriptors,
 * padding and record count against each other, makeLayout and buildHeader produce a fresh header
 * for validated fields, and stamp fills in the count, date and change counter before a write.
 * decode and encode convert one field's bytes to and from a Value, and storedKey and valueKey
 * reduce a stored field and a compared value to the same key text, so hash-index lookups match
 * only values that encode would store identically. Every failure that reaches the user throws
 * Error with a Romanian message naming table and field.
 */
#include "store/engine/field_fit.h"
#include "store/engine/storage/dbf_format.h"

#include "store/engine/codepage.h"
#include "store/engine/storage/dbf_number.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <strings.h>
#include <cstring>
#include <ctime>

namespace engine::dbf {
namespace {

// Little-endian read of `width` bytes starting at `at`: the highest byte is shifted in first, so
// bytes 0x61 0x00 read as 97; width must not exceed 4.
std::uint32_t readLe(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

// Writes the low `width` bytes of `v`, least significant first; any higher bits are dropped.
void writeLe(char* bytes, std::size_t at, std::uint64_t v, int width) {
  for (int i = 0; i < width; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

[[noreturn]] void damaged(const std::string& table, const std::string& why) {
  throw Error("Tabela " + table + " nu poate fi citită: " + why + ".");
}

std::string fieldContext(const std::string& table, const FieldDesc& field) {
  return "câmpul " + field.name + " " + describe(field) + " al tabelei " + table;
}

std::string display(const Value& v) {
  if (v.isText()) return v.textRef();
  return v.toString();
}

// Drops trailing blanks and NUL bytes, giving an empty view for an all-blank field; the word loop
// only skips blank words, and NULs are left to the byte loop.
std::string_view trimRight(std::string_view s) {
  // Wide fields are mostly padding: blanks are skipped eight at a time first.
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
  std::uint64_t word = 0;
  while (s.size() >= 8 && (std::memcpy(&word, s.data() + s.size() - 8, 8), word == kEightBlanks)) s.remove_suffix(8);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

// At most 10 characters, the room a descriptor gives a name before its NUL, starting with a letter
// and otherwise letters, digits or underscore.
bool validName(const std::string& name) {
  if (name.empty() || name.size() > 10 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Writes eight digits and a NUL, so `out` needs 9 bytes; callers must keep the year within four
// digits.
void setDate(DayNumber day, char* out) {
  int y = 0, m = 0, d = 0;
  dateFromDay(day, y, m, d);
  std::snprintf(out, 9, "%04d%02d%02d", y, m, d);
}

// Accepts a date, a number taken as a day number, or text that parseDate reads; a year outside
// 1..9999 is refused because it would not fill exactly the eight YYYYMMDD bytes.
bool dateKey(const Value& v, std::string& key) {
  DayNumber day = 0;
  if (v.isDate() || v.isNumber()) {
    day = v.toDay();
  } else if (v.isText()) {
    if (!parseDate(v.textRef(), day)) return false;
  } else {
    return false;
  }
  int y = 0, m = 0, d = 0;
  dateFromDay(day, y, m, d);
  if (y < 1 || y > 9999) return false;
  char buf[9];
  setDate(day, buf);
  key.assign(buf, 8);
  return true;
}

// A date put into a numeric field is stored as its day number, so messages show that same number.
std::string numberText(const Value& v) {
  if (v.isDate()) return std::to_string(v.toDay());
  return display(v);
}

// The canonical text of an exact number (what canonicalNumber makes of its
// digits): an exact Value keeps no trailing zero decimals, so its parts print it.
bool exactKey(const Value& v, std::string& key) {
  const std::int64_t m = v.mantissa();
  // Negating through unsigned keeps the most negative mantissa representable.
  std::uint64_t magnitude = m < 0 ? 0 - static_cast<std::uint64_t>(m) : static_cast<std::uint64_t>(m);
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  std::string_view text(digits, static_cast<std::size_t>(end - digits));
  const auto scale = static_cast<std::size_t>(v.scale());
  key.clear();
  if (m < 0) key += '-';
  // With mantissa -5 and scale 2 the digits "5" are no longer than the scale, giving "-0.05";
  // mantissa 12345 and scale 2 give "123.45".
  if (text.size() <= scale) {
    key += "0.";
    key.append(scale - text.size(), '0');
    key += text;
  } else {
    key += text.substr(0, text.size() - scale);
    if (scale > 0) key += '.', key += text.substr(text.size() - scale);
  }
  return true;
}

}  // namespace

std::string describe(const FieldDesc& field) {
  switch (field.type) {
    case 'N':
    case 'F':
      return std::string(1, field.type) + "(" + std::to_string(field.length) + "," + std::to_string(field.decimals) + ")";
    case 'C':
      return "C(" + std::to_string(field.length) + ")";
    default:
      return std::string(1, field.type);
  }
}

Parsed parse(const std::string& table, std::string_view image) {
  // The file must hold at least the 32-byte prefix and one more byte for the terminator.
  if (image.size() < kPrefixSize + 1) damaged(table, "fișierul este prea scurt pentru un antet dBase");
  Parsed p;
  p.layout.headerLength = readLe(image, 8, 2);
  p.layout.recordLength = readLe(image, 10, 2);
  const std::uint32_t declared = readLe(image, 4, 4);
  if (p.layout.headerLength < kPrefixSize + 1 || p.layout.headerLength > image.size())
    damaged(table, "lungimea antetului (" + std::to_string(p.layout.headerLength) + ") nu se potrivește cu fișierul");
  if (p.layout.recordLength < 1) damaged(table, "lungimea înregistrării este 0");
  // The descriptors run up to the terminator, which must lie inside the header.
  std::uint32_t offset = 0;
  std::size_t at = kPrefixSize;
  for (; at < p.layout.headerLength && image[at] != kTerminator; at += kDescriptorSize) {
    // A descriptor is taken only if it ends before the header length, which leaves room for the
    // terminator after it; otherwise the check below reports the header as too short.
    if (at + kDescriptorSize >= p.layout.headerLength) break;
    FieldDesc f;
    const std::string_view rawName = image.substr(at, 11);
    f.name = std::string(rawName.substr(0, rawName.find('\0')));
    while (!f.name.empty() && f.name.back() == ' ') f.name.pop_back();
    f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(image[at + 11])));
    f.length = static_cast<unsigned char>(image[at + 16]);
    f.decimals = static_cast<unsigned char>(image[at + 17]);
    // Text fields longer than 255 keep the high byte of the length in the decimals byte: length
    // byte 44 with decimals 1 reads as 300, mirroring buildHeader.
    if (f.type == 'C') f.length += 256 * f.decimals, f.decimals = 0;  // long text fields of some writers
    if (f.name.empty() || f.length == 0) damaged(table, "descriptorul de câmp " + std::to_string(p.layout.fields.size() + 1) + " este invalid");
    // Offsets count from 0 after the deletion flag, so the first field is at 0 and each next one
    // follows the previous length.
    p.layout.offsets.push_back(offset);
    offset += static_cast<std::uint32_t>(f.length);
    p.layout.fields.push_back(std::move(f));
  }
  if (at >= p.layout.headerLength || image[at] != kTerminator)
    damaged(table, "lungimea antetului (" + std::to_string(p.layout.headerLength) +
                       ") nu cuprinde descrierea câmpurilor și terminatorul ei");
  if (p.layout.fields.empty()) damaged(table, "nu are niciun câmp");
  // Between the terminator and the records other writers leave zeros (or, in Visual
  // FoxPro tables, a 263-byte link to their database). Anything else means the
  // header length points into the records.
  const std::size_t gap = p.layout.headerLength - (at + 1);
  const std::string_view padding = image.substr(at + 1, gap);
  // Version bytes 0x30, 0x31 and 0x32 are the only ones that allow the 263-byte gap; every other
  // file needs all-zero padding.
  const bool foxPro = image[0] == 0x30 || image[0] == 0x31 || image[0] == 0x32;
  if (padding.find_first_not_of('\0') != std::string_view::npos && !(foxPro && gap == 263))
    damaged(table, "lungimea antetului (" + std::to_string(p.layout.headerLength) + ") nu corespunde câmpurilor (" +
                       std::to_string(at + 1) + ")");
  // The record length is the sum of the field lengths plus the deletion flag: fields of 10 and 8
  // need 19.
  if (offset + 1 != p.layout.recordLength)
    damaged(table, "lungimea înregistrării din antet (" + std::to_string(p.layout.recordLength) +
                       ") nu corespunde câmpurilor (" + std::to_string(offset + 1) + ")");
  const std::uint64_t available = (image.size() - p.layout.headerLength) / p.layout.recordLength;
  p.count = declared;
  // A count beyond the whole records present is cut to what the file holds and recorded as damage,
  // and the trailing-bytes check is skipped.
  if (declared > available) {
    p.count = static_cast<std::uint32_t>(available);
    p.damage = "antetul declară " + std::to_string(declared) + " înregistrări, fișierul conține " +
               std::to_string(available);
    return p;
  }
  // Past the declared records only end markers or padding: anything else (records
  // start with ' ' or '*') means the count is wrong. They are kept, never cut off.
  const std::size_t dataEnd = p.layout.headerLength + std::size_t(declared) * p.layout.recordLength;
  // Only 0x1A and NUL may follow the declared records; with header 97, record length 19 and 3
  // declared records the check starts at byte 154. The declared count is kept and only the damage
  // note is set.
  if (image.substr(dataEnd).find_first_not_of(std::string_view("\x1A\0", 2)) != std::string_view::npos)
    p.damage = "antetul declară " + std::to_string(declared) + " înregistrări, fișierul are loc pentru " +
               std::to_string(available);
  return p;
}

Layout makeLayout(const std::string& table, const std::vector<FieldDesc>& fields) {
  Layout l;
  std::uint32_t offset = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    FieldDesc f = fields[i];
    const std::string where = "câmpul " + f.name + " al tabelei " + table;
    if (!validName(f.name)) throw Error("Numele de câmp „" + f.name + "” nu este valid pentru tabela " + table + " (cel mult 10 litere, cifre sau _).");
    // Duplicate names are compared without regard to case, since buildHeader stores names
    // upper-cased.
    for (std::size_t k = 0; k < i; ++k)
      if (strcasecmp(fields[k].name.c_str(), f.name.c_str()) == 0)
        throw Error("Câmpul " + f.name + " apare de două ori în tabela " + table + ".");
    f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(f.type)));
    switch (f.type) {
      case 'C':
        if (f.length < 1 || f.length > kMaxFieldLength) throw Error("Lungime invalidă pentru " + where + ".");
        f.decimals = 0;
        break;
      case 'N':
      case 'F':
        // A field with decimals needs room for at least one digit and the point besides them:
        // N(5,3) passes, N(4,3) does not.
        if (f.length < 1 || f.length > 20 || f.decimals < 0 || (f.decimals > 0 && f.decimals > f.length - 2))
          throw Error("Lungime sau zecimale invalide pentru " + where + ".");
        break;
      case 'D':
        f.length = 8, f.decimals = 0;
        break;
      case 'L':
        f.length = 1, f.decimals = 0;
        break;
      default:
        throw Error("Tipul „" + std::string(1, f.type) + "” nu poate fi creat (" + where + ").");
    }
    l.offsets.push_back(offset);
    offset += static_cast<std::uint32_t>(f.length);
    l.fields.push_back(std::move(f));
  }
  if (l.fields.empty()) throw Error("Tabela " + table + " trebuie să aibă cel puțin un câmp.");
  // The record length must fit the two header bytes that hold it.
  if (l.fields.size() > 255 || offset + 1 > 0xFFFF) throw Error("Tabela " + table + " are prea multe câmpuri.");
  l.recordLength = offset + 1;
  // No padding follows the terminator: three fields give 32 + 96 + 1 = 129 bytes.
  l.headerLength = static_cast<std::uint32_t>(kPrefixSize + kDescriptorSize * l.fields.size() + 1);
  return l;
}

std::string buildHeader(const Layout& layout) {
  // Zero-filled, so count, date, counter and the byte after each ten-character name stay 0 until
  // stamp writes them.
  std::string h(layout.headerLength, '\0');
  h[0] = static_cast<char>(kVersion);
  writeLe(h.data(), 8, layout.headerLength, 2);
  writeLe(h.data(), 10, layout.recordLength, 2);
  h[29] = static_cast<char>(kLanguageDriver);
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const FieldDesc& f = layout.fields[i];
    const std::size_t at = kPrefixSize + i * kDescriptorSize;
    for (std::size_t k = 0; k < f.name.size() && k < 10; ++k)
      h[at + k] = static_cast<char>(std::toupper(static_cast<unsigned char>(f.name[k])));
    h[at + 11] = f.type;
    h[at + 16] = static_cast<char>(f.length & 0xFF);
    // A C field stores the high byte of its length where other types keep decimals; parse reads it
    // back the same way.
    h[at + 17] = static_cast<char>(f.type == 'C' ? (f.length >> 8) : f.decimals);
  }
  h[kPrefixSize + kDescriptorSize * layout.fields.size()] = kTerminator;
  return h;
}

void stamp(char* header, std::uint32_t count, std::uint64_t counter) {
  // Uses the local calendar day; localtime_r is the POSIX reentrant form.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  header[1] = static_cast<char>(local.tm_year);  // years since 1900
  header[2] = static_cast<char>(local.tm_mon + 1);
  header[3] = static_cast<char>(local.tm_mday);
  writeLe(header, 4, count, 4);
  // Counter bytes 16..23, eight of them, with the low half first.
  writeLe(header, kCounterOffset, counter, 8);
}

std::uint64_t changeCounter(std::string_view header) {
  if (header.size() < kCounterOffset + 8) return 0;
  // readLe yields at most 32 bits, so the counter is read as two halves, the high one at 20..23; a
  // header too short for it reads as 0.
  return static_cast<std::uint64_t>(readLe(header, kCounterOffset + 4, 4)) << 32 | readLe(header, kCounterOffset, 4);
}

bool understood(char type) { return type == 'C' || type == 'N' || type == 'F' || type == 'D' || type == 'L'; }

bool storedDay(std::string_view bytes, DayNumber& day) {
  if (bytes.size() != 8) return false;
  int parts[3] = {0, 0, 0};
  const int widths[3] = {4, 2, 2};
  std::size_t at = 0;
  for (int p = 0; p < 3; ++p)
    for (int k = 0; k < widths[p]; ++k, ++at) {
      // Any non-digit, a blank included, makes the field blank for this check; dayFromDate then
      // rejects impossible days.
      if (bytes[at] < '0' || bytes[at] > '9') return false;
      parts[p] = parts[p] * 10 + (bytes[at] - '0');
    }
  return dayFromDate(parts[0], parts[1], parts[2], day);
}

std::string_view storedText(std::string_view bytes) { return trimRight(bytes); }

Value decode(const FieldDesc& field, std::string_view bytes) {
  switch (field.type) {
    case 'C':
      return Value::text(codepage::toUtf8(storedText(bytes)));
    case 'N':
    case 'F':
      return parseStoredNumber(bytes);
    case 'D': {
      DayNumber day = 0;
      return storedDay(bytes, day) ? Value::date(day) : Value();
    }
    case 'L': {
      const char c = bytes.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(bytes[0])));
      // Logical values come out as the texts "T" and "F"; a blank, '?' or any other byte reads as
      // NULL.
      if (c == 'T' || c == 'Y') return Value::text("T");
      if (c == 'F' || c == 'N') return Value::text("F");
      return Value();
    }
    default:
      return Value();  // memo and foreign types: not read
  }
}

void encode(const std::string& table, const FieldDesc& field, const Value& v, char* out) {
  const auto width = static_cast<std::size_t>(field.length);
  switch (field.type) {
    case 'C': {
      // NULL writes an all-blank field; trailing blanks are dropped before conversion so they
      // never count against the width.
      std::string text = v.isNull() ? std::string() : display(v);
      const std::string_view trimmed = trimRight(text);
      std::string bytes, bad;
      if (!codepage::fromUtf8(trimmed, bytes, bad))
        throw Error("Caracterul „" + bad + "” din valoarea „" + messageExcerpt(text) + "” nu poate fi scris în " +
                    fieldContext(table, field) + " (setul de caractere Windows-1250).");
      // The width limit applies to the code-page bytes, not to the UTF-8 length of the value.
      if (bytes.size() > width)
        throw Error("Valoarea „" + messageExcerpt(trimmed) + "” are " + std::to_string(bytes.size()) +
                    " caractere și nu încape în " + fieldContext(table, field) + ".");
      std::memcpy(out, bytes.data(), bytes.size());
      std::memset(out + bytes.size(), ' ', width - bytes.size());
      return;
    }
    case 'N':
    case 'F': {
      Value number = v;
      if (v.isText()) {
        // Text that is empty or only blanks and NULs stores as a blank number, the same as NULL.
        if (trimRight(v.textRef()).find_first_not_of(' ') == std::string_view::npos) {
          number = Value();
        } else {
          number = Value::parseNumber(v.textRef());
          if (number.isNull())
            throw Error("Valoarea „" + messageExcerpt(v.textRef()) + "” nu este un număr (" + fieldContext(table, field) + ").");
        }
      } else if (v.isDate()) {
        number = Value::integer(v.toDay());
      }
      if (number.isNull()) {
        std::memset(out, ' ', width);
        return;
      }
      std::string text;
      if (!numericFieldText(number, static_cast<int>(width), field.decimals, text))
        throw Error("Valoarea „" + messageExcerpt(numberText(v)) + "” nu încape în " + fieldContext(table, field) + ".");
      std::memset(out, ' ', width - text.size());
      // Numbers are right-justified in the field, with blanks on the left.
      std::memcpy(out + width - text.size(), text.data(), text.size());
      return;
    }
    case 'D': {
      // NULL and blank text store as eight blanks, which decode reads back as NULL.
      const bool blank = v.isNull() || (v.isText() && trimRight(v.textRef()).find_first_not_of(' ') == std::string_view::npos);
      if (blank) {
        std::memset(out, ' ', width);
        return;
      }
      std::string key;
      if (!dateKey(v, key))
        throw Error("Valoarea „" + messageExcerpt(display(v)) + "” nu este o dată calendaristică (zz.ll.aaaa) pentru " +
                    fieldContext(table, field) + ".");
      std::memcpy(out, key.data(), 8);
      return;
    }
    case 'L': {
      const std::string text = v.isNull() ? std::string() : display(v);
      const char c = text.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
      // Blank and '?' store the blank logical value; T, Y, D and 1 store 'T'; F, N and 0 store
      // 'F'.
      if (c == ' ' || c == '?') {
        *out = ' ';
      } else if (c == 'T' || c == 'Y' || c == 'D' || c == '1') {
        *out = 'T';
      } else if (c == 'F' || c == 'N' || c == '0') {
        *out = 'F';
      } else {
        throw Error("Valoarea „" + messageExcerpt(text) + "” nu este logică (" + fieldContext(table, field) + ").");
      }
      return;
    }
    default:
      if (v.isNull()) {  // memo and foreign fields are kept blank, never written
        std::memset(out, ' ', width);
        return;
      }
      throw Error("Tipul câmpului " + field.name + " al tabelei " + table + " nu poate fi scris.");
  }
}

bool storedKey(const FieldDesc& field, std::string_view bytes, std::string& key) {
  switch (field.type) {
    case 'C':
      // Text keys stay in the stored code page; valueKey converts the compared value into that
      // code page, so both sides are the same bytes.
      key.assign(trimRight(bytes));
      return true;
    case 'N':
    case 'F':
      return canonicalNumber(bytes, key);
    case 'D':
      // Blank or invalid dates have no key; a valid one keys on its eight stored digits, the same
      // text dateKey builds from a value.
      if (trimRight(bytes).empty() || decode(field, bytes).isNull()) return false;
      key.assign(bytes);
      return true;
    default:
      // L and the other types key on their trimmed bytes, and blank means no key.
      key.assign(trimRight(bytes));
      return !key.empty();
  }
}

bool valueKey(const FieldDesc& field, const Value& v, std::string& key) {
  if (v.isNull()) return false;
  switch (field.type) {
    case 'C': {
      key.clear();
      std::string bad;
      // A value with a character outside the code page yields false, since no stored text can
      // equal it.
      return codepage::fromUtf8(trimRight(display(v)), key, bad);
    }
    case 'N':
    case 'F': {
      if (v.isText()) return canonicalNumber(v.textRef(), key);
      // A date compared with a numeric field matches the day number encode would store for it.
      if (v.isDate()) return canonicalNumber(std::to_string(v.toDay()), key);
      if (v.isExact()) return exactKey(v, key);
      std::string text;
      // Enough decimals to keep every exact value; doubles come out in shortest form.
      if (!fixedText(v, v.isExact() ? v.scale() : 18, text)) return false;
      return canonicalNumber(text, key);
    }
    case 'D':
      return dateKey(v, key);
    default: {
      char c = ' ';
      try {
        // Encodes into a single byte with an empty table name; a value encode would refuse, or one
        // that encodes blank, yields no key.
        encode(std::string(), field, v, &c);
      } catch (const Error&) {
        return false;
      }
      key.assign(1, c);
      return c != ' ';
    }
  }
}

}  // namespace engine::dbf
