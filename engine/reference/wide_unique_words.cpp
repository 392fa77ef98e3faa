#include "engine/reference/wide_unique_words.h"

#include "engine/wide_text.h"

namespace lexvarn {

namespace {

constexpr std::uint32_t kWordBuckets = 65393;

// The next word of text from position pos on: skips blanks, returns the run
// of non-blank units up to the next blank or the end (empty at the end).
std::u16string_view NextWord(std::u16string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == u' ') ++pos;
  const std::size_t first = pos;
  while (pos < text.size() && text[pos] != u' ') ++pos;
  return text.substr(first, pos - first);
}

void AppendUnit(std::string& buffer, char16_t unit) {
  buffer.push_back(static_cast<char>(unit & 0xFF));
  buffer.push_back(static_cast<char>(unit >> 8));
}

}  // namespace

TWideUniqueWords::TWideUniqueWords() : map_(false, kWordBuckets) {}

void TWideUniqueWords::AddWord(std::u16string_view word) {
  const std::string key = WideToBytes(word);
  if (!map_.Contains(key)) map_.Add(key, 0);
}

void TWideUniqueWords::Process(std::u16string& text) {
  std::size_t pos = 0;
  for (;;) {
    const std::u16string_view word = NextWord(text, pos);
    if (word.empty()) break;
    AddWord(word);
  }

  buffer_.clear();
  map_.ForEach([this](const std::string& key, std::int32_t&) {
    AppendUnit(buffer_, u'$');
    buffer_ += key;
    AppendUnit(buffer_, u'$');
    AppendUnit(buffer_, u' ');
    return true;
  });
  map_.Clear();
  text = BytesToWide(buffer_);
  buffer_.clear();
  buffer_.shrink_to_fit();
}

}  // namespace lexvarn
