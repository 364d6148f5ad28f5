#include "shell/older/FileSplitter.h"

#include "foundation/text/GbkChar.h"
#include "platform/Fs.h"

#include <cstdio>
#include <limits>

int64_t CFileSplitter::PieceSizeFromUnit(int64_t number, int unit) {
  const int64_t factor = unit == kMegaBytes ? 1024 * 1024 : unit == kKiloBytes ? 1024 : 1;
  if (number <= 0) return number;
  if (number > std::numeric_limits<int64_t>::max() / factor) return std::numeric_limits<int64_t>::max();
  return number * factor;
}

int64_t CFileSplitter::PieceSizeFromCount(int64_t fileSize, int64_t count) {
  if (count <= 0) return 0;
  const int64_t size = fileSize / count + ((fileSize % count) * 2 >= count ? 1 : 0);
  // More pieces than half the bytes would round to nothing: a piece holds one byte at least.
  return size < 1 ? 1 : size;
}

namespace {

bool IsGb18030Digit(unsigned char c) { return c >= 0x30 && c <= 0x39; }
bool IsHighByte(unsigned char c) { return c >= 0x80; }

// The bytes a piece cannot be cut between, from byte i: a byte of 0x80 or above together
// with the byte after it, whatever that is; a four-byte character (high byte, digit, high
// byte, digit) whole, since its two halves are not characters of their own.
size_t CharLengthAt(const std::string& text, size_t i) {
  const auto at = [&text](size_t k) { return static_cast<unsigned char>(text[k]); };
  if (!IsHighByte(at(i)) || i + 1 >= text.size()) return 1;
  if (i + 3 < text.size() && IsGb18030Digit(at(i + 1)) && IsHighByte(at(i + 2)) && IsGb18030Digit(at(i + 3)))
    return 4;
  return 2;
}

}  // namespace

std::vector<std::pair<size_t, size_t>> CFileSplitter::CutPieces(const std::string& text, int64_t pieceSize) {
  std::vector<std::pair<size_t, size_t>> pieces;
  const uint64_t want = pieceSize < 1 ? 1 : static_cast<uint64_t>(pieceSize);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && end - start < want) end += CharLengthAt(text, end);
    pieces.emplace_back(start, end - start);
    start = end;
  }
  return pieces;
}

std::string CFileSplitter::FolderOf(const std::string& filePath) {
  size_t slash = std::string::npos;
  for (size_t i = 0; i < filePath.size(); i += GbkCharLength(filePath, i))
    if (filePath[i] == '\\') slash = i;
  return slash == std::string::npos ? std::string() : filePath.substr(0, slash + 1);
}

std::string CFileSplitter::PiecePath(const std::string& filePath, int number) {
  const std::string folder = FolderOf(filePath);
  std::string title = filePath.substr(folder.size());
  const size_t dot = title.rfind('.');
  if (dot != std::string::npos && dot > 0) title.resize(dot);
  char numberText[32];
  std::snprintf(numberText, sizeof numberText, "(%05d)", number);
  return folder + title + numberText + ".txt";
}

CFileSplitter::Result CFileSplitter::Split(const std::string& filePath, int64_t pieceSize,
                                           const std::function<void(const std::string&)>& onPiece,
                                           std::string* failedPiece) {
  std::string text;
  if (!platform::fs::ReadFile(filePath, text)) return kCannotRead;
  int number = 0;
  for (const auto& [start, length] : CutPieces(text, pieceSize)) {
    const std::string piece = PiecePath(filePath, ++number);
    if (!platform::fs::WriteFileAtomic(piece, std::string_view(text).substr(start, length))) {
      if (failedPiece) *failedPiece = piece;
      return kCannotWrite;
    }
    if (onPiece) onPiece(piece);
  }
  return kSplit;
}
