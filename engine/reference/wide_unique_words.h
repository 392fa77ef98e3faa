#pragma once

#include <string>

#include "engine/reference/string_hash_map.h"

namespace lexvarn {

// Collects the distinct words of a normalised text and frames each as
// '$word$' followed by a blank. One collector serves one thread at a time.
class TWideUniqueWords {
 public:
  TWideUniqueWords();

  // Replaces text (UTF-16, normalised) by its framed word text. Words are the
  // maximal runs of units other than U+0020; each distinct word appears once,
  // in the order of the word map's walk.
  void Process(std::u16string& text);

 private:
  void AddWord(std::u16string_view word);

  strmap::TStringHashMap map_;
  std::string buffer_;
};

}  // namespace lexvarn
