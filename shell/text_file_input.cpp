#include "shell/text_file_input.h"

#include "foundation/streams.h"

namespace lexvarn {

bool ReadTextFile(const std::u16string& path, TMemoryStream32& stream) {
  std::string content;
  {
    TFileStream32 file(path, omRead, smShareRead);
    const int32_t size = file.Invalid() ? 0 : file.GetSize();
    if (size > 0) {
      content.resize(static_cast<size_t>(size));
      const int32_t got = file.Read(content.data(), size);
      content.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
  }
  const bool unicode = IsUnicodeText(content);
  stream.SetSize(static_cast<int32_t>(content.size()));
  stream.SetPosition(0);
  if (!content.empty()) stream.WriteBuffer(content.data(), static_cast<int32_t>(content.size()));
  stream.SetPosition(0);
  return unicode;
}

}  // namespace lexvarn
