#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/storage/hier_storage.h"

namespace qm {

// A storage descriptor: the parameter string "file=...\cryptkey=...". "file" is a path of the
// virtual file system relative to the current folder (the program folder); with "cryptkey"
// the file's text is the enciphered XML in hexadecimal form.
struct StorageDescriptor {
  std::string file;
  std::string key;
};
StorageDescriptor ParseStorageDescriptor(std::string_view descriptor);

// Descriptors come from documents, players' files among them, and decide what a save
// overwrites: only a relative path without ".." that resolves (links included) inside the
// program folder is accepted.
bool IsDescribedFileInsideProgramFolder(std::string_view file);

class StorageWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The storage of the described file, read, deciphered and parsed once and then kept in the
// storage cache. A missing or empty file gives a storage that answers nothing of its own.
// Nil for an empty or rejected "file", and for a file that is being opened already (a cycle
// of out-storages). Raises XmlParseError when the text is not XML.
HierStoragePtr OpenDescribedStorage(std::string_view descriptor);

// Writes the storage's document (an IHierStorageRoot) into the described file, enciphered
// when the descriptor has a key, creating its folders; the file's cache entry is dropped so
// the next open reads what was written. Nothing for an empty or rejected "file"; raises
// StorageWriteError when the file cannot be written.
void SaveDescribedStorage(const HierStoragePtr& storage, std::string_view descriptor);

}  // namespace qm
