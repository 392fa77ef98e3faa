#include "engine/languages.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "resources/builtin_database.h"

namespace lexvarn {

TLR_Languages* Languages = nullptr;

namespace {

// Sequential little-endian reader that checks every read against the end.
class TReader {
 public:
  explicit TReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return pos_; }
  std::size_t Left() const { return bytes_.size() - pos_; }

  bool Read(std::size_t size, const std::uint8_t*& data) {
    if (Left() < size) return false;
    data = bytes_.data() + pos_;
    pos_ += size;
    return true;
  }
  bool ReadU8(std::uint32_t& value) {
    const std::uint8_t* p;
    if (!Read(1, p)) return false;
    value = p[0];
    return true;
  }
  bool ReadU16(std::uint32_t& value) {
    const std::uint8_t* p;
    if (!Read(2, p)) return false;
    value = p[0] | (static_cast<std::uint32_t>(p[1]) << 8);
    return true;
  }
  bool ReadU32(std::uint32_t& value) {
    const std::uint8_t* p;
    if (!Read(4, p)) return false;
    value = p[0] | (static_cast<std::uint32_t>(p[1]) << 8) |
            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

bool Fail(std::string* error, std::size_t offset, const std::string& what) {
  if (error != nullptr) *error = "damaged database at byte offset " + std::to_string(offset) + ": " + what;
  return false;
}

std::string RecordText(std::uint32_t index, std::uint32_t count) {
  return "record " + std::to_string(index) + " of " + std::to_string(count);
}

}  // namespace

void TLR_Languages::Reset() {
  items_.clear();
  popularCount_ = 0;
  cyrillicCount_ = 0;
  tables_.reset();
}

bool TLR_Languages::Load(std::span<const std::uint8_t> bytes, std::string* error) {
  Reset();
  TReader reader(bytes);
  std::uint32_t count = 0;
  if (!reader.ReadU16(count)) {
    return Fail(error, 0, "the language count needs 2 bytes, the data has " + std::to_string(bytes.size()));
  }
  std::vector<std::unique_ptr<TLR_Language>> items;
  items.reserve(count);
  std::int32_t popular = 0;
  std::int32_t cyrillic = 0;
  for (std::uint32_t index = 0; index < count; ++index) {
    auto record = std::make_unique<TLR_Language>();
    const std::string where = RecordText(index, count);
    for (std::string* name : {&record->Name, &record->RussianName}) {
      const char* which = name == &record->Name ? "first name" : "second name";
      const std::size_t at = reader.Offset();
      std::uint32_t length = 0;
      const std::uint8_t* data = nullptr;
      if (!reader.ReadU8(length)) {
        return Fail(error, at, where + ": the data ends before the length of its " + which);
      }
      if (!reader.Read(length, data)) {
        return Fail(error, at + 1, where + ": its " + which + " of " + std::to_string(length) +
                                       " bytes runs past the end of the data (" +
                                       std::to_string(reader.Left()) + " bytes left)");
      }
      name->assign(reinterpret_cast<const char*>(data), length);
    }
    std::uint32_t langId = 0;
    std::uint32_t charset = 0;
    std::uint32_t k = 0;
    const std::size_t fixedAt = reader.Offset();
    if (!reader.ReadU16(langId) || !reader.ReadU8(charset)) {
      return Fail(error, fixedAt, where + ": the data ends inside its language identifier and character set");
    }
    const std::size_t countAt = reader.Offset();
    if (!reader.ReadU32(k)) {
      return Fail(error, countAt, where + ": the data ends inside its code count");
    }
    if (k > kMaxLanguageCodes) {
      return Fail(error, countAt, where + ": " + std::to_string(k) + " codes, more than the " +
                                      std::to_string(kMaxLanguageCodes) + " allowed");
    }
    const std::uint8_t* codes = nullptr;
    if (!reader.Read(static_cast<std::size_t>(k) * 4, codes)) {
      return Fail(error, countAt + 4, where + ": its " + std::to_string(k) + " codes need " +
                                          std::to_string(k * 4) + " bytes, " +
                                          std::to_string(reader.Left()) + " are left");
    }
    record->LangId = static_cast<std::uint16_t>(langId);
    record->Charset = static_cast<std::uint8_t>(charset);
    record->Codes.SetCount(static_cast<std::int32_t>(k));
    for (std::uint32_t i = 0; i < k; ++i) {
      const std::uint8_t* p = codes + 4 * i;
      record->Codes.Put(static_cast<std::int32_t>(i),
                        static_cast<std::int32_t>(p[0] | (static_cast<std::uint32_t>(p[1]) << 8) |
                                                  (static_cast<std::uint32_t>(p[2]) << 16) |
                                                  (static_cast<std::uint32_t>(p[3]) << 24)));
    }
    record->Codes.Sort();
    for (std::int32_t i = 1; i < record->Codes.Count(); ++i) {
      if (record->Codes.Get(i) == record->Codes.Get(i - 1)) {
        return Fail(error, countAt + 4, where + ": the code " + std::to_string(record->Codes.Get(i)) +
                                            " appears more than once");
      }
    }
    if (record->LangId != 0) {
      ++popular;
      if (record->Charset == kCyrillicCharset) ++cyrillic;
    }
    items.push_back(std::move(record));
  }
  if (reader.Left() != 0) {
    return Fail(error, reader.Offset(), std::to_string(reader.Left()) +
                                            " bytes follow the last record");
  }
  items_ = std::move(items);
  popularCount_ = popular;
  cyrillicCount_ = cyrillic;
  tables_ = std::make_unique<TDatabaseTables>(*this);
  return true;
}

bool TLR_Languages::LoadFile(const std::string& path, std::string* error) {
  Reset();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error != nullptr) *error = path + ": cannot open the database file";
    return false;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) {
    if (error != nullptr) *error = path + ": cannot read the database file";
    return false;
  }
  std::string why;
  if (!Load(bytes, &why)) {
    if (error != nullptr) *error = path + ": " + why;
    return false;
  }
  return true;
}

const TCodeIndex& TLR_Languages::CodeIndex() const {
  static const TCodeIndex empty;
  return tables_ ? tables_->CodeIndex() : empty;
}

bool InLanguageSet(const TLR_Language& record, std::int32_t set) {
  switch (set) {
    case lsPopular:
      return record.LangId != 0;
    case lsCyrillic:
      return record.LangId != 0 && record.Charset == kCyrillicCharset;
    default:
      return true;
  }
}

std::int32_t LanguageSetSize(const TLR_Languages& languages, std::int32_t set) {
  switch (set) {
    case lsPopular:
      return languages.PopularCount();
    case lsCyrillic:
      return languages.CyrillicCount();
    default:
      return languages.Count();
  }
}

std::string DecodeName(std::string_view name) {
  std::string result(name);
  for (char& ch : result) ch = static_cast<char>(~static_cast<unsigned char>(ch));
  return result;
}

bool InitializeLanguages(std::string* error) {
  FinalizeLanguages();
  auto languages = std::make_unique<TLR_Languages>();
  if (!languages->Load(BuiltinDatabase(), error)) return false;
  Languages = languages.release();
  return true;
}

void FinalizeLanguages() {
  delete Languages;
  Languages = nullptr;
}

}  // namespace lexvarn
