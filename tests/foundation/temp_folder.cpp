/*
 * Creates a folder with a unique name under the system temporary folder through mkdtemp and
 * removes it recursively in the destructor. Its static helpers read, write and test whole files by
 * path. The fixture helpers resolve names against the LEXVARN_TEST_DATA_DIR macro.
 */
#include "tests/foundation/temp_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "foundation/platform_codepage.h"

namespace lexvarn::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lexvarn-test-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so pattern then holds the path of the created
  // folder. On failure it throws, so no test runs without its folder.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ignored);
}

std::u16string TempFolder::WideFile(const std::string& name) const { return Utf8ToUtf16(File(name)); }

void TempFolder::WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string TempFolder::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempFolder::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string FixturePath(const std::string& name) { return std::string(LEXVARN_TEST_DATA_DIR) + "/" + name; }

std::string ReadFixture(const std::string& name) {
  const std::string path = FixturePath(name);
  if (!TempFolder::Exists(path)) throw std::runtime_error("missing fixture " + path);
  return TempFolder::ReadFile(path);
}

}  // namespace lexvarn::test
