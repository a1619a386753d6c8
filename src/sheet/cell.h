// One cell of the engine's model: its format, its value and, for a formula cell,
// the formula with the result last computed by a spreadsheet program.
#pragma once

#include "sheet/formula.h"

#include <memory>
#include <string>

namespace sheet {

// What a cell shows. For a formula cell this is the result cached in the file by the
// program that last computed it; the engine itself does not compute formulas, and a
// formula it wrote or moved has no cached result until the file is opened.
struct CellValue {
  enum class Kind { Empty, Number, Text, Boolean, Error };
  Kind kind = Kind::Empty;
  double number = 0;  // Number; 1 or 0 for Boolean
  std::string text;   // Text, or the error code ("#DIV/0!")

  bool operator==(const CellValue&) const = default;
};

// An optional value held on the heap, copied with its owner: a cell pays one
// pointer for the parts few cells have. Reads like std::optional.
template <typename T>
class Boxed {
 public:
  Boxed() = default;
  Boxed(const Boxed& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  Boxed(Boxed&&) noexcept = default;
  Boxed& operator=(const Boxed& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  Boxed& operator=(Boxed&&) noexcept = default;
  Boxed& operator=(T value) {
    value_ = std::make_unique<T>(std::move(value));
    return *this;
  }
  explicit operator bool() const { return value_ != nullptr; }
  bool has_value() const { return value_ != nullptr; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return value_.get(); }
  const T* operator->() const { return value_.get(); }
  void reset() { value_.reset(); }

 private:
  std::unique_ptr<T> value_;
};

// Many cells per sheet (a filled template may hold millions), so kept small: the
// value is inline, a text by its number among the sheet's texts (see CellTexts).
struct Cell {
  int style = 0;               // index into the workbook's cell formats
  int richString = -1;         // shared-string entry of an unchanged formatted text
  int text = -1;               // Text, or the error code of an Error
  CellValue::Kind kind = CellValue::Kind::Empty;
  double number = 0;           // Number; 1 or 0 for Boolean
  Boxed<Formula> formula;
  Boxed<std::string> arrayRange;  // for an array formula, its range ("H7" or "H7:H9")

  bool hasContent() const { return kind != CellValue::Kind::Empty || formula.has_value(); }
  bool isBlank() const { return !hasContent() && style == 0; }
};

}  // namespace sheet
