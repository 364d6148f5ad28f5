#pragma once
// Cuts a text file into pieces of about one size, never inside a double-byte character.
// The pieces lie beside the file and are named after its title with the piece number
// appended: "<title>(00001).txt". Sizes are 64-bit. No widgets.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CFileSplitter {
 public:
  enum Unit { kBytes = 0, kKiloBytes = 1, kMegaBytes = 2 };

  // The piece size of method one: number × 1, 1,024 or 1,048,576 (saturating); 0 or less
  // when the number is.
  static int64_t PieceSizeFromUnit(int64_t number, int unit);
  // The piece size of method two: the file size divided by the count, rounded to the
  // nearest byte, at least one byte; 0 when the count is not above 0.
  static int64_t PieceSizeFromCount(int64_t fileSize, int64_t count);
  // The piece boundaries (start, length) of the text: each piece at least pieceSize bytes
  // (pieceSize at least 1) unless the text ends, and ends at a character boundary.
  static std::vector<std::pair<size_t, size_t>> CutPieces(const std::string& text, int64_t pieceSize);
  // "<folder>\<title>(%05d).txt" for piece `number` of the file; the title is the file
  // name without its extension, taken as text.
  static std::string PiecePath(const std::string& filePath, int number);
  // The folder of the file, ending in '\'.
  static std::string FolderOf(const std::string& filePath);

  enum Result { kSplit, kCannotRead, kCannotWrite };
  // Reads the file and writes its pieces; each piece's path goes to onPiece as it is
  // written. A piece that cannot be written ends the work (its path in failedPiece; the
  // pieces before it stay).
  static Result Split(const std::string& filePath, int64_t pieceSize,
                      const std::function<void(const std::string& piecePath)>& onPiece,
                      std::string* failedPiece = nullptr);
};
