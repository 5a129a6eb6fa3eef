/*
 * Presents a pugixml document as a tree of storages, each a light wrapper of one node that shares
 * ownership of the document. Attach binds a wrapper to its node and opens the out-storage named
 * there, the slave. Attribute values, child counts and children that the node lacks are then asked
 * of the slave, while texts, contents, paths and writes stay within this document. Edits that
 * alter child lists raise the document's shared generation, which makes the lists cached by other
 * wrappers stale. Loading parses first and attaches the root afterwards.
 */
#include "engine/storage/xml_storage.h"

#include <sstream>

#include "engine/core/param_string.h"
#include "engine/storage/described_storage.h"
#include "engine/storage/virtual_file_write.h"

namespace qm {

namespace {

constexpr char kOutStorageAttribute[] = "_outstorage";
// Raw output adds no indentation or line breaks, so content read as XML has no white space that
// the document lacks.
constexpr unsigned kPrintFlags = pugi::format_raw | pugi::format_no_declaration;

std::string NodeXml(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "", kPrintFlags, pugi::encoding_utf8);
  return out.str();
}

bool IsText(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Walks the list from the start, so the cost grows with the index. A negative or too large index
// gives the null attribute, whose name and value pugixml reads as empty strings.
pugi::xml_attribute AttributeAt(const pugi::xml_node& node, int index) {
  if (index < 0) return {};
  pugi::xml_attribute a = node.first_attribute();
  for (int i = 0; a && i < index; ++i) a = a.next_attribute();
  return a;
}

// Parses `value` as a stand-alone UTF-8 XML text; nil when it is not one document with a
// root element ("<b/><c/>" and "a<b/>" are not).
std::unique_ptr<pugi::xml_document> ParseFragment(std::string_view value) {
  auto doc = std::make_unique<pugi::xml_document>();
  // A filled result is the reason for a refusal, hence true means failure here. The second test
  // turns away text that parses but has no element, such as blanks.
  if (ParseWholeDocument(*doc, value, pugi::parse_default) || !doc->document_element()) {
    return nullptr;
  }
  return doc;
}

// The element's text when it has no child nodes or one text node, else its children's XML.
std::string NodeContent(const pugi::xml_node& node) {
  // "<a>x</a>" gives the unescaped text "x", and "<a>x<b/></a>" gives the XML "x<b/>". The first
  // line also serves a text node, whose text() is its own value, and a null node, which gives an
  // empty string.
  const pugi::xml_node first = node.first_child();
  if (!first) return node.text().get();
  if (!first.next_sibling() && IsText(first)) return first.value();
  std::string xml;
  for (pugi::xml_node child = first; child; child = child.next_sibling()) xml += NodeXml(child);
  return xml;
}

// XML text becomes a child element, anything else the element's text.
void SetNodeContent(pugi::xml_node node, std::string_view value) {
  if (const auto fragment = ParseFragment(value)) {
    // A copy is needed because the fragment's own document is freed when this statement ends.
    node.append_copy(fragment->document_element());
  } else {
    node.text().set(std::string(value).c_str());
  }
}

}  // namespace

// `node` must belong to `document`. The document is taken by value, so it outlives the Clear even
// if this storage held the last other reference to it.
void TXMLStorage::Attach(pugi::xml_node node, XmlDocumentPtr document) {
  Clear();
  document_ = std::move(document);
  node_ = node;
  descriptor_ = node_.attribute(kOutStorageAttribute).value();
  // The slave may be nil, so every use of it tests first. An XmlParseError from the slave's file
  // passes on to whoever attaches.
  if (!descriptor_.empty()) slave_ = OpenDescribedStorage(descriptor_);
}

void TXMLStorage::Clear() {
  descriptor_.clear();
  has_cached_list_ = false;
  cached_list_.clear();
  node_ = pugi::xml_node();
  document_.reset();
  // The slave may be shared with the cache and other storages: only this reference goes.
  slave_.reset();
}

// The new storage keeps the document alive by itself, even after this one is gone. It gets a slave
// only from its own node's attribute and does not inherit the slave held here.
HierStoragePtr TXMLStorage::MakeStorage(pugi::xml_node node) const {
  if (!node) return nullptr;
  auto storage = std::make_shared<TXMLStorage>();
  storage->Attach(node, document_);
  return storage;
}

// Must follow every change to a child list in this document: the flag drops this storage's list,
// and the generation does the same for the other storages on the document.
void TXMLStorage::ChildrenChanged() {
  has_cached_list_ = false;
  if (document_) ++document_->generation;
}

// Remembers the list for one name, so a loop over GetChild(name, i) walks the siblings once
// instead of at each index. Another name, or a changed generation, rebuilds it. The reference is
// good only until the next call, which may refill the same vector. An empty name takes text nodes
// as well as elements.
const std::vector<pugi::xml_node>& TXMLStorage::ChildList(std::string_view name) {
  if (has_cached_list_ && cached_list_name_ == name && document_ &&
      cached_generation_ == document_->generation) {
    return cached_list_;
  }
  cached_list_.clear();
  for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling()) {
    if (name.empty() || (child.type() == pugi::node_element && name == child.name())) {
      cached_list_.push_back(child);
    }
  }
  cached_list_name_ = name;
  cached_generation_ = document_ ? document_->generation : 0;
  has_cached_list_ = true;
  return cached_list_;
}

pugi::xml_node TXMLStorage::FirstChildElement(std::string_view name) const {
  for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && name == child.name()) return child;
  }
  return {};
}

// Gives a null node when the child is absent and cannot be made, so callers must test the result
// before writing.
pugi::xml_node TXMLStorage::FirstOrNewChildElement(std::string_view name) {
  pugi::xml_node child = FirstChildElement(name);
  if (!child && !name.empty() && node_.type() == pugi::node_element) {
    child = node_.append_child(std::string(name).c_str());
    ChildrenChanged();
  }
  return child;
}

std::string TXMLStorage::GetNodeName() { return node_.name(); }

int TXMLStorage::GetAttributeCount() {
  int count = 0;
  for (pugi::xml_attribute a = node_.first_attribute(); a; a = a.next_attribute()) ++count;
  return count;
}

std::string TXMLStorage::GetAttributeName(int index) { return AttributeAt(node_, index).name(); }

std::string TXMLStorage::ReadAttribute(int index, std::string_view def) {
  const pugi::xml_attribute a = AttributeAt(node_, index);
  if (!a) return std::string(def);
  if (def != a.value() || !slave_) return a.value();
  // Asked by name, because the same index may mean another attribute in the slave.
  return slave_->ReadValue(a.name(), def);
}

// A value equal to `def` counts as not set: with "0" here, "5" in the slave and `def` "0", the
// answer is "5". The slave applies the same rule to its own slave, so the question runs down the
// chain until a value differs from `def`.
std::string TXMLStorage::ReadValue(std::string_view name, std::string_view def) {
  const pugi::xml_attribute a = node_.attribute(std::string(name).c_str());
  if (a && def != a.value()) return a.value();
  if (slave_) return slave_->ReadValue(name, def);
  return std::string(def);
}

void TXMLStorage::WriteAttribute(int index, std::string_view value) {
  pugi::xml_attribute a = AttributeAt(node_, index);
  if (a) a.set_value(std::string(value).c_str());
}

// Writes go to the node's own attribute and leave the slave untouched. ChildrenChanged is not
// needed, since the cached lists hold child nodes and not attributes.
void TXMLStorage::WriteValue(std::string_view name, std::string_view value) {
  if (node_.type() != pugi::node_element || name.empty()) return;
  const std::string key(name);
  pugi::xml_attribute a = node_.attribute(key.c_str());
  if (!a) a = node_.append_attribute(key.c_str());
  a.set_value(std::string(value).c_str());
}

// Once the own attribute is gone, ReadValue answers from the slave again, if there is one.
void TXMLStorage::DeleteValue(std::string_view name) {
  node_.remove_attribute(std::string(name).c_str());
}

HierStoragePtr TXMLStorage::AddChild(std::string_view name) {
  if (node_.type() != pugi::node_element || name.empty()) return nullptr;
  const pugi::xml_node child = node_.append_child(std::string(name).c_str());
  ChildrenChanged();
  return MakeStorage(child);
}

// Own children and the slave's are not added together: two here and three there count as two. A
// loop up to this count therefore stays within one source.
int TXMLStorage::GetChildCount(std::string_view name) {
  const int own = static_cast<int>(ChildList(name).size());
  if (own == 0 && slave_) return slave_->GetChildCount(name);
  return own;
}

HierStoragePtr TXMLStorage::GetChild(std::string_view name, int index) {
  const auto& list = ChildList(name);
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return MakeStorage(list[index]);
  // The index is passed on unchanged: with two own children, index 2 asks for the slave's child 2,
  // not its child 0.
  return slave_ ? slave_->GetChild(name, index) : nullptr;
}

HierStoragePtr TXMLStorage::SelectChild(std::string_view expression) {
  if (!node_ || expression.empty()) return nullptr;
  const pugi::xml_node found = node_.first_element_by_path(std::string(expression).c_str(), '/');
  // A path such as ".." from the root element leads to the document node, which is not an element
  // and is refused.
  if (found.type() != pugi::node_element) return nullptr;
  return MakeStorage(found);
}

std::string TXMLStorage::ReadText() { return node_.text().get(); }

void TXMLStorage::WriteText(std::string_view value) {
  if (node_.type() != pugi::node_element) return;
  node_.text().set(std::string(value).c_str());
  // Setting a text may add a text node, which belongs to the list for the empty name.
  ChildrenChanged();
}

std::optional<std::string> TXMLStorage::ReadChildText(std::string_view name) {
  const pugi::xml_node child = FirstChildElement(name);
  if (!child) return std::nullopt;
  return std::string(child.text().get());
}

void TXMLStorage::WriteChildText(std::string_view name, std::string_view value) {
  pugi::xml_node child = FirstOrNewChildElement(name);
  if (!child) return;
  child.text().set(std::string(value).c_str());
  ChildrenChanged();
}

// Copies the source node with its subtree, also from another document, and leaves the source as it
// was. What the source's slave holds is not copied; only the attribute naming it comes along.
bool TXMLStorage::AppendStorage(const HierStoragePtr& source) {
  const auto xml_source = std::dynamic_pointer_cast<TXMLStorage>(source);
  if (!xml_source || !xml_source->node_ || node_.type() != pugi::node_element) return false;
  const bool appended = static_cast<bool>(node_.append_copy(xml_source->node_));
  ChildrenChanged();
  return appended;
}

void TXMLStorage::RemoveChild(const HierStoragePtr& child) {
  const auto xml_child = std::dynamic_pointer_cast<IXMLStorageSlave>(child);
  if (!xml_child || !node_) return;
  const pugi::xml_node child_node = xml_child->GetNode();
  if (!child_node || child_node.parent() != node_) return;
  // The order matters: `child_node` was fetched before Clear empties the child storage, and Clear
  // comes before the removal so that this storage does not keep a handle to a freed node.
  xml_child->Clear();
  node_.remove_child(child_node);
  ChildrenChanged();
}

std::string TXMLStorage::ReadXml() { return node_ ? NodeXml(node_) : std::string(); }

std::string TXMLStorage::ReadContent() { return NodeContent(node_); }

void TXMLStorage::WriteContent(std::string_view value) {
  if (node_.type() != pugi::node_element) return;
  SetNodeContent(node_, value);
  ChildrenChanged();
}

std::optional<std::string> TXMLStorage::ReadChildContent(std::string_view name) {
  const pugi::xml_node child = FirstChildElement(name);
  if (!child) return std::nullopt;
  return NodeContent(child);
}

void TXMLStorage::WriteChildContent(std::string_view name, std::string_view value) {
  const pugi::xml_node child = FirstOrNewChildElement(name);
  if (!child) return;
  SetNodeContent(child, value);
  ChildrenChanged();
}

// Walks the path piece by piece, matching an element's tag or its "name" attribute without regard
// to ASCII case. With path "a/b" and group "items", "a" is sought first inside the node's "items"
// element and then among its direct children; "b" is sought in the same way below the match. A
// piece without a match makes the result nil.
HierStoragePtr TXMLStorage::FindPath(std::string_view path, std::string_view group_tag) {
  // Works only while a shared_ptr owns this storage, which the factory functions here see to.
  if (path.empty()) return shared_from_this();
  const auto matching_child = [](pugi::xml_node parent, std::string_view piece) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      if (SameTextAscii(child.name(), piece) ||
          SameTextAscii(child.attribute("name").value(), piece)) {
        return child;
      }
    }
    return pugi::xml_node();
  };
  const std::string group(group_tag);
  pugi::xml_node current = node_;
  std::size_t start = 0;
  while (current && start <= path.size()) {
    const auto slash = path.find('/', start);
    const std::string_view piece = path.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // One past the end stops the loop after the last piece: for "a/b" `start` goes 0, 2, 4. Empty
    // pieces are skipped, so "/a//b/" reads like "a/b".
    start = slash == std::string_view::npos ? path.size() + 1 : slash + 1;
    if (piece.empty()) continue;
    pugi::xml_node found;
    if (!group.empty()) {
      const pugi::xml_node group_node = current.first_element_by_path(group.c_str(), '/');
      if (group_node.type() == pugi::node_element) found = matching_child(group_node, piece);
    }
    if (!found) found = matching_child(current, piece);
    current = found;
  }
  return MakeStorage(current);
}

void TXMLStorage::AttachRootOf(XmlDocumentPtr document) {
  // Taken in a statement of its own, because within one call the move could empty `document`
  // before the root is read.
  const pugi::xml_node root = document->doc.document_element();
  Attach(root, std::move(document));
}

// Clears first, so a refused name leaves the storage empty.
bool TXMLStorage::NewDocument(std::string_view root_name) {
  Clear();
  if (root_name.empty()) return false;
  auto document = std::make_shared<XmlDocument>();
  if (!document->doc.append_child(std::string(root_name).c_str())) return false;
  AttachRootOf(std::move(document));
  return true;
}

bool TXMLStorage::LoadFromFile(const std::string& path) {
  try {
    XmlDocumentPtr document = LoadXmlFile(path);
    if (!document || !document->doc.document_element()) return false;
    // Until this point the former document stays attached, so a file that cannot be read, does not
    // parse or has no root leaves it in place.
    AttachRootOf(std::move(document));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TXMLStorage::LoadFromText(std::string_view text) {
  try {
    XmlDocumentPtr document = ParseXmlText(text);
    if (!document->doc.document_element()) return false;
    AttachRootOf(std::move(document));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// True says only that the object was called; whatever it throws passes through.
bool TXMLStorage::LoadObject(IPersistent& object) {
  object.Load(shared_from_this());
  return true;
}

bool TXMLStorage::SaveObject(IPersistent& object) {
  object.Save(shared_from_this());
  return true;
}

bool TXMLStorage::SaveToFile(const std::string& path) {
  const auto text = GetXmlText();
  return text && WriteVirtualFileAtomically(path, *text);
}

// Prints the whole document even when this storage stands for an inner node. No declaration is
// written, which fits the UTF-8 text.
std::optional<std::string> TXMLStorage::GetXmlText() {
  if (!document_) return std::nullopt;
  return NodeXml(document_->doc);
}

std::shared_ptr<TXMLStorage> NewXMLStorage() { return std::make_shared<TXMLStorage>(); }

// Unlike LoadFromText, lets XmlParseError reach the caller. Text without an element gives a
// storage on a null node, which answers with defaults and ignores writes.
HierStoragePtr LoadStorageFromText(std::string_view text) {
  XmlDocumentPtr document = ParseXmlText(text);
  auto storage = NewXMLStorage();
  const pugi::xml_node root = document->doc.document_element();
  storage->Attach(root, std::move(document));
  return storage;
}

HierStoragePtr LoadStorageFromFile(const std::string& path) {
  XmlDocumentPtr document = LoadXmlFile(path);
  // Nil stands only for a file that could not be opened; one without a root element still gives a
  // storage.
  if (!document) return nullptr;
  auto storage = NewXMLStorage();
  const pugi::xml_node root = document->doc.document_element();
  storage->Attach(root, std::move(document));
  return storage;
}

std::shared_ptr<IHierStorageRoot> CreateStorage(std::string_view root_name) {
  auto storage = NewXMLStorage();
  if (!storage->NewDocument(root_name)) return nullptr;
  return storage;
}

}  // namespace qm
