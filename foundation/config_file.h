// The configuration file: every persistent setting as a named, typed value, read
// completely when the object is created and written back completely when it is
// destroyed.
//
// File format (integers little-endian): the 20 bytes "Configuration file" CR LF,
// then records back to back until the end of the file: name length (1 byte), name
// bytes, type code (1 byte, the kind + 1), value (1, 4, 10, 2+L, 8 or 2+2L bytes).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ansi_string_list.h"

namespace lexvarn {

class TStream32;
class TMemoryStream32;

enum TConfigParamKind : uint8_t {
  cpBoolean = 0,
  cpInteger = 1,
  cpExtended = 2,   // 80-bit float kept as raw bytes; loaded and written back only
  cpString = 3,     // 8-bit text in the system code page
  cpEightByte = 4,  // kept as raw bytes; loaded and written back only
  cpWideString = 5,
};

struct TConfigParam {
  std::string Name;
  uint8_t Kind = cpBoolean;
  uint8_t BoolValue = 0;  // the stored byte; any non-zero byte reads as true
  int32_t IntValue = 0;
  uint8_t ExtendedValue[10] = {};
  std::string StringValue;
  uint8_t EightByteValue[8] = {};
  std::u16string WideValue;
};

class TConfigFile {
 public:
  static constexpr char kHeader[] = "Configuration file\r\n";
  static constexpr int32_t kHeaderSize = 20;
  // A file larger than this is not read: the configuration starts empty.
  static constexpr int32_t kMaxFileBytes = 16 * 1024 * 1024;

  // Reads the file; a missing, unreadable, malformed or oversized file gives an
  // empty or partial configuration, never an error.
  explicit TConfigFile(const std::u16string& file_name);
  // Writes the file back when something changed.
  ~TConfigFile();
  TConfigFile(const TConfigFile&) = delete;
  TConfigFile& operator=(const TConfigFile&) = delete;

  // Names are matched without regard to letter case. A read that meets an entry of
  // another kind returns the default and turns the entry into the asked kind.
  bool ReadBool(const std::string& name, bool default_value);
  int32_t ReadInteger(const std::string& name, int32_t default_value);
  std::string ReadString(const std::string& name, const std::string& default_value);
  std::u16string ReadWideString(const std::string& name, const std::u16string& default_value);

  void WriteBool(const std::string& name, bool value);
  void WriteInteger(const std::string& name, int32_t value);
  void WriteString(const std::string& name, const std::string& value);
  void WriteWideString(const std::string& name, const std::u16string& value);

  const std::u16string& FileName() const { return fileName_; }
  bool Modified() const { return modified_; }
  int32_t Count() const { return entries_.Count(); }
  // The entries in file order (the comparison order of their names).
  const TConfigParam& Entry(int32_t index) const;

  // Writes the file when something changed: the new image goes to a temporary file
  // beside it (beside the target of a symbolic link), which takes the old file's
  // access rights and then replaces it, so a failed write leaves the old file as it
  // was. Where no temporary file can be created the file is rewritten in place.
  // Returns false (with a reason in *error) when writing failed.
  bool Save(std::string* error = nullptr);
  // Parses a file image; records that are damaged or cut short end the parse and
  // what came before them stays loaded.
  void LoadFromStream(TStream32& stream);
  // Produces the file image.
  void SaveToStream(TMemoryStream32& stream) const;

 private:
  void Load();
  void Clear();
  TConfigParam* FindParam(uint8_t kind, const std::string& name);
  TConfigParam* GetParam(uint8_t kind, const std::string& name);
  void Convert(TConfigParam& param, uint8_t kind);

  // A new record, owned by params_.
  TConfigParam* NewParam(uint8_t kind, const std::string& name);

  TAnsiStringList entries_;  // sorted by name; objects point into params_
  std::vector<std::unique_ptr<TConfigParam>> params_;
  std::u16string fileName_;
  bool modified_ = false;
};

// The configuration of the application, created at start-up and freed (and so
// saved) at shut-down.
extern TConfigFile* ConfigFile;

}  // namespace lexvarn
