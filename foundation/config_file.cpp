/*
 * Holds the settings as typed records owned by params_ and reached through entries_, a sorted name
 * list whose objects point at those records. The constructor reads the whole file into memory and
 * parses it record by record. Reads and writes then go through FindParam and GetParam, which also
 * change an entry's kind when a caller asks for a different one. Any change sets modified_, and
 * Save, which the destructor calls, serialises every entry again and replaces the file through a
 * temporary file beside it.
 */
#include "foundation/config_file.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "foundation/list_error.h"
#include "foundation/platform_system.h"
#include "foundation/streams.h"
#include "foundation/text_functions.h"

namespace lexvarn {

TConfigFile* ConfigFile = nullptr;

namespace {

constexpr uint16_t kMaxStoredLength = 65535;
constexpr int32_t kLoadChunk = 65536;

// The objects of entries_ are the TConfigParam records stored with AddObject, so the cast recovers
// the record.
TConfigParam* ParamOf(const TAnsiStringList& entries, int32_t index) {
  return static_cast<TConfigParam*>(entries.GetObject(index));
}

// Reads the value of a record of the kind into param; false when the data ends
// before the value does.
bool ReadValue(TStream32& stream, uint8_t kind, TConfigParam& param) {
  switch (kind) {
    case cpBoolean:
      return stream.ReadBuffer(&param.BoolValue, 1);
    case cpInteger: {
      uint8_t b[4];
      if (!stream.ReadBuffer(b, 4)) return false;
      // The four bytes are put together low byte first; for example, the bytes FE FF FF FF give
      // 0xFFFFFFFE, which as int32_t is -2.
      param.IntValue = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
      return true;
    }
    case cpExtended:
      return stream.ReadBuffer(param.ExtendedValue, 10);
    case cpString: {
      uint8_t b[2];
      if (!stream.ReadBuffer(b, 2)) return false;
      // The length counts bytes for a plain string and code units for a wide one, up to 65535; a
      // length of 0 reads an empty value.
      const int32_t length = b[0] | b[1] << 8;
      std::string value(size_t(length), '\0');
      if (!stream.ReadBuffer(value.data(), length)) return false;
      param.StringValue = std::move(value);
      return true;
    }
    case cpEightByte:
      return stream.ReadBuffer(param.EightByteValue, 8);
    case cpWideString: {
      uint8_t b[2];
      if (!stream.ReadBuffer(b, 2)) return false;
      const int32_t length = b[0] | b[1] << 8;
      std::string bytes(size_t(length) * 2, '\0');
      // Wide strings take two bytes per unit, so the number of bytes read is twice the stored
      // length.
      if (!stream.ReadBuffer(bytes.data(), length * 2)) return false;
      std::u16string value(size_t(length), u'\0');
      for (int32_t i = 0; i < length; ++i) {
        value[size_t(i)] =
            char16_t(static_cast<uint8_t>(bytes[2 * size_t(i)]) | static_cast<uint8_t>(bytes[2 * size_t(i) + 1]) << 8);
      }
      param.WideValue = std::move(value);
      return true;
    }
    default:
      return false;
  }
}

// Copies only the field that belongs to kind; the other value fields of to keep what they held.
void CopyValue(const TConfigParam& from, uint8_t kind, TConfigParam& to) {
  switch (kind) {
    case cpBoolean:
      to.BoolValue = from.BoolValue;
      break;
    case cpInteger:
      to.IntValue = from.IntValue;
      break;
    case cpExtended:
      std::memcpy(to.ExtendedValue, from.ExtendedValue, sizeof to.ExtendedValue);
      break;
    case cpString:
      to.StringValue = from.StringValue;
      break;
    case cpEightByte:
      std::memcpy(to.EightByteValue, from.EightByteValue, sizeof to.EightByteValue);
      break;
    case cpWideString:
      to.WideValue = from.WideValue;
      break;
    default:
      break;
  }
}

void PutByte(std::string& out, uint8_t b) { out += char(b); }
void PutWord(std::string& out, uint16_t w) {
  out += char(w & 0xFF);
  out += char(w >> 8);
}

}  // namespace

TConfigFile::TConfigFile(const std::u16string& file_name) : fileName_(file_name) {
  // Sorted with dupIgnore, Find can binary-search the names, and adding a name already present
  // returns the existing index instead of making a second entry.
  entries_.SetSorted(true);
  entries_.SetDuplicates(dupIgnore);
  // Any exception during loading leaves an empty configuration instead of escaping the
  // constructor.
  try {
    Load();
  } catch (const std::exception&) {
    Clear();
  }
}

TConfigFile::~TConfigFile() {
  try {
    // Exceptions are swallowed because a destructor must not throw; a failed save is lost.
    Save();
  } catch (const std::exception&) {
    // Shutting down: nothing left to tell the user with.
  }
  Clear();
}

void TConfigFile::Clear() {
  entries_.Clear();
  params_.clear();
}

TConfigParam* TConfigFile::NewParam(uint8_t kind, const std::string& name) {
  params_.push_back(std::make_unique<TConfigParam>());
  TConfigParam* param = params_.back().get();
  param->Kind = kind;
  param->Name = name;
  return param;
}

const TConfigParam& TConfigFile::Entry(int32_t index) const { return *ParamOf(entries_, index); }

void TConfigFile::Convert(TConfigParam& param, uint8_t kind) {
  param.Kind = kind;
  // Strings of the old kind are dropped, while the numeric and raw-byte fields keep their bytes.
  if (kind != cpString) param.StringValue.clear();
  if (kind != cpWideString) param.WideValue.clear();
  modified_ = true;
}

TConfigParam* TConfigFile::FindParam(uint8_t kind, const std::string& name) {
  int32_t index;
  // The lookup uses the upper-cased name, which is also the key GetParam stores.
  if (!entries_.Find(UpperCaseAscii(name), &index)) return nullptr;
  TConfigParam* param = ParamOf(entries_, index);
  if (param->Kind == kind) return param;
  // A name held under another kind is switched to the requested kind and still reported as
  // missing, so the read returns its default.
  Convert(*param, kind);
  return nullptr;
}

TConfigParam* TConfigFile::GetParam(uint8_t kind, const std::string& name) {
  if (TConfigParam* param = FindParam(kind, name)) return param;
  const std::string key = UpperCaseAscii(name);
  TConfigParam* param;
  int32_t index;
  // Example: an integer WIDTH written with WriteString. FindParam converts it and returns nullptr,
  // this branch finds it again and resets every field, and WriteString then stores the text
  // because it differs from the empty default.
  if (entries_.Find(key, &index)) {
    // The entry FindParam converted starts afresh.
    param = ParamOf(entries_, index);
    *param = TConfigParam();
    param->Kind = kind;
    param->Name = key;
  } else {
    param = NewParam(kind, key);
    entries_.AddObject(key, param);
  }
  // Creating or resetting an entry counts as a change even when the caller then writes a value
  // equal to the fresh default.
  modified_ = true;
  return param;
}

bool TConfigFile::ReadBool(const std::string& name, bool default_value) {
  const TConfigParam* param = FindParam(cpBoolean, name);
  return param != nullptr ? param->BoolValue != 0 : default_value;
}

int32_t TConfigFile::ReadInteger(const std::string& name, int32_t default_value) {
  const TConfigParam* param = FindParam(cpInteger, name);
  return param != nullptr ? param->IntValue : default_value;
}

std::string TConfigFile::ReadString(const std::string& name, const std::string& default_value) {
  const TConfigParam* param = FindParam(cpString, name);
  return param != nullptr ? param->StringValue : default_value;
}

std::u16string TConfigFile::ReadWideString(const std::string& name, const std::u16string& default_value) {
  const TConfigParam* param = FindParam(cpWideString, name);
  return param != nullptr ? param->WideValue : default_value;
}

void TConfigFile::WriteBool(const std::string& name, bool value) {
  TConfigParam* param = GetParam(cpBoolean, name);
  // Only a real change of value marks the configuration as modified.
  if ((param->BoolValue != 0) != value) {
    param->BoolValue = value ? 1 : 0;
    modified_ = true;
  }
}

void TConfigFile::WriteInteger(const std::string& name, int32_t value) {
  TConfigParam* param = GetParam(cpInteger, name);
  if (param->IntValue != value) {
    param->IntValue = value;
    modified_ = true;
  }
}

void TConfigFile::WriteString(const std::string& name, const std::string& value) {
  TConfigParam* param = GetParam(cpString, name);
  if (param->StringValue != value) {
    param->StringValue = value;
    modified_ = true;
  }
}

void TConfigFile::WriteWideString(const std::string& name, const std::u16string& value) {
  TConfigParam* param = GetParam(cpWideString, name);
  if (param->WideValue != value) {
    param->WideValue = value;
    modified_ = true;
  }
}

void TConfigFile::Load() {
  modified_ = false;
  Clear();
  TFileSystem& fs = FileSystem();
  if (!fs.FileExists(fileName_)) return;  // a missing file or a folder: start empty
  TFileHandle handle;
  // Each failed open shows a Retry/Cancel box; only Retry tries again, and any other answer leaves
  // the configuration empty.
  for (;;) {
    handle = fs.Open(fileName_, omRead, smShareRead);
    if (handle != kInvalidFileHandle) break;
    const std::u16string text =
        u"Cannot read data from the configuration file " + ExtractFileName(fileName_) + u". Maybe it's already in use.";
    if (ShowPlatformMessageBox(text, u"Error", TMessageButtons::RetryCancel, TMessageIcon::Error) !=
        TMessageResult::Retry) {
      return;
    }
  }
  // A file larger than any configuration is none: it is not read (and is
  // replaced by the next save, as a damaged one is).
  const int64_t size = fs.Size(handle);
  if (size < 0 || size > kMaxFileBytes) {
    fs.Close(handle);
    return;
  }
  TMemoryStream32 image;
  {
    THandleStream32 file(handle);
    std::string chunk(kLoadChunk, '\0');
    // Reading stops at the end of the file or once the image passes the limit. It can overshoot by
    // up to one 64 KiB chunk, to 16 MiB plus 65536 bytes, which the check after closing rejects.
    while (image.Size() <= kMaxFileBytes) {
      const int32_t n = file.Read(chunk.data(), kLoadChunk);
      if (n <= 0) break;
      if (!image.WriteBuffer(chunk.data(), n)) break;
    }
  }
  fs.Close(handle);
  if (image.Size() > kMaxFileBytes) return;  // it grew while it was read
  LoadFromStream(image);
}

void TConfigFile::LoadFromStream(TStream32& stream) {
  // Parsing always starts from the beginning; a stream without the exact 20-byte header yields no
  // entries.
  stream.SetPosition(0);
  char header[kHeaderSize];
  if (!stream.ReadBuffer(header, kHeaderSize) || std::memcmp(header, kHeader, kHeaderSize) != 0) {
    return;
  }
  const int32_t size = stream.GetSize();
  while (stream.GetPosition() < size) {
    // A record is taken only when all of it is there.
    uint8_t name_length;
    if (!stream.ReadBuffer(&name_length, 1)) break;
    std::string name(name_length, '\0');
    if (!stream.ReadBuffer(name.data(), name_length)) break;
    uint8_t code;
    if (!stream.ReadBuffer(&code, 1)) break;
    // Type codes 1 to 6 map to kinds 0 to 5; for example, code 2 is cpInteger and takes four value
    // bytes.
    if (code == 0 || code > 6) break;
    const uint8_t kind = uint8_t(code - 1);
    TConfigParam value;
    if (!ReadValue(stream, kind, value)) break;

    TConfigParam* param;
    int32_t index;
    // A name repeated in the file keeps a single entry, and the later record's kind and value win.
    if (entries_.Find(name, &index)) {
      param = ParamOf(entries_, index);
      if (param->Kind != kind) Convert(*param, kind);
    } else {
      param = NewParam(kind, name);
      entries_.AddObject(name, param);
      // Each new record marks the configuration modified, so a load that adds any entry leaves
      // Modified true.
      modified_ = true;
    }
    CopyValue(value, kind, *param);
  }
}

void TConfigFile::SaveToStream(TMemoryStream32& stream) const {
  stream.SetSize(0);
  // kHeaderSize limits the copy to the 20 header bytes and leaves out the array's terminating NUL.
  std::string out(kHeader, kHeaderSize);
  for (int32_t i = 0; i < entries_.Count(); ++i) {
    const TConfigParam& p = *ParamOf(entries_, i);
    // The name length takes one byte, so longer names are cut to 255 bytes.
    const size_t name_length = std::min<size_t>(p.Name.size(), 255);
    PutByte(out, uint8_t(name_length));
    out.append(p.Name, 0, name_length);
    PutByte(out, uint8_t(p.Kind + 1));
    switch (p.Kind) {
      case cpBoolean:
        PutByte(out, p.BoolValue);
        break;
      case cpInteger:
        // Two words, low word first, give the same four little-endian bytes that ReadValue puts
        // back together.
        PutWord(out, uint16_t(uint32_t(p.IntValue) & 0xFFFF));
        PutWord(out, uint16_t(uint32_t(p.IntValue) >> 16));
        break;
      case cpExtended:
        out.append(reinterpret_cast<const char*>(p.ExtendedValue), 10);
        break;
      case cpString: {
        // Values longer than the 16-bit length field allows are cut to 65535 bytes or units.
        const uint16_t length = uint16_t(std::min<size_t>(p.StringValue.size(), kMaxStoredLength));
        PutWord(out, length);
        out.append(p.StringValue, 0, length);
        break;
      }
      case cpEightByte:
        out.append(reinterpret_cast<const char*>(p.EightByteValue), 8);
        break;
      case cpWideString: {
        const uint16_t length = uint16_t(std::min<size_t>(p.WideValue.size(), kMaxStoredLength));
        PutWord(out, length);
        for (uint16_t k = 0; k < length; ++k) PutWord(out, uint16_t(p.WideValue[k]));
        break;
      }
      default:
        break;
    }
  }
  stream.WriteBuffer(out.data(), int32_t(out.size()));
}

namespace {

// Writes the whole image into an open file; nullptr, or what failed.
const char* WriteImage(TFileStream32& file, const TMemoryStream32& image) {
  if (!file.WriteBuffer(image.Memory(), image.Size())) return "cannot write the file";
  if (!file.Flush()) return "cannot flush the file";
  return nullptr;
}

}  // namespace

bool TConfigFile::Save(std::string* error) {
  // An unchanged configuration is not written at all and counts as success.
  if (!modified_) return true;
  TMemoryStream32 image;
  SaveToStream(image);
  TFileSystem& fs = FileSystem();
  // Through a symbolic link the file it points to is replaced, so the link
  // stays a link.
  const std::u16string target = fs.ResolveLink(fileName_);
  const std::u16string temp_name = target + u".tmp";
  const char* failure = nullptr;
  bool temp_created = false;
  {
    TFileStream32 file(temp_name, omCreate, smShareRead);
    if (!file.Invalid()) {
      temp_created = true;
      failure = WriteImage(file, image);
    }
  }
  if (temp_created) {
    // The new file takes the old one's access rights before it replaces it.
    if (failure == nullptr && fs.FileExists(target)) fs.CopyAccessRights(target, temp_name);
    if (failure == nullptr && !fs.Rename(temp_name, target)) {
      failure = "cannot replace the configuration file";
    }
    // Any failure after the temporary file exists removes it, leaving the old file untouched.
    if (failure != nullptr) fs.DeleteFile(temp_name);
  } else {
    // No temporary file can be made beside the old one (a folder the user may
    // not write to, holding a file they may): the file is rewritten in place.
    TFileStream32 file(target, omCreate, smShareRead);
    failure = file.Invalid() ? "cannot create the configuration file" : WriteImage(file, image);
  }
  if (failure != nullptr) {
    if (error != nullptr) *error = failure;
    return false;
  }
  // The flag is cleared only on success, so the destructor's Save tries again after a failed one.
  modified_ = false;
  return true;
}

}  // namespace lexvarn
