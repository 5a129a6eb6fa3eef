// Deciphers any text in the hexadecimal form under a key taken from the input, and checks
// that enciphering the result gives back the bytes that the hexadecimal reader read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/cipher.h"
#include "engine/storage/string_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t key_length = data[0] % 27 < size - 1 ? data[0] % 27 : size - 1;
  const std::string_view key(reinterpret_cast<const char*>(data) + 1, key_length);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1 + key_length,
                              size - 1 - key_length);
  qm::TCipher_Xtea cipher(key);
  const std::string plain = cipher.Code(text, qm::kCipherDecrypt, qm::kFormatHex);
  const qm::TStringFormat_HEX hex;
  if (plain.size() != hex.StrTo(text).size()) __builtin_trap();
  if (cipher.Code(plain, qm::kCipherEncrypt, qm::kFormatHex) != hex.ToStr(hex.StrTo(text))) {
    __builtin_trap();
  }
  return 0;
}
