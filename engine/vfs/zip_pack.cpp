#include "engine/vfs/zip_pack.h"

#include <unzip.h>
#include <zlib.h>

#include <algorithm>
#include <limits>

namespace qm {
namespace {

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The zip reader's file functions over a TStream; the stream travels as the "opaque" value,
// and the pack, not the reader, owns it.
TStream* AsStream(voidpf opaque) { return static_cast<TStream*>(opaque); }

voidpf ZCALLBACK OpenSource(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK ReadSource(voidpf opaque, voidpf, void* buffer, uLong size) {
  return static_cast<uLong>(AsStream(opaque)->Read(buffer, size));
}

uLong ZCALLBACK WriteSource(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK TellSource(voidpf opaque, voidpf) {
  const std::int64_t position = AsStream(opaque)->Position();
  return position < 0 ? static_cast<ZPOS64_T>(-1) : static_cast<ZPOS64_T>(position);
}

// The reader moves back by handing a relative seek the two's complement of the distance (it
// does so after reading an entry's extra field), so relative offsets are signed.
long ZCALLBACK SeekSource(voidpf opaque, voidpf, ZPOS64_T offset, int origin) {
  TSeekOrigin from = TSeekOrigin::Begin;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) from = TSeekOrigin::Current;
  if (origin == ZLIB_FILEFUNC_SEEK_END) from = TSeekOrigin::End;
  if (from == TSeekOrigin::Begin &&
      offset > static_cast<ZPOS64_T>(std::numeric_limits<std::int64_t>::max())) {
    return -1;
  }
  return AsStream(opaque)->Seek(static_cast<std::int64_t>(offset), from) < 0 ? -1 : 0;
}

int ZCALLBACK CloseSource(voidpf, voidpf) { return 0; }
int ZCALLBACK SourceError(voidpf, voidpf) { return 0; }

unzFile Handle(void* zip) { return static_cast<unzFile>(zip); }

// Deflate cannot expand data more than about 1032 times; an entry that claims more is not
// honest, and a stored entry is never larger than what holds it.
bool CredibleSizes(const unz_file_info64& info, std::uint64_t pack_size) {
  if (info.compressed_size > pack_size) return false;
  if (info.uncompressed_size > TZipPack::kMaxEntrySize) return false;
  if (info.compression_method == 0) return info.uncompressed_size <= info.compressed_size;
  return info.uncompressed_size <= info.compressed_size * 1032 + 1024;
}

std::uint64_t ReadLittleEndian(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

// Writers that always use zip64 declare 0xFFFFFFFF in a 32-bit size field and keep the true
// size in the zip64 extra field (tag 1), one 64-bit value for each size so declared, the
// uncompressed one first. The zip reader of some builds leaves those sizes as 0xFFFFFFFF.
// True when a size was taken from the extra field.
bool ApplyZip64Sizes(unz_file_info64& info, const unsigned char* extra, std::size_t extra_size) {
  constexpr std::uint64_t kInZip64Field = 0xFFFFFFFFu;
  std::size_t at = 0;
  while (at + 4 <= extra_size) {
    const auto tag = ReadLittleEndian(extra + at, 2);
    const auto size = static_cast<std::size_t>(ReadLittleEndian(extra + at + 2, 2));
    const unsigned char* field = extra + at + 4;
    if (at + 4 + size > extra_size) return false;
    if (tag == 1) {
      bool applied = false;
      std::size_t used = 0;
      for (ZPOS64_T* declared : {&info.uncompressed_size, &info.compressed_size}) {
        if (*declared != kInZip64Field || used + 8 > size) continue;
        *declared = ReadLittleEndian(field + used, 8);
        used += 8;
        applied = true;
      }
      return applied;
    }
    at += 4 + size;
  }
  return false;
}

}  // namespace

std::unique_ptr<TZipPack> TZipPack::Open(std::unique_ptr<TStream> source) {
  if (!source) return nullptr;
  zlib_filefunc64_def functions{};
  functions.zopen64_file = OpenSource;
  functions.zread_file = ReadSource;
  functions.zwrite_file = WriteSource;
  functions.ztell64_file = TellSource;
  functions.zseek64_file = SeekSource;
  functions.zclose_file = CloseSource;
  functions.zerror_file = SourceError;
  functions.opaque = source.get();
  unzFile zip = unzOpen2_64("", &functions);
  if (zip == nullptr) return nullptr;
  std::unique_ptr<TZipPack> pack(new TZipPack(std::move(source), zip));
  pack->IndexEntries();
  return pack;
}

TZipPack::TZipPack(std::unique_ptr<TStream> source, void* zip)
    : source_(std::move(source)), zip_(zip) {
  const std::int64_t size = source_->Size();
  source_size_ = size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

TZipPack::~TZipPack() { unzClose(Handle(zip_)); }

// One pass over the central directory, so that each later lookup is one hash probe instead
// of the reader's walk over every entry. A damaged directory ends the index where it breaks.
void TZipPack::IndexEntries() {
  unzFile zip = Handle(zip_);
  std::vector<char> name(65536 + 1);
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr,
                                0, nullptr, 0) != UNZ_OK) {
      break;
    }
    unz64_file_pos position;
    if (unzGetFilePos64(zip, &position) != UNZ_OK) break;
    std::string entry_name(name.data(), std::min<std::size_t>(info.size_filename, name.size() - 1));
    entries_.emplace(UpperAscii(entry_name),
                     TEntryPosition{position.pos_in_zip_directory, position.num_of_file});
    names_.push_back(std::move(entry_name));
  }
}

std::unique_ptr<TMemoryStream> TZipPack::ReadEntry(std::string_view name) {
  const auto found = entries_.find(UpperAscii(name));
  if (found == entries_.end()) return nullptr;
  unzFile zip = Handle(zip_);
  const unz64_file_pos position{found->second.directory_offset, found->second.index};
  unz_file_info64 info;
  unsigned char extra[65535];
  if (unzGoToFilePos64(zip, &position) != UNZ_OK ||
      unzGetCurrentFileInfo64(zip, &info, nullptr, 0, extra, sizeof extra, nullptr, 0) != UNZ_OK) {
    return nullptr;
  }
  const bool zip64_sizes =
      ApplyZip64Sizes(info, extra, std::min<std::size_t>(info.size_file_extra, sizeof extra));
  const bool encrypted = (info.flag & 1) != 0;
  if (encrypted || !CredibleSizes(info, source_size_)) return nullptr;
  if (unzOpenCurrentFile(zip) != UNZ_OK) return nullptr;

  // The buffer grows with the bytes that really arrive, never to a declared size at once.
  constexpr std::size_t kChunk = 64 * 1024;
  const auto expected = static_cast<std::size_t>(info.uncompressed_size);
  std::string bytes;
  bytes.reserve(std::min(expected, std::size_t{1} << 20));
  while (bytes.size() < expected) {
    const std::size_t offset = bytes.size();
    const std::size_t want = std::min(kChunk, expected - offset);
    bytes.resize(offset + want);
    const int got = unzReadCurrentFile(zip, bytes.data() + offset, static_cast<unsigned>(want));
    if (got <= 0) {
      bytes.resize(offset);
      break;
    }
    bytes.resize(offset + static_cast<std::size_t>(got));
  }
  // Closing checks the CRC of an entry read to the size the reader knows; with sizes from the
  // zip64 field it does not know the true one, so the check is made here.
  const int closed = unzCloseCurrentFile(zip);
  if (bytes.size() != expected || closed != UNZ_OK) return nullptr;
  if (zip64_sizes && crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
                           static_cast<uInt>(bytes.size())) != info.crc) {
    return nullptr;
  }
  return std::make_unique<TMemoryStream>(std::move(bytes));
}

}  // namespace qm
