#include "engine/storage/parse_xml_text.h"

#include "engine/core/param_string.h"
#include "engine/storage/text_encoding.h"
#include "engine/vfs/virtual_file.h"

namespace qm {

namespace {

// The code page of the text: empty for UTF-8, else the name its xml declaration gives.
std::string DeclaredNonUtf8Encoding(std::string_view text) {
  const auto open = text.find("<?");
  if (open == std::string_view::npos) return {};
  const auto close = text.find("?>", open + 2);
  if (close == std::string_view::npos) return {};
  const std::string_view declaration = text.substr(open, close + 2 - open);
  pugi::xml_document doc;
  const auto parsed = doc.load_buffer(declaration.data(), declaration.size(),
                                      pugi::parse_declaration, pugi::encoding_utf8);
  if (!parsed && parsed.status != pugi::status_no_document_element) return {};
  const pugi::xml_node node = doc.first_child();
  if (node.type() != pugi::node_declaration || std::string_view(node.name()) != "xml") return {};
  const std::string_view encoding = node.attribute("encoding").as_string("utf-8");
  if (SameTextAscii(encoding, "utf-8")) return {};
  return std::string(encoding);
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> ParseWholeDocument(pugi::xml_document& doc, std::string_view text,
                                              unsigned options) {
  // As a fragment the parser keeps what stands beside the root instead of dropping it
  // unseen, so that it can be judged here.
  const auto parsed = doc.load_buffer(text.data(), text.size(), options | pugi::parse_fragment,
                                      pugi::encoding_utf8);
  if (!parsed) {
    return std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
  }
  int elements = 0;
  for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_element && ++elements > 1) return "more than one root element";
    if (node.type() == pugi::node_cdata ||
        (node.type() == pugi::node_pcdata && !IsBlank(node.value()))) {
      return "text outside the root element";
    }
  }
  return std::nullopt;
}

XmlDocumentPtr ParseXmlText(std::string_view text) {
  const std::string encoding = DeclaredNonUtf8Encoding(text);
  std::string converted;
  if (!encoding.empty()) {
    converted = CodePageToUtf8(text, encoding);
    text = converted;
  }
  auto document = std::make_shared<XmlDocument>();
  // An element whose whole text is blanks keeps it: a language's thousands separator may be
  // a single space.
  if (const auto error = ParseWholeDocument(
          document->doc, text, pugi::parse_default | pugi::parse_ws_pcdata_single)) {
    throw XmlParseError("XML parse error: " + *error);
  }
  return document;
}

XmlDocumentPtr LoadXmlFile(const std::string& path) {
  const auto text = ReadVirtualFile(path);
  if (!text) return nullptr;
  return ParseXmlText(*text);
}

}  // namespace qm
