#pragma once
// The launcher's own line reader for data\main.htm: the whole file in a buffer it owns,
// lines handed out untrimmed into the caller's fixed buffer.
#include <cstddef>
#include <memory>
#include <string>

class CTextFileLoader {
 public:
  // A line buffer holds at most 255 bytes of a line and its terminating zero.
  static constexpr size_t kLineBufferSize = 256;

  CTextFileLoader() = default;
  virtual ~CTextFileLoader() { Free(); }
  CTextFileLoader(const CTextFileLoader&) = delete;
  CTextFileLoader& operator=(const CTextFileLoader&) = delete;

  // 0 loaded, cursor at the start; 1 the file cannot be opened; 2 its size cannot be
  // read; 3 the read fails (nothing is kept then).
  int Load(const std::string& path);
  // 0 and the next line (without its CR/LF run) in line; 1 at the end of the text.
  // A line longer than 255 bytes is cut there and the rest of it is passed over, so it
  // never turns up as a line of its own; LastLineCut() tells.
  int ReadLine(char (&line)[kLineBufferSize]);
  // The next line that does not begin with "//": 0; 1 at the end.
  int NextDataLine(char (&line)[kLineBufferSize]);
  // Reads on until a line whose first bytes equal prefix, ASCII case ignored: 0, the
  // cursor behind that line; 1 at the end.
  int FindLineWithPrefix(const std::string& prefix, char (&line)[kLineBufferSize]);
  void Free();

  bool LastLineCut() const { return m_lastLineCut; }

 private:
  size_t m_cursor = 0;
  size_t m_size = 0;                // bytes of the file
  std::unique_ptr<char[]> m_buffer;  // the file and a terminating zero
  bool m_lastLineCut = false;
};
