#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lexvarn {

// The distinct n-gram codes of a text, collected the quick way: the text is
// normalised unit by unit into a reused buffer, each distinct word is framed
// and coded once, and the codes go into an open-addressing set. The set of
// codes is the n-gram profile (NormalizeText, TWideUniqueWords::Process and
// BuildProfile give the same codes); only the order differs. Everything is
// kept between texts and reset in time proportional to what the last text
// used. One collector serves one thread at a time.
class TTextCodes {
 public:
  // data: UTF-16LE bytes; an odd last byte is ignored.
  void Collect(std::string_view data);
  // The same for text as the byte-order mark U+FEFF followed by its units:
  // the codes and the size of Collect of FF FE and the units little-endian.
  void Collect(std::u16string_view text);

  // The same for a text taken a piece at a time, in memory that does not grow
  // with the text (only with its distinct codes): Begin, Add every piece in
  // order, Finish. A piece may end anywhere, inside a word or a unit; the
  // codes are those Collect gives for all the pieces joined.
  void Begin();
  void Add(std::string_view data);
  void Finish();
  // The same for text taken as the typed Collect takes it: BeginText (the
  // mark U+FEFF comes first), Add every piece of whole units in order (not
  // mixed with pieces of bytes), Finish.
  void BeginText();
  void Add(std::u16string_view text);
  // Bytes handed in since Collect or Begin.
  std::uint64_t Size() const { return size_; }

  // The distinct codes of the last text, in no particular order.
  std::span<const std::int32_t> Codes() const { return {codes_.data(), codeCount_}; }

 private:
  struct TWordSlot {
    std::uint32_t Hash;
    std::uint32_t Start;   // position of the word in units_
    std::uint32_t Length;  // 0 in a free slot
  };

  void Reset();
  // Codes the words of units_ (the carried start of a word, then the new
  // units, normalised) and carries the last word on to the next piece.
  void AddUnits();
  void AddWord(std::uint32_t start, std::uint32_t length, std::uint32_t hash);
  void AddCode(std::int32_t code);
  void GrowWords();
  void ClearWords();
  // The grams of t[0..n) that end at position `from` or later.
  void AddGramsEndingFrom(const char16_t* t, std::size_t n, std::size_t from);
  // Makes room for `more` new codes without growing the set in between.
  void ReserveCodes(std::size_t more);

  std::vector<char16_t> units_;   // the normalised text
  std::vector<char16_t> framed_;  // '$word$' of the word being coded
  std::vector<TWordSlot> words_;  // open addressing, size a power of two
  std::vector<std::uint32_t> usedWords_;
  std::vector<std::int32_t> codeSlots_;  // open addressing; kEmpty in a free slot
  std::uint32_t codeMask_ = 0;           // codeSlots_.size() - 1
  std::vector<std::int32_t> codes_;      // the codes in the order found; codeCount_ of them valid
  std::size_t codeCount_ = 0;

  // Between the pieces of a text: the start of a word that the last piece
  // cut (normalised), a byte that the last piece cut from its unit, and for a
  // word too long to carry whole, the last units of its part already coded.
  std::vector<char16_t> carried_;
  std::vector<char16_t> longTail_;  // the last three units of '$word' coded so far
  bool longWord_ = false;
  int oddByte_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace lexvarn
