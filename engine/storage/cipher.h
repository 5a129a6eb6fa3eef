#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

inline constexpr int kCipherEncrypt = 0;
inline constexpr int kCipherDecrypt = 1;
inline constexpr int kFormatRaw = 1;
inline constexpr int kFormatHex = 16;

class TCipher {
 public:
  virtual ~TCipher() = default;
  // Direction kCipherEncrypt or kCipherDecrypt; Format kFormatRaw or kFormatHex. Any other
  // format (or direction) gives an empty result.
  virtual std::string Code(std::string_view data, int direction, int format) = 0;
};

// A 64-bit block cipher in the shape of XTEA with a round of its own, applied to whole strings
// block by block; the last partial block is XORed with the last full enciphered block (or
// key-derived words), so the result is as long as the input.
class TCipher_Xtea : public TCipher {
 public:
  explicit TCipher_Xtea(std::string_view key) : Key(key) {}
  std::string Code(std::string_view data, int direction, int format) override;

  std::string Key;
};

using XteaKey = std::array<std::uint32_t, 4>;

// The key string's first 16 bytes (zero-padded) as four little-endian words.
XteaKey XteaKeyWords(std::string_view key);
void XteaEncipherBlock(std::uint32_t& y, std::uint32_t& z, const XteaKey& k);
void XteaDecipherBlock(std::uint32_t& y, std::uint32_t& z, const XteaKey& k);
std::string XteaEncryptString(std::string_view data, const XteaKey& k);
std::string XteaDecryptString(std::string_view data, const XteaKey& k);

// The forms every file user needs: the whole text enciphered into upper-case hexadecimal
// text, and back. An empty key leaves the text as it is (plain files).
std::string EncryptToHexText(std::string_view text, std::string_view key);
std::string DecryptHexText(std::string_view hex_text, std::string_view key);

}  // namespace qm
