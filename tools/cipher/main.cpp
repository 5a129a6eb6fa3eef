// Enciphers and deciphers files with the program's string cipher, for the content build:
//   cipher encrypt KEY IN OUT   IN enciphered into upper-case hexadecimal text
//   cipher decrypt KEY IN OUT   hexadecimal text (separators skipped) deciphered into OUT
// KEY is the key string itself (the text of a QM_KEY_* setting).
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/storage/cipher.h"
#include "platform/file_store.h"

namespace {

int Usage() {
  std::fputs("usage: cipher encrypt|decrypt KEY IN OUT\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Usage();
  const std::string_view mode = argv[1];
  int direction;
  if (mode == "encrypt") {
    direction = qm::kCipherEncrypt;
  } else if (mode == "decrypt") {
    direction = qm::kCipherDecrypt;
  } else {
    return Usage();
  }
  const auto input = qm::platform::ReadWholeFile(argv[3]);
  if (!input) {
    std::fprintf(stderr, "cipher: cannot read %s\n", argv[3]);
    return 1;
  }
  const std::string output = qm::TCipher_Xtea(argv[2]).Code(*input, direction, qm::kFormatHex);
  if (!qm::platform::WriteFileAtomically(argv[4], output)) {
    std::fprintf(stderr, "cipher: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
