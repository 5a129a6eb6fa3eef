#pragma once

#include <string>
#include <string_view>

namespace qm {

// How enciphered bytes are carried in a string. The raw form copies the bytes.
class TStringFormat {
 public:
  virtual ~TStringFormat() = default;
  virtual std::string StrTo(std::string_view text) const;   // text to bytes
  virtual std::string ToStr(std::string_view bytes) const;  // bytes to text
  virtual bool IsValid(std::string_view text) const;
};

// Upper-case hexadecimal text, two digits per byte, high nibble first. Reading skips every
// character that is not a digit or a prefix, so line breaks and blanks do no harm; the first
// prefix ("X" or "$") starts the output afresh, so "0x..." and "$..." forms read as intended.
class TStringFormat_HEX : public TStringFormat {
 public:
  static constexpr std::string_view CharTable = "0123456789ABCDEFX$";

  std::string StrTo(std::string_view text) const override;
  std::string ToStr(std::string_view bytes) const override;
};

}  // namespace qm
