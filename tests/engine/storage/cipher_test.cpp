/*
 * Checks the string cipher against a table of known answers, then pins the rules at its edges: key
 * length, unknown formats and directions, the text helpers and the hex reader and writer. The
 * table is read from a tab-separated file in the source tree, and each row is run through
 * encryption and decryption in both hex and raw form.
 */
#include "engine/storage/cipher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/string_format.h"

namespace qm {
namespace {

struct KnownAnswer {
  std::string key, plain, hex;
};

// The table written by cipher_reference.py, an implementation of its own.
std::vector<KnownAnswer> LoadKnownAnswers() {
  // A file that cannot be opened gives an empty list here; the size check in the test turns that
  // into a failure.
  std::ifstream in(QM_SOURCE_DIR "/tests/engine/storage/cipher_vectors.txt");
  std::vector<KnownAnswer> answers;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // For a key k, a plain text ab and the hex after it, the tabs stand at 1 and 4, so the plain
    // text is the 4 - 1 - 1 = 2 characters from position 2 and the hex starts at 5. A key
    // beginning with # would be skipped as a remark.
    const auto tab1 = line.find('\t');
    const auto tab2 = line.find('\t', tab1 + 1);
    answers.push_back({line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1),
                       line.substr(tab2 + 1)});
  }
  return answers;
}

std::string Lower(std::string s) {
  // The cast matters because tolower is undefined for negative values, which a plain char may
  // hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(StringCipher, MatchesTheReferenceImplementation) {
  const auto answers = LoadKnownAnswers();
  // Stops the test before a loop over no rows could pass. The number must change along with the
  // table.
  ASSERT_EQ(answers.size(), 84u) << "cipher_vectors.txt is missing or incomplete";
  for (const auto& a : answers) {
    SCOPED_TRACE("key \"" + a.key + "\", plain \"" + a.plain + "\"");
    TCipher_Xtea cipher(a.key);
    EXPECT_EQ(cipher.Code(a.plain, kCipherEncrypt, kFormatHex), a.hex);
    EXPECT_EQ(cipher.Code(a.hex, kCipherDecrypt, kFormatHex), a.plain);
    // What a saved file looks like: followed by a line break, possibly re-cased by an editor.
    EXPECT_EQ(cipher.Code(Lower(a.hex) + "\r\n", kCipherDecrypt, kFormatHex), a.plain);
    const std::string raw = cipher.Code(a.plain, kCipherEncrypt, kFormatRaw);
    // Raw output is exactly as long as the input, so a last partial block is not padded.
    EXPECT_EQ(raw.size(), a.plain.size());
    EXPECT_EQ(cipher.Code(raw, kCipherDecrypt, kFormatRaw), a.plain);
  }
}

TEST(StringCipher, EmptyKeyIsTheAllZeroKeyAndLongKeysAreCut) {
  // Nineteen bytes make two blocks of eight and a remainder of three, so whole and partial blocks
  // both depend on the key.
  const std::string text = "nineteen bytes long";
  EXPECT_EQ(TCipher_Xtea("").Code(text, kCipherEncrypt, kFormatHex),
            TCipher_Xtea(std::string(16, '\0')).Code(text, kCipherEncrypt, kFormatHex));
  EXPECT_EQ(TCipher_Xtea("0123456789abcdef").Code(text, kCipherEncrypt, kFormatHex),
            TCipher_Xtea("0123456789abcdefEXTRA").Code(text, kCipherEncrypt, kFormatHex));
}

TEST(StringCipher, UnknownFormatOrDirectionGivesEmptyResult) {
  TCipher_Xtea cipher("key");
  for (int format : {0, 2, 8, 15, 17}) {
    EXPECT_EQ(cipher.Code("some text", kCipherEncrypt, format), "") << format;
    EXPECT_EQ(cipher.Code("0A1B2C", kCipherDecrypt, format), "") << format;
  }
  EXPECT_EQ(cipher.Code("some text", 2, kFormatHex), "");
}

TEST(StringCipher, EmptyKeyHelpersKeepPlainText) {
  EXPECT_EQ(EncryptToHexText("<a/>", ""), "<a/>");
  EXPECT_EQ(DecryptHexText("<a/>", ""), "<a/>");
  EXPECT_EQ(DecryptHexText(EncryptToHexText("<a x=\"1\"/>", "k"), "k"), "<a x=\"1\"/>");
}

TEST(HexStringFormat, ReadsDigitsSkipsSeparatorsAndRestartsAtTheFirstPrefix) {
  const struct {
    const char* text;
    std::string bytes;
  } cases[] = {
      {"", ""},
      {"0A1b", "\x0A\x1B"},
      {"0A 1B\r\n", "\x0A\x1B"},
      {"0a-1b:ff", "\x0A\x1B\xFF"},
      {"0A1", "\x0A"},                // an odd trailing nibble is dropped
      {"0x0A1B", "\x0A\x1B"},         // the "0" before the prefix is forgotten
      {"12$0A", "\x0A"},
      {"$0A$1B", "\x0A\x1B"},         // later prefixes are skipped
      {"0AX1Bx2C", "\x1B\x2C"},       // lower-case x is a prefix too
      {"1$23", "\x23"},               // a pending nibble goes with the restart
      {"GHIJ0A", "\x0A"},
  };
  // One reader serves all cases, so a nibble or prefix left over from one text would spoil the
  // next.
  TStringFormat_HEX hex;
  for (const auto& c : cases) EXPECT_EQ(hex.StrTo(c.text), c.bytes) << '"' << c.text << '"';
}

TEST(HexStringFormat, WritesTwoUpperCaseDigitsPerByte) {
  // The explicit length is needed because the bytes begin with a NUL, where a plain literal would
  // end.
  EXPECT_EQ(TStringFormat_HEX().ToStr(std::string("\x00\x7F\xA5\xFF", 4)), "007FA5FF");
}

}  // namespace
}  // namespace qm
