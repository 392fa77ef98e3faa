#include "tools/build-database/database_writer.h"

#include <cstdio>
#include <fstream>

namespace lexvarn::builddb {

namespace {

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutName(std::string& out, const std::string& name) {
  out.push_back(static_cast<char>(name.size()));
  for (char c : name) out.push_back(static_cast<char>(~static_cast<unsigned char>(c)));
}

}  // namespace

std::string DatabaseBytes(const std::vector<BuiltRecord>& records) {
  std::string out;
  PutLittleEndian(out, static_cast<std::uint32_t>(records.size()), 2);
  for (const BuiltRecord& r : records) {
    PutName(out, r.Entry->Name);
    PutName(out, r.Entry->RussianName);
    PutLittleEndian(out, r.Entry->LangId, 2);
    PutLittleEndian(out, r.Entry->Charset, 1);
    PutLittleEndian(out, static_cast<std::uint32_t>(r.Codes.size()), 4);
    for (std::int32_t code : r.Codes) PutLittleEndian(out, static_cast<std::uint32_t>(code), 4);
  }
  return out;
}

std::string ManifestText(const std::vector<BuiltRecord>& records) {
  std::string out = "index\tiso639_3\tname\trussian_name\tlangid\tcharset\tscript\tcodes\tsources\n";
  for (std::size_t i = 0; i < records.size(); ++i) {
    const RecordEntry& s = *records[i].Entry;
    char langId[8];
    std::snprintf(langId, sizeof langId, "0x%04X", s.LangId);
    out += std::to_string(i) + '\t' + s.Iso + '\t' + s.Name + '\t' + s.RussianName + '\t' + langId + '\t' +
           std::to_string(s.Charset) + '\t' + s.Script + '\t' + std::to_string(records[i].Codes.size()) + '\t' +
           records[i].Sources + '\n';
  }
  return out;
}

bool WriteFile(const std::string& path, const std::string& bytes, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    *error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace lexvarn::builddb
