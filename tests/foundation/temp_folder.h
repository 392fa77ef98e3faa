// A temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>

namespace lexvarn::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path, without a trailing separator.
  const std::string& Path() const { return path_; }
  // The full path of name inside the folder, in UTF-8 and UTF-16.
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::u16string WideFile(const std::string& name) const;

  // Whole-file helpers.
  static void WriteFile(const std::string& path, const std::string& bytes);
  static std::string ReadFile(const std::string& path);
  static bool Exists(const std::string& path);

 private:
  std::string path_;
};

// The bytes of a fixture in tests/data/.
std::string ReadFixture(const std::string& name);
std::string FixturePath(const std::string& name);

}  // namespace lexvarn::test
