#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/abstract_object.h"

namespace qm {

// Raised when a value cannot be converted to the asked kind (a text that is not a number).
class VariantError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The tagged value that properties and parameters travel in. Unassigned and Null both read
// as "no value"; conversions are locale-free ("." is the decimal mark). An Interface value
// carries an object reference ("owner", "image", "surface", "widget") and converts to no
// number and no text.
class Variant {
 public:
  enum class Kind { Unassigned, Null, Bool, Int, Float, String, Interface };

  Variant() = default;
  Variant(bool v) : value_(v) {}
  Variant(int v) : value_(std::int64_t{v}) {}
  Variant(unsigned v) : value_(std::int64_t{v}) {}
  Variant(std::int64_t v) : value_(v) {}
  Variant(double v) : value_(v) {}
  Variant(std::string v) : value_(std::move(v)) {}
  Variant(std::string_view v) : value_(std::string(v)) {}
  Variant(const char* v) : value_(std::string(v)) {}
  // A nil reference is an Interface value too; it holds no object.
  Variant(std::shared_ptr<IInterface> v) : value_(std::move(v)) {}
  template <class I>
    requires std::is_base_of_v<IInterface, I> && (!std::is_same_v<I, IInterface>)
  Variant(std::shared_ptr<I> v) : value_(std::shared_ptr<IInterface>(std::move(v))) {}

  static Variant MakeNull() {
    Variant v;
    v.value_ = NullTag{};
    return v;
  }

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool IsUnassigned() const { return kind() == Kind::Unassigned; }
  // Null or unassigned: the "no answer" of property reads.
  bool IsEmpty() const { return kind() == Kind::Unassigned || kind() == Kind::Null; }
  bool IsNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }
  bool IsString() const { return kind() == Kind::String; }
  bool IsInterface() const { return kind() == Kind::Interface; }

  // The object of an Interface value; nil for every other kind.
  std::shared_ptr<IInterface> AsInterface() const {
    const auto* object = std::get_if<std::shared_ptr<IInterface>>(&value_);
    return object ? *object : nullptr;
  }
  // The object as interface I; nil when the value holds none or the object lacks I.
  template <class I>
  std::shared_ptr<I> AsInterface() const {
    return std::dynamic_pointer_cast<I>(AsInterface());
  }

  // Conversions that answer nothing when the value does not convert.
  std::optional<bool> TryBool() const;
  std::optional<std::int64_t> TryInt() const;
  std::optional<double> TryFloat() const;

  // Conversions that raise VariantError when the value does not convert.
  bool AsBool() const;
  std::int64_t AsInt() const;
  double AsFloat() const;
  // "" for no value, "True"/"False", decimal numbers; an Interface value raises VariantError.
  std::string AsString() const;
  // The text of a String value without copying it; empty for every other kind.
  std::string_view StringView() const {
    const std::string* text = std::get_if<std::string>(&value_);
    return text ? std::string_view(*text) : std::string_view();
  }

  // The same kind and the same value.
  bool operator==(const Variant& other) const { return value_ == other.value_; }

 private:
  struct NullTag {
    bool operator==(const NullTag&) const { return true; }
  };
  std::variant<std::monostate, NullTag, bool, std::int64_t, double, std::string,
               std::shared_ptr<IInterface>>
      value_;
};

// Locale-free number texts shared by every reader and writer of the project.
std::optional<std::int64_t> ParseInteger(std::string_view text);  // decimal or "$" hexadecimal
std::optional<double> ParseFloat(std::string_view text);          // "." decimal mark
std::string FormatFloat(double value);                            // up to 15 significant digits

}  // namespace qm
