#include "engine/storage/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <optional>

namespace qm {

namespace {

// Only plain charset names reach iconv_open: no "//" suffixes, no paths, nothing long.
bool IsPlainCharsetName(std::string_view name) {
  if (name.empty() || name.size() > 40) return false;
  for (const char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.' || c == ':';
    if (!ok) return false;
  }
  return true;
}

// What to emit for input that the source code page does not define, and how many input
// bytes it stands for.
struct Replacement {
  std::string text;
  std::size_t length;
};

class Converter {
 public:
  Converter(const std::string& to, const std::string& from)
      : handle_(::iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (ok()) ::iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // The whole text converted. `on_invalid` (given the rest of the input) answers what
  // replaces input that cannot be converted; nothing makes the whole conversion fail.
  template <class OnInvalid>
  std::optional<std::string> Convert(std::string_view text, OnInvalid on_invalid) {
    std::string out;
    out.reserve(text.size() + text.size() / 2 + 16);
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char buffer[4096];
    while (in_left > 0) {
      char* dst = buffer;
      std::size_t dst_left = sizeof buffer;
      const std::size_t r = ::iconv(handle_, &in, &in_left, &dst, &dst_left);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      const std::optional<Replacement> replacement = on_invalid(std::string_view(in, in_left));
      if (!replacement) return std::nullopt;
      out += replacement->text;
      const std::size_t skip = replacement->length < in_left ? replacement->length : in_left;
      in += skip;
      in_left -= skip;
    }
    return out;
  }

 private:
  iconv_t handle_;
};

// Windows reads the five bytes that Windows-1252 leaves undefined as the code points of the
// same number; glibc refuses them.
std::optional<Replacement> ByteAsCodePoint(std::string_view rest) {
  const auto byte = static_cast<unsigned char>(rest.front());
  if (byte < 0x80) return Replacement{std::string(1, rest.front()), 1};
  return Replacement{{static_cast<char>(0xC0 | byte >> 6), static_cast<char>(0x80 | (byte & 0x3F))},
                     1};
}

// One "?" per character that the target lacks (a whole UTF-8 sequence), or per broken byte.
std::optional<Replacement> QuestionMark(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest.front());
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= rest.size() || (static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80) length = i;
  }
  return Replacement{"?", length};
}

std::string AnsiToUtf8(std::string_view text) {
  Converter converter("UTF-8", std::string(kAnsiCodePage));
  if (converter.ok()) {
    if (auto utf8 = converter.Convert(text, ByteAsCodePoint)) return *utf8;
  }
  std::string utf8;  // no iconv data for the code page: Latin-1 is its closest subset
  for (std::size_t i = 0; i < text.size(); ++i) utf8 += ByteAsCodePoint(text.substr(i))->text;
  return utf8;
}

}  // namespace

std::string CodePageToUtf8(std::string_view text, std::string_view code_page) {
  if (IsPlainCharsetName(code_page)) {
    Converter converter("UTF-8", std::string(code_page));
    if (converter.ok()) {
      auto utf8 =
          converter.Convert(text, [](std::string_view) { return std::optional<Replacement>(); });
      if (utf8) return *utf8;
    }
  }
  return AnsiToUtf8(text);
}

std::string WideToAnsiText(std::string_view utf8) {
  Converter converter(std::string(kAnsiCodePage), "UTF-8");
  if (!converter.ok()) return std::string(utf8);
  return converter.Convert(utf8, QuestionMark).value_or(std::string());
}

}  // namespace qm
