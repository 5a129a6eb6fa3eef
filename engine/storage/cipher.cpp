/*
 * Enciphers and deciphers strings of any length, with the enciphered side either raw or as
 * hexadecimal text. Code picks the text form and builds the key words, CodeString walks the string
 * in 8-byte blocks, and the two block functions do the rounds. Both directions must mirror each
 * other exactly, since what one writes the other reads.
 */
#include "engine/storage/cipher.h"

#include <cstring>

#include "engine/storage/string_format.h"

namespace qm {

namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 32;

// Unsigned arithmetic wraps at 32 bits, and deciphering relies on that to undo each sum. A change
// here makes text already enciphered unreadable.
std::uint32_t Mix(std::uint32_t v, std::uint32_t sum) { return ((v << 4) ^ (v >> 5)) + (v ^ sum); }

// Bytes are read and written little-endian whatever the host, so files travel between hosts.
std::uint32_t LoadWord(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

void StoreWord(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

template <bool kEncrypt>
std::string CodeString(std::string_view data, const XteaKey& k) {
  std::string out(data);
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  const std::size_t full = out.size() / 8 * 8;
  // For input shorter than 8 bytes no block replaces these values, so the tail is XORed with words
  // made from the key alone.
  std::uint32_t a = k[0] ^ k[2] ^ kDelta;
  std::uint32_t b = k[1] ^ k[3] ^ kDelta;
  for (std::size_t pos = 0; pos < full; pos += 8) {
    std::uint32_t y = LoadWord(bytes + pos);
    std::uint32_t z = LoadWord(bytes + pos + 4);
    if constexpr (kEncrypt) {
      XteaEncipherBlock(y, z, k);
      a = y;
      b = z;
    } else {
      // Taken before deciphering here and after enciphering above, so a and b hold the enciphered
      // block in both directions.
      a = y;
      b = z;
      XteaDecipherBlock(y, z, k);
    }
    StoreWord(bytes + pos, y);
    StoreWord(bytes + pos + 4, z);
  }
  const std::size_t tail = out.size() - full;
  if (tail > 0) {
    unsigned char block[8] = {};
    // With 13 bytes, full is 8 and tail is 5: five bytes and three zeros are XORed, and only the
    // five go back. XOR undoes itself, so both directions share this code.
    std::memcpy(block, bytes + full, tail);
    StoreWord(block, LoadWord(block) ^ a);
    StoreWord(block + 4, LoadWord(block + 4) ^ b);
    std::memcpy(bytes + full, block, tail);
  }
  return out;
}

}  // namespace

XteaKey XteaKeyWords(std::string_view key) {
  unsigned char bytes[16] = {};
  std::memcpy(bytes, key.data(), key.size() < 16 ? key.size() : 16);
  return {LoadWord(bytes), LoadWord(bytes + 4), LoadWord(bytes + 8), LoadWord(bytes + 12)};
}

void XteaEncipherBlock(std::uint32_t& y, std::uint32_t& z, const XteaKey& k) {
  std::uint32_t sum = 0;
  for (int i = 0; i < kCycles; ++i) {
    y += k[sum & 3] + Mix(z, sum);
    sum += kDelta;
    z += k[(sum >> 11) & 3] + Mix(y, sum);
  }
}

void XteaDecipherBlock(std::uint32_t& y, std::uint32_t& z, const XteaKey& k) {
  // The sum that enciphering ends with, wrapped to 32 bits: 0xC6EF3720. The rounds then run
  // backwards, z before y.
  std::uint32_t sum = kDelta * kCycles;
  for (int i = 0; i < kCycles; ++i) {
    z -= k[(sum >> 11) & 3] + Mix(y, sum);
    sum -= kDelta;
    y -= k[sum & 3] + Mix(z, sum);
  }
}

std::string XteaEncryptString(std::string_view data, const XteaKey& k) {
  return CodeString<true>(data, k);
}

std::string XteaDecryptString(std::string_view data, const XteaKey& k) {
  return CodeString<false>(data, k);
}

std::string TCipher_Xtea::Code(std::string_view data, int direction, int format) {
  TStringFormat raw;
  TStringFormat_HEX hex;
  const TStringFormat* form = format == kFormatRaw ? &raw : format == kFormatHex ? &hex : nullptr;
  if (form == nullptr) return {};
  const XteaKey k = XteaKeyWords(Key);
  if (direction == kCipherEncrypt) return form->ToStr(XteaEncryptString(data, k));
  // The text form is taken off before deciphering, the reverse of the order above.
  if (direction == kCipherDecrypt) return XteaDecryptString(form->StrTo(data), k);
  return {};
}

std::string EncryptToHexText(std::string_view text, std::string_view key) {
  if (key.empty()) return std::string(text);
  return TCipher_Xtea(key).Code(text, kCipherEncrypt, kFormatHex);
}

std::string DecryptHexText(std::string_view hex_text, std::string_view key) {
  if (key.empty()) return std::string(hex_text);
  return TCipher_Xtea(key).Code(hex_text, kCipherDecrypt, kFormatHex);
}

}  // namespace qm
