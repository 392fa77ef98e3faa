// The stream family: memory-stream growth and positions, file streams that failed
// to open, handle streams, copying.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/platform_codepage.h"
#include "foundation/streams.h"
#include "tests/foundation/temp_folder.h"

namespace lexvarn {
namespace {

using test::TempFolder;

// A requested size and the capacity expected after SetSize.
struct CapacityRow {
  const char* name;
  int32_t size;
  int32_t capacity;
};

class MemoryStreamCapacityTest : public testing::TestWithParam<CapacityRow> {};

// Capacity is the size rounded up to a multiple of 8192. For example, 1 gives 8192 and 8193 gives
// 16384. The block pointer is null exactly when the capacity is 0.
TEST_P(MemoryStreamCapacityTest, GrowsInBlocksOf8192) {
  TMemoryStream32 stream;
  stream.SetSize(GetParam().size);
  EXPECT_EQ(stream.Size(), std::max(GetParam().size, 0));  // a negative size is none
  EXPECT_EQ(stream.Capacity(), GetParam().capacity);
  EXPECT_EQ(stream.Memory() == nullptr, GetParam().capacity == 0);
}

INSTANTIATE_TEST_SUITE_P(Table, MemoryStreamCapacityTest,
                         testing::Values(CapacityRow{"Empty", 0, 0}, CapacityRow{"OneByte", 1, 8192},
                                         CapacityRow{"OneBlock", 8192, 8192}, CapacityRow{"OneMore", 8193, 16384},
                                         CapacityRow{"Negative", -5, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(MemoryStream, ShrinkingToZeroFreesTheBlock) {
  TMemoryStream32 stream;
  stream.SetSize(8193);
  // Shrinking to zero releases the whole block instead of keeping the 16384 bytes.
  stream.SetSize(0);
  EXPECT_EQ(stream.Capacity(), 0);
  EXPECT_EQ(stream.Memory(), nullptr);
  stream.SetSize(100);
  // Clear resets size, position and capacity together, not just the size.
  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Position(), 0);
  EXPECT_EQ(stream.Capacity(), 0);
}

// Writing 10 bytes at position 20 of an empty stream gives a size of 20 + 10 = 30. The gap before
// the written bytes is part of the data.
TEST(MemoryStream, WriteBeyondTheEndExtendsIt) {
  TMemoryStream32 stream;
  stream.SetPosition(20);
  EXPECT_EQ(stream.Write("0123456789", 10), 10);
  EXPECT_EQ(stream.Size(), 30);
  EXPECT_EQ(stream.Position(), 30);
  // For a memory stream, GetSize agrees with Size.
  EXPECT_EQ(stream.GetSize(), 30);
  EXPECT_EQ(stream.DataString().substr(20), "0123456789");
  // Negative position or count, and an empty write at 0, move nothing.
  stream.SetPosition(-1);
  EXPECT_EQ(stream.Write("x", 1), 0);
  stream.SetPosition(0);
  EXPECT_EQ(stream.Write("x", -1), 0);
  EXPECT_EQ(stream.Write("x", 0), 0);
  EXPECT_EQ(stream.Size(), 30);
}

// Shrinking from 10 to 5 with the position at 9 pulls the position back to 5. Growing to 20 leaves
// a position of 9 where it was.
TEST(MemoryStream, SetSizeMovesThePositionOnlyWhenItFallsOutside) {
  TMemoryStream32 stream;
  stream.SetSize(10);
  stream.SetPosition(9);
  stream.SetSize(5);
  EXPECT_EQ(stream.Position(), 5);
  stream.SetPosition(9);
  stream.SetSize(20);
  EXPECT_EQ(stream.Position(), 9);
}

// A start position, a requested count and the count the read must return.
struct ReadRow {
  const char* name;
  int32_t position;
  int32_t count;
  int32_t read;
};

class MemoryStreamReadTest : public testing::TestWithParam<ReadRow> {};

// A read returns min(count, size - position) when the position lies inside the 100 bytes, and 0
// otherwise. For example, Tail reads 5 from 95 and ends at 100.
TEST_P(MemoryStreamReadTest, ReadsWhatIsThere) {
  TMemoryStream32 stream;
  std::string data(100, 'd');
  // The write leaves the position at 100; each row then sets its own position.
  stream.Write(data.data(), 100);
  stream.SetPosition(GetParam().position);
  // The buffer holds 200 bytes, so even the Whole row's request fits.
  char buffer[200];
  EXPECT_EQ(stream.Read(buffer, GetParam().count), GetParam().read);
  const int32_t moved = GetParam().read;
  // The position advances by exactly the count read. Failed reads leave -1 and 150 unchanged.
  EXPECT_EQ(stream.Position(), GetParam().position + moved);
}

INSTANTIATE_TEST_SUITE_P(Table, MemoryStreamReadTest,
                         testing::Values(ReadRow{"Tail", 95, 100, 5}, ReadRow{"AtEnd", 100, 100, 0},
                                         ReadRow{"Negative", -1, 100, 0}, ReadRow{"BeyondEnd", 150, 10, 0},
                                         ReadRow{"Whole", 0, 200, 100}, ReadRow{"NegativeCount", 0, -4, 0}),
                         [](const auto& info) { return info.param.name; });

// Origin 0 counts from the start, 1 from the current position, and 2 from the end. For example,
// -20 from the end of 50 bytes gives 30.
TEST(MemoryStream, SeekOrigins) {
  TMemoryStream32 stream;
  stream.SetSize(50);
  EXPECT_EQ(stream.Seek(10, 0), 10);
  EXPECT_EQ(stream.Seek(5, 1), 15);
  EXPECT_EQ(stream.Seek(-20, 2), 30);
  EXPECT_EQ(stream.Seek(7, 3), 30);     // unknown origin leaves it
  EXPECT_EQ(stream.Seek(100, 2), 150);  // no clamping
  EXPECT_EQ(stream.GetSize(), 50);
  EXPECT_EQ(stream.GetPosition(), 150);  // GetSize goes back where it was
}

// A file opened for reading that does not exist leaves an invalid stream. Every operation then
// does nothing and returns 0.
TEST(FileStream, MissingFileIsAnInertEmptyStream) {
  TempFolder folder;
  TFileStream32 stream(folder.WideFile("missing.txt"), omRead, smShareRead);
  EXPECT_TRUE(stream.Invalid());
  EXPECT_EQ(stream.GetSize(), 0);
  char buffer[4];
  EXPECT_EQ(stream.Read(buffer, 4), 0);
  EXPECT_EQ(stream.Write("abcd", 4), 0);
  // Seek returns 0 here, while a valid file stream reports a failed move as -1.
  EXPECT_EQ(stream.Seek(3, 0), 0);
  // Reading zero bytes succeeds even with no file, while any read of one or more bytes fails.
  EXPECT_TRUE(stream.ReadBuffer(buffer, 0));
  EXPECT_FALSE(stream.ReadBuffer(buffer, 1));
  stream.SetSize(10);
  // SetSize on the invalid stream must not create the file.
  EXPECT_FALSE(TempFolder::Exists(folder.File("missing.txt")));
}

TEST(FileStream, WritesReadsSeeksAndResizes) {
  TempFolder folder;
  {
    // The inner scope destroys the stream, closing the file before it is read back.
    TFileStream32 stream(folder.WideFile("data.bin"), omCreate, smShareRead);
    ASSERT_FALSE(stream.Invalid());
    EXPECT_TRUE(stream.WriteBuffer("hello world", 11));
    EXPECT_EQ(stream.GetSize(), 11);
    EXPECT_EQ(stream.GetPosition(), 11);
    // Truncates "hello world" to "hello"; the file size follows.
    stream.SetSize(5);
    EXPECT_EQ(stream.GetSize(), 5);
    EXPECT_TRUE(stream.Flush());
  }
  EXPECT_EQ(TempFolder::ReadFile(folder.File("data.bin")), "hello");
  TFileStream32 reader(folder.WideFile("data.bin"), omRead, smShareRead);
  char buffer[8] = {};
  // The reader starts at offset 1, so of the 8 bytes asked for only the 4 left, "ello", arrive.
  // The zeroed buffer ends the string there.
  EXPECT_EQ(reader.Seek(1, 0), 1);
  EXPECT_EQ(reader.Read(buffer, 8), 4);
  EXPECT_STREQ(buffer, "ello");
  EXPECT_EQ(reader.Seek(-1, 0), -1);   // a failed move reports all ones
  EXPECT_EQ(reader.Write("x", 1), 0);  // opened for reading only
}

TEST(HandleStream, BorrowsTheHandle) {
  TempFolder folder;
  TempFolder::WriteFile(folder.File("h.bin"), "abcdef");
  // The handle is opened directly, so the stream built on it only borrows it.
  const TFileHandle handle = FileSystem().Open(folder.WideFile("h.bin"), omReadWrite, smShareRead);
  ASSERT_NE(handle, kInvalidFileHandle);
  {
    THandleStream32 stream(handle);
    EXPECT_EQ(stream.GetSize(), 6);  // through Seek, back to where it was
    EXPECT_EQ(stream.GetPosition(), 0);
    // Truncates the underlying file through the borrowed handle.
    stream.SetSize(3);
    EXPECT_EQ(stream.GetSize(), 3);
  }
  // Still open after the stream is gone.
  EXPECT_EQ(FileSystem().Seek(handle, 0, kSeekFromBeginning), 0);
  char buffer[4] = {};
  EXPECT_EQ(FileSystem().Read(handle, buffer, 3), 3);
  EXPECT_STREQ(buffer, "abc");
  // The stream did not close the handle, so the test must close it.
  FileSystem().Close(handle);
}

// A count of 0 copies all 8 bytes from the source's start, ignoring its position 4.
TEST(CopyFrom, ZeroCopiesTheWholeSourceFromItsStart) {
  TMemoryStream32 source;
  source.Write("abcdefgh", 8);
  source.SetPosition(4);
  TMemoryStream32 target;
  EXPECT_EQ(target.CopyFrom(source, 0), 8);
  EXPECT_EQ(target.DataString(), "abcdefgh");
  // n bytes from the source's current position.
  source.SetPosition(2);
  TMemoryStream32 part;
  // A count of 3 from position 2 copies "cde".
  EXPECT_EQ(part.CopyFrom(source, 3), 3);
  EXPECT_EQ(part.DataString(), "cde");
}

// 200000 bytes are more than one block of 8192. The byte pattern varies with position, so a
// misplaced or repeated chunk shows in the comparison.
TEST(CopyFrom, MovesLargeDataInChunksIntoAFile) {
  TempFolder folder;
  TMemoryStream32 source;
  std::string data(200000, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = char(i * 7 + i / 251);
  source.Write(data.data(), int32_t(data.size()));
  {
    TFileStream32 file(folder.WideFile("big.bin"), omCreate, smShareRead);
    // The stream is destroyed at the end of the scope, so the file is complete before it is
    // compared.
    EXPECT_EQ(file.CopyFrom(source, 0), 200000);
  }
  EXPECT_EQ(TempFolder::ReadFile(folder.File("big.bin")), data);
  TMemoryStream32 back;
  TFileStream32 file(folder.WideFile("big.bin"), omRead, smShareRead);
  // Copies the other way, from a file stream back into memory.
  back.CopyFrom(file, 0);
  EXPECT_EQ(back.DataString(), data);
}

TEST(MemoryStream, SaveToFileAndToStream) {
  TempFolder folder;
  TMemoryStream32 stream;
  stream.Write("xyz", 3);
  stream.SaveToFile(folder.WideFile("out.bin"));
  EXPECT_EQ(TempFolder::ReadFile(folder.File("out.bin")), "xyz");
  // A file that cannot be created gets nothing and nothing is reported.
  stream.SaveToFile(folder.WideFile("no/such/folder/out.bin"));
  TMemoryStream32 empty;
  TMemoryStream32 target;
  // Saving an empty stream writes nothing into the target.
  empty.SaveToStream(target);
  EXPECT_EQ(target.Size(), 0);
}

// A stream whose block cannot grow past a limit: writes fail instead of writing
// through a missing block.
class LimitedMemoryStream : public TMemoryStream32 {
 protected:
  // Refuses any capacity above two blocks, so growth beyond 16384 fails the way a failed
  // allocation would.
  void* Realloc(int32_t& new_capacity) override {
    if (new_capacity > 2 * kBlockSize) return nullptr;
    return TMemoryStream32::Realloc(new_capacity);
  }
};

// The first 10000 bytes fit in 16384 bytes of capacity. The second write needs 20000, which would
// round up to 24576 and is refused. That write returns 0, and size and data stay as they were.
TEST(MemoryStream, FailedGrowthKeepsTheDataAndMovesNothing) {
  LimitedMemoryStream stream;
  std::string block(10000, 'b');
  EXPECT_EQ(stream.Write(block.data(), 10000), 10000);
  EXPECT_EQ(stream.Write(block.data(), 10000), 0);
  EXPECT_EQ(stream.Size(), 10000);
  EXPECT_EQ(stream.Capacity(), 16384);
  // SetSize past the limit is refused silently, and the size stays 10000.
  stream.SetSize(40000);
  EXPECT_EQ(stream.Size(), 10000);
  EXPECT_EQ(stream.DataString(), block);
}

}  // namespace
}  // namespace lexvarn
