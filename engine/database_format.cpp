/*
 * Reads and writes the binary language database and its tab-separated manifest. TReader walks the
 * bytes little-endian and refuses any read past the end, so each failed check becomes a Fail
 * message carrying the byte offset of the damage. ForEachDatabaseRecord makes every database check
 * and hands each record to a callback, and ReadDatabase collects those records. The manifest
 * reader fills one optional row per database index and derives tags when the older header lacks
 * those columns.
 */
#include "engine/database_format.h"

#include "engine/language_tags.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>

namespace lexvarn {

namespace {

// Sequential little-endian reader that checks every read against the end.
class TReader {
 public:
  explicit TReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return pos_; }
  std::size_t Left() const { return bytes_.size() - pos_; }

  // Hands back a pointer into the span, not a copy, and advances only when size bytes remain; on
  // failure the position stays put, so callers' saved offsets still point at the field that was
  // cut short.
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
    value = p[0] | (static_cast<std::uint32_t>(p[1]) << 8) | (static_cast<std::uint32_t>(p[2]) << 16) |
            (static_cast<std::uint32_t>(p[3]) << 24);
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

// Appends the low bytes of value, lowest first: 0x1234 with bytes 2 appends 0x34 then 0x12, and
// any higher bits are dropped.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutName(std::string& out, const std::string& name) {
  // Only the low eight bits of the size are stored, and each name byte is written complemented,
  // which the reader undoes with the same ~.
  out.push_back(static_cast<char>(name.size()));
  for (char c : name) out.push_back(static_cast<char>(~static_cast<unsigned char>(c)));
}

// Splits at every tab with no quoting and keeps empty fields: "a\t\tb" gives three fields and a
// line without tabs gives one, so the result is never empty and fields[0] always exists.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

// A number field of the manifest (decimal, or hexadecimal after "0x"); 0 when
// it is none.
std::int64_t NumberField(std::string_view text) {
  // A 0x or 0X prefix switches to base 16, so "0x0409" gives 1033 and "204" gives 204; text that
  // from_chars does not consume entirely, such as "12a" or a bare "0x", gives 0.
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  std::int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return ec == std::errc() && ptr == text.data() + text.size() ? value : 0;
}

}  // namespace

std::string WriteDatabase(const std::vector<TDatabaseRecord>& records) {
  std::string out;
  // The count takes two bytes, so only the low 16 bits of records.size() reach the file.
  PutLittleEndian(out, static_cast<std::uint32_t>(records.size()), 2);
  for (const TDatabaseRecord& r : records) {
    PutName(out, r.Name);
    PutName(out, r.RussianName);
    PutLittleEndian(out, r.LangId, 2);
    PutLittleEndian(out, r.Charset, 1);
    PutLittleEndian(out, static_cast<std::uint32_t>(r.Codes.size()), 4);
    for (std::int32_t code : r.Codes) PutLittleEndian(out, static_cast<std::uint32_t>(code), 4);
  }
  return out;
}

bool ReadDatabase(std::span<const std::uint8_t> bytes, std::vector<TDatabaseRecord>& records, std::string* error) {
  // New records are built in items and moved in only on success, so a failure leaves records empty
  // rather than half filled.
  records.clear();
  std::vector<TDatabaseRecord> items;
  if (!ForEachDatabaseRecord(
          bytes, [&](std::uint32_t count) { items.reserve(count); },
          [&](const TDatabaseRecord& record) { items.push_back(record); }, error)) {
    return false;
  }
  records = std::move(items);
  return true;
}

bool ForEachDatabaseRecord(std::span<const std::uint8_t> bytes, const std::function<void(std::uint32_t)>& onCount,
                           const std::function<void(const TDatabaseRecord&)>& onRecord, std::string* error) {
  TReader reader(bytes);
  std::uint32_t count = 0;
  if (!reader.ReadU16(count)) {
    return Fail(error, 0, "the language count needs 2 bytes, the data has " + std::to_string(bytes.size()));
  }
  // Nothing is made for a count before the bytes could hold that many records.
  if (static_cast<std::uint64_t>(count) * kMinDatabaseRecordBytes > reader.Left()) {
    return Fail(error, 0,
                std::to_string(count) + " records need at least " +
                    std::to_string(static_cast<std::uint64_t>(count) * kMinDatabaseRecordBytes) + " bytes, " +
                    std::to_string(reader.Left()) + " are left");
  }
  // Reached only when count records of at least kMinDatabaseRecordBytes each fit in what is left
  // (1000 records need 9000 bytes after the count), so a reserve made here is bounded by the data
  // size.
  onCount(count);
  // One record at a time, its code list reused for the next.
  TDatabaseRecord record;
  std::vector<std::int32_t> sorted;
  for (std::uint32_t index = 0; index < count; ++index) {
    const std::string where = RecordText(index, count);
    // Both names are read alike; at is the offset of the length byte, so a missing length is
    // reported at at and a short name body at at + 1.
    for (std::string* name : {&record.Name, &record.RussianName}) {
      const char* which = name == &record.Name ? "first name" : "second name";
      const std::size_t at = reader.Offset();
      std::uint32_t length = 0;
      const std::uint8_t* data = nullptr;
      if (!reader.ReadU8(length)) {
        return Fail(error, at, where + ": the data ends before the length of its " + which);
      }
      if (!reader.Read(length, data)) {
        return Fail(error, at + 1,
                    where + ": its " + which + " of " + std::to_string(length) +
                        " bytes runs past the end of the data (" + std::to_string(reader.Left()) + " bytes left)");
      }
      name->resize(length);
      for (std::uint32_t i = 0; i < length; ++i) (*name)[i] = static_cast<char>(~data[i]);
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
    // The limit is checked before the codes are read, so k * 4 stays at most 4096, both in the
    // read size and in the 32-bit product of the message.
    if (k > kMaxDatabaseCodes) {
      return Fail(
          error, countAt,
          where + ": " + std::to_string(k) + " codes, more than the " + std::to_string(kMaxDatabaseCodes) + " allowed");
    }
    const std::uint8_t* codes = nullptr;
    if (!reader.Read(static_cast<std::size_t>(k) * 4, codes)) {
      return Fail(error, countAt + 4,
                  where + ": its " + std::to_string(k) + " codes need " + std::to_string(k * 4) + " bytes, " +
                      std::to_string(reader.Left()) + " are left");
    }
    record.LangId = static_cast<std::uint16_t>(langId);
    record.Charset = static_cast<std::uint8_t>(charset);
    // Resizing rather than rebuilding lets the code storage carry over from the previous record.
    record.Codes.resize(k);
    for (std::uint32_t i = 0; i < k; ++i) {
      const std::uint8_t* p = codes + std::size_t{4} * i;
      record.Codes[i] = static_cast<std::int32_t>(p[0] | (static_cast<std::uint32_t>(p[1]) << 8) |
                                                  (static_cast<std::uint32_t>(p[2]) << 16) |
                                                  (static_cast<std::uint32_t>(p[3]) << 24));
    }
    // Codes stored in ascending order (as the database tools write them) are
    // distinct when each is above the one before; others are sorted first.
    if (std::adjacent_find(record.Codes.begin(), record.Codes.end(), std::greater_equal<>()) != record.Codes.end()) {
      // Only an out-of-order list pays for a copy and a sort: 5 3 7 sorts to 3 5 7 with no equal
      // neighbours and passes, while 5 3 5 sorts to 3 5 5 and fails naming 5. The record keeps its
      // file order either way.
      sorted = record.Codes;
      std::sort(sorted.begin(), sorted.end());
      const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
      if (twice != sorted.end()) {
        return Fail(error, countAt + 4, where + ": the code " + std::to_string(*twice) + " appears more than once");
      }
    }
    // onRecord gets a reference to the reused record, so a caller that keeps it must copy it, as
    // ReadDatabase does.
    onRecord(record);
  }
  // Leftover bytes make the whole file invalid even when every record passed its own checks.
  if (reader.Left() != 0) {
    return Fail(error, reader.Offset(), std::to_string(reader.Left()) + " bytes follow the last record");
  }
  return true;
}

std::string WriteManifest(const std::vector<TManifestRow>& rows) {
  std::string out = std::string(kManifestHeader) + '\n';
  for (const TManifestRow& row : rows) {
    char langId[8];
    // The buffer fits "0x", four hex digits and the terminator, enough for any 16-bit value: 0x409
    // is written as 0x0409.
    std::snprintf(langId, sizeof langId, "0x%04X", row.LangId);
    out += std::to_string(row.Index) + '\t' + row.Iso639_3 + '\t' + row.Name + '\t' + row.RussianName + '\t' + langId +
           '\t' + std::to_string(row.Charset) + '\t' + row.Script + '\t' + std::to_string(row.CodeCount) + '\t' +
           row.Sources + '\t' + row.Tag + '\t' + row.Iso639_1 + '\n';
  }
  return out;
}

bool ReadManifest(std::string_view text, std::int32_t count, std::vector<std::optional<TManifestRow>>& rows,
                  std::string* error) {
  // One slot per database record, nullopt until a line names it; a negative count gives no slots,
  // so every index line is then refused.
  rows.assign(static_cast<std::size_t>(std::max(count, 0)), std::nullopt);
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  bool withTags = true;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Dropping a trailing carriage return lets CR LF text split like LF text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lineNumber == 1) {
      // The full header means 11 fields per row; the older header means 9 and turns on the tag
      // derivation after the loop.
      withTags = line == kManifestHeader;
      if (!withTags && line != kManifestHeaderWithoutTags) {
        *error = "line 1: the header is not \"" + std::string(kManifestHeader) + "\"";
        rows.clear();
        return false;
      }
      continue;
    }
    if (line.empty()) continue;
    const std::vector<std::string_view> fields = SplitTabs(line);
    std::int32_t index = -1;
    const std::string_view indexText = fields[0];
    const auto [ptr, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    const std::size_t fieldCount = withTags ? 11 : 9;
    if (fields.size() != fieldCount || ec != std::errc() || ptr != indexText.data() + indexText.size()) {
      *error = "line " + std::to_string(lineNumber) + ": not " + std::to_string(fieldCount) +
               " fields beginning with an index";
      rows.clear();
      return false;
    }
    if (index < 0 || index >= count) {
      *error = "line " + std::to_string(lineNumber) + ": index " + std::to_string(index) +
               " is not one of the database's " + std::to_string(count) + " languages";
      rows.clear();
      return false;
    }
    TManifestRow row;
    row.Index = index;
    row.Iso639_3 = fields[1];
    row.Name = fields[2];
    row.RussianName = fields[3];
    // Unparsable numbers become 0 through NumberField instead of failing the line, and the
    // identifier keeps only its low 16 bits.
    row.LangId = static_cast<std::uint16_t>(NumberField(fields[4]));
    row.Charset = static_cast<std::int32_t>(NumberField(fields[5]));
    row.Script = fields[6];
    row.CodeCount = static_cast<std::int32_t>(NumberField(fields[7]));
    row.Sources = fields[8];
    if (withTags) {
      row.Tag = fields[9];
      row.Iso639_1 = fields[10];
    }
    // A later line with the same index replaces the earlier one.
    rows[static_cast<std::size_t>(index)] = std::move(row);
  }
  // Present rows are collected in index order, MakeLanguageTags runs once over all of them, and
  // the nth present row takes the nth tag and the ISO 639-1 code of the nth identity.
  if (!withTags) {
    std::vector<TLanguageIdentity> identities;
    for (const auto& row : rows) {
      if (row) identities.push_back({row->Iso639_3, "", row->Script});
    }
    const std::vector<std::string> tags = MakeLanguageTags(identities);
    std::size_t next = 0;
    for (auto& row : rows) {
      if (!row) continue;
      row->Iso639_1 = KnownIso639_1(identities[next]);
      row->Tag = tags[next++];
    }
  }
  return true;
}

}  // namespace lexvarn
