#include "database_builder.h"

namespace lexvarn::testing {

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutName(std::vector<std::uint8_t>& out, const std::string& name) {
  out.push_back(static_cast<std::uint8_t>(name.size()));
  for (unsigned char ch : name) out.push_back(static_cast<std::uint8_t>(~ch));
}

}  // namespace

std::vector<std::uint8_t> DatabaseBytes(const std::vector<LanguageRecord>& records) {
  std::vector<std::uint8_t> out;
  PutU16(out, static_cast<std::uint32_t>(records.size()));
  for (const LanguageRecord& r : records) {
    PutName(out, r.name);
    PutName(out, r.russianName);
    PutU16(out, r.langId);
    out.push_back(r.charset);
    PutU32(out, static_cast<std::uint32_t>(r.codes.size()));
    for (std::int32_t code : r.codes) PutU32(out, static_cast<std::uint32_t>(code));
  }
  return out;
}

std::vector<std::int32_t> CodeRun(std::int32_t first, std::int32_t n, std::int32_t step) {
  std::vector<std::int32_t> codes;
  for (std::int32_t i = 0; i < n; ++i) codes.push_back(first + i * step);
  return codes;
}

}  // namespace lexvarn::testing
