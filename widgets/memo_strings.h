// TMemoStrings: the lines of a TWideMemo as a UTF-16 string list. It holds no
// lines of its own; every operation reads or edits the memo's text.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/wide_string_list.h"

namespace lexvarn {

class TWideMemo;

class TMemoStrings : public TWideStringList {
 public:
  // The memo the lines belong to (set by the memo).
  TWideMemo* Control = nullptr;

  // The memo's lines; a text that ends with a line break counts no extra line.
  int32_t GetCount() const override;
  // Line `index` (empty outside the text); U+2028 inside a line is kept.
  std::u16string Get(int32_t index) const override;
  // The memo's own text, unchanged (lines separated by CR LF).
  std::u16string GetText() const override;
  // Every line break of `text` (CR LF, CR, LF) becomes U+2028 LINE SEPARATOR;
  // the result becomes the memo's text unless it already is.
  void SetText(const std::u16string& text) override;
  // As SetText, as one step the memo's Undo takes back.
  void ReplaceText(const std::u16string& text);
  void Put(int32_t index, const std::u16string& s) override;
  // Inserts s and a line break before line `index`; after the last line it
  // appends a line break and s (nothing when that line is empty).
  void Insert(int32_t index, const std::u16string& s) override;
  void Delete(int32_t index) override;
  void Clear() override;
  // Appends through Insert at GetCount.
  int32_t Add(const std::u16string& s) override;
  void InsertItem(int32_t index, const std::u16string& s) override;
  // The memo keeps no objects.
  int32_t GetObject(int32_t index) const override;
  void PutObject(int32_t index, int32_t value) override;
  // Suspends the memo's repainting while updating.
  void SetUpdateState(bool updating) override;
};

}  // namespace lexvarn
